#pragma once
// The running game: a world with its engine systems, stepped once a frame by
// whichever loop the platform has (the desktop window, the headless runner,
// later a browser's frame callback).
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"

namespace engine {
class RenderSystem;
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace app {

class App {
 public:
  explicit App(const Options& options);
  ~App();

  /// Opens the window (or the offscreen surface), the renderer and every
  /// system; false with a message when the window cannot be made.
  bool start();
  /// Loads the first scene; the exit status on failure (2), else 0.
  int loadFirstScene();
  /// One frame of `dt` seconds: step the world, draw, present, clear input edges.
  void frame(double dt);
  /// The desktop loop until the window closes.
  int runWindow();
  /// A script played in the window: reads the window's events only to see
  /// whether it was closed (true), so that the script is the only input.
  bool windowClosed();

  engine::World& world() { return world_; }
  engine::InputState& input() { return input_; }
  /// The game asked to quit (the pause window's Quit).
  bool quitRequested() const { return application_.quitRequested(); }
  /// After a quit: forgets it and loads the first scene again, as a player
  /// starting the game anew would see it; the exit status of that load.
  int startOver() {
    application_.cancelQuit();
    return loadFirstScene();
  }
  /// Writes the screen as drawn by the last frame.
  bool screenshot(const std::string& file, std::string& error);

 private:
  void setScreenSize(glm::ivec2 size);

  // Declared in the order they must outlive each other: the world (its
  // objects and systems) goes first, then the renderer, then the window
  // that holds the GL context.
  Options options_;
  engine::InputState input_;
  engine::FramePacer pacer_;
  engine::Application application_;
  engine::Device device_{game::deviceConfig()};
  std::unique_ptr<engine::Window> window_;
  engine::render::RenderWorld renderWorld_;
  std::unique_ptr<engine::render::Renderer> renderer_;
  engine::World world_;
  engine::RenderSystem* renderSystem_ = nullptr;
  engine::ui::UiSystem* uiSystem_ = nullptr;
  bool draws_ = false;
};

}  // namespace app
