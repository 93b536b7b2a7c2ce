#pragma once
// The application's own life, as the game may ask for it: a quit from a menu
// ends the desktop loop after the frame, and ends a headless script run
// (status 0) as a closed window would.
namespace engine {

class Application {
 public:
  /// Asks the loop to end after the current frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Forgets a quit request (a soak run starts the game over instead).
  void cancelQuit() { quitRequested_ = false; }

 private:
  bool quitRequested_ = false;
};

}  // namespace engine
