#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context, the event
// pump that fills InputState, and frame pacing. Works under the x11 driver
// (a desktop or Xvfb) and under SDL_VIDEODRIVER=offscreen (EGL, no X server),
// where the "window" is an off-screen surface that can still be read back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/input.h"

struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title;         ///< the application names it
  int width = 1280;          ///< pixels
  int height = 720;          ///< pixels
  bool resizable = true;
  bool fullscreen = false;   ///< desktop-sized borderless fullscreen
  bool vsync = true;
  bool hidden = false;       ///< tests and the headless runner draw without showing
};

/// What one pump saw besides input.
struct PumpResult {
  bool quit = false;          ///< the user closed the window, pressed Alt+F4 (or SIGINT)
  bool resized = false;       ///< the drawable size changed
  bool focusLost = false;     ///< keyboard focus left the window (everything held was released)
  bool focusGained = false;
  bool minimized = false;     ///< the window was hidden or minimised (the game pauses)
  bool restored = false;
};

class Window {
 public:
  /// Initialises SDL video, opens the window and makes its GL context
  /// current. Null (with a log line) when either fails; a caller may then
  /// fall back to the null renderer.
  static std::unique_ptr<Window> create(const WindowConfig& config = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Drains SDL's event queue into `input`, opens and closes gamepads, and
  /// applies the cursor state `input` asks for (lock, visibility, text entry).
  /// Does not clear the previous frame's edges: the loop calls
  /// input.endFrame() after its steps.
  PumpResult pump(InputState& input);
  /// Shows the frame drawn into the back buffer.
  void present();

  /// Drawable size in pixels (may differ from the window size on high-DPI).
  glm::ivec2 drawableSize() const;
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  void setVsync(bool on);
  void setTitle(const std::string& title);
  /// SDL's video driver in use ("x11", "offscreen", ...).
  std::string videoDriver() const;
  /// False when the driver cannot do relative mouse mode (offscreen): a
  /// locked cursor then falls back to warping to the centre, or, where even
  /// warping does nothing, to counting motion only.
  bool relativeMouseAvailable() const { return relativeMouse_ != RelativeMouse::Unavailable; }

  SDL_Window* sdlWindow() const { return window_; }

 private:
  enum class RelativeMouse { Unknown, Available, Unavailable };
  Window() = default;
  void applyCursor(const InputState& input);
  void openGamepad(int deviceIndex);
  void closeGamepad(int32_t instanceId);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  RelativeMouse relativeMouse_ = RelativeMouse::Unknown;
  bool cursorLockedApplied_ = false;
  bool cursorVisibleApplied_ = true;
  bool textInputApplied_ = false;
  bool warping_ = false;  // locked without relative mode: the next motion to the centre is our own warp
  std::vector<void*> gamepads_;  // SDL_GameController*
};

/// Sleeps the rest of each frame so that the loop runs at a target rate.
class FramePacer {
 public:
  /// Frames per second; 0 or less runs unpaced (vsync alone, if on).
  void setTargetFrameRate(int fps) { fps_ = fps; }
  int targetFrameRate() const { return fps_; }
  /// Call once per frame after present(); returns the seconds since the last call.
  double wait();

 private:
  int fps_ = 60;
  uint64_t last_ = 0;  // SDL performance counter
};

}  // namespace engine
