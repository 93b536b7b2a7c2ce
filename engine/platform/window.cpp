/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's event queue into InputState
 * setter calls. create() acquires things step by step, and the destructor releases whatever was
 * reached. pump() first applies the cursor and text-entry state the game asked for, then drains
 * the events, then recentres a locked cursor where relative mouse mode is unavailable. The fields
 * ending in Applied_ hold the state last acted on, so SDL is called only on a change. FramePacer
 * works separately, holding a frame rate and measuring the time between calls.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kWindowLog = "window";

// Buttons with no counterpart in the engine give nullopt and are dropped by pump(). The triggers
// are absent because SDL reports them as axes; InputState derives their button state.
std::optional<GamepadButton> padButton(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
  }
}

std::optional<GamepadAxis> padAxis(uint8_t a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

// Side buttons give nullopt, which keeps setMouseButton() within its three slots.
std::optional<MouseButton> mouseButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowConfig& config) {
  // No Window exists yet, so a failure here does not run the destructor and its matching
  // SDL_QuitSubSystem.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error(kWindowLog, std::string("SDL video failed to start: ") + SDL_GetError());
    return nullptr;
  }
  // Gamepads are optional: a machine without a joystick backend still plays.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::info(kWindowLog, std::string("no gamepad support: ") + SDL_GetError());

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  // From here on the object owns what has been opened, so every early return cleans up through the
  // destructor.
  std::unique_ptr<Window> w(new Window());
  // High DPI lets the drawable have more pixels than the window has points, which is why pump()
  // scales positions.
  uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  // This kind of fullscreen covers the desktop at its present resolution instead of switching the
  // video mode.
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(config.width, 1), std::max(config.height, 1), flags);
  if (!w->window_) {
    log::error(kWindowLog, std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;  // the destructor releases the subsystems
  }
  w->fullscreen_ = config.fullscreen;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    log::error(kWindowLog, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  // The swap interval belongs to the current context, so this comes before setVsync().
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->setVsync(config.vsync);
  // SDL turns text entry on by default; the game turns it on only for its inputs.
  SDL_StopTextInput();
  // The game never wants the screen to dim while it plays.
  SDL_DisableScreenSaver();
  return w;
}

// Takes things down in reverse order: pads before their subsystem, the context before its window.
// The null checks serve a create() that stopped half way, and the SDL_WasInit test covers a
// machine where gamepad support never started.
Window::~Window() {
  for (void* pad : gamepads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setVsync(bool on) {
  // A driver may refuse the interval; the window still works, so this is only a debug message.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
    log::debug(kWindowLog, std::string("swap interval not set: ") + SDL_GetError());
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

std::string Window::videoDriver() const {
  // SDL returns null while no video driver is active, and a std::string must not be built from
  // null.
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::setFullscreen(bool on) {
  // fullscreen_ is updated only after success, so it keeps telling the real mode when the switch
  // fails.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warn(kWindowLog, std::string("fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

void Window::present() { SDL_GL_SwapWindow(window_); }

void Window::openGamepad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    log::warn(kWindowLog, std::string("gamepad did not open: ") + SDL_GetError());
    return;
  }
  // SDL reports a pad present at start-up and again on open; keep one handle.
  if (std::find(gamepads_.begin(), gamepads_.end(), pad) != gamepads_.end()) {
    // Opening a pad that is already open returns the same pointer with its reference count raised;
    // this close takes back that extra count and leaves the pad open.
    SDL_GameControllerClose(pad);
    return;
  }
  gamepads_.push_back(pad);
  log::info(kWindowLog, std::string("gamepad connected: ") + SDL_GameControllerName(pad));
}

// Removal events carry an instance id, not the device index that openGamepad() takes. An id of a
// pad that was never opened yields null, which is not in gamepads_, so nothing happens.
void Window::closeGamepad(int32_t instanceId) {
  SDL_GameController* pad = SDL_GameControllerFromInstanceID(instanceId);
  auto it = std::find(gamepads_.begin(), gamepads_.end(), pad);
  if (it == gamepads_.end()) return;
  SDL_GameControllerClose(pad);
  gamepads_.erase(it);
}

// Brings SDL in line with the game's wishes. Setting the same wish again costs no SDL call.
void Window::applyCursor(const InputState& input) {
  if (input.cursorLocked() != cursorLockedApplied_) {
    cursorLockedApplied_ = input.cursorLocked();
    warping_ = false;
    if (cursorLockedApplied_) {
      // One failed attempt marks relative mode as unavailable for good, so later locks go straight
      // to warping and the message is logged once.
      if (relativeMouse_ != RelativeMouse::Unavailable) {
        if (SDL_SetRelativeMouseMode(SDL_TRUE) == 0) {
          relativeMouse_ = RelativeMouse::Available;
        } else {
          relativeMouse_ = RelativeMouse::Unavailable;
          log::info(kWindowLog, std::string("no relative mouse mode (") + SDL_GetError() +
                                "); a locked cursor is warped to the centre instead");
        }
      }
      warping_ = relativeMouse_ == RelativeMouse::Unavailable;
    } else if (relativeMouse_ == RelativeMouse::Available) {
      SDL_SetRelativeMouseMode(SDL_FALSE);
    }
  }
  if (input.cursorVisible() != cursorVisibleApplied_) {
    cursorVisibleApplied_ = input.cursorVisible();
    SDL_ShowCursor(cursorVisibleApplied_ ? SDL_ENABLE : SDL_DISABLE);
  }
  // SDL_TEXTINPUT events arrive only while text input is on, so addText() gets nothing outside the
  // game's text fields.
  if (input.textInputActive() != textInputApplied_) {
    textInputApplied_ = input.textInputActive();
    textInputApplied_ ? SDL_StartTextInput() : SDL_StopTextInput();
  }
}

PumpResult Window::pump(InputState& input) {
  PumpResult r;
  // Runs before the events are read, since it settles warping_, which the mouse motion case
  // depends on.
  applyCursor(input);

  // Event positions are in window points; the game works in drawable pixels.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const glm::ivec2 drawable = drawableSize();
  // A window 800 points wide with a 1600 pixel drawable gives a scale of 2, so a click at x = 100
  // becomes pixel 200. The lower bound of 1 prevents a division by zero.
  const Vec2 scale{float(drawable.x) / float(std::max(ww, 1)), float(drawable.y) / float(std::max(wh, 1))};
  // Kept in whole window points, the unit of both the warp call and the motion events compared
  // with it.
  const glm::ivec2 centre{ww / 2, wh / 2};
  const uint32_t windowId = SDL_GetWindowID(window_);

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: r.quit = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != windowId) break;
        switch (e.window.event) {
          // SDL may follow the close of the last window with SDL_QUIT as well; both set the same
          // flag, so the pair counts once.
          case SDL_WINDOWEVENT_CLOSE: r.quit = true; break;
          // SIZE_CHANGED also covers changes made by the program, such as a fullscreen switch,
          // where SDL_WINDOWEVENT_RESIZED reports only outside ones.
          case SDL_WINDOWEVENT_SIZE_CHANGED: r.resized = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            r.focusLost = true;
            input.releaseAll();  // keys released elsewhere would otherwise stick
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: r.focusGained = true; break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: r.minimized = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: r.restored = true; break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        // Alt+F4 closes the window even where no window manager does it
        // (a bare X server) or where the game holds the keyboard.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT)) r.quit = true;
        // The name comes from the keycode, so a binding to "W" follows the letter on the player's
        // layout, not a place on the keyboard. A key without a name gives an empty string, which
        // setKey() ignores.
        input.setKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT: input.addText(e.text.text); break;
      case SDL_MOUSEMOTION:
        // Fingers arrive as touches; SDL's mouse copies of them would press twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // The motion our own warp causes is not the player's.
        if (warping_ && e.motion.x == centre.x && e.motion.y == centre.y) break;
        // Motion is scaled like positions, so look speed is counted in drawable pixels.
        input.addMouseMotion(Vec2{float(e.motion.xrel), float(e.motion.yrel)} * scale);
        input.setMousePosition(Vec2{float(e.motion.x), float(e.motion.y)} * scale);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (auto b = mouseButton(e.button.button)) {
          // The position goes first, so that a click is read at its own point even when no motion
          // event came before it.
          input.setMousePosition(Vec2{float(e.button.x), float(e.button.y)} * scale);
          input.setMouseButton(*b, e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      case SDL_MOUSEWHEEL: input.addWheel(e.wheel.preciseY); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger coordinates are fractions of the window, so they are multiplied by the drawable
        // size and not by scale: 0.25 across 1600 pixels is 400.
        const Vec2 p{e.tfinger.x * float(drawable.x), e.tfinger.y * float(drawable.y)};
        const int id = static_cast<int>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) input.touchDown(id, p);
        else if (e.type == SDL_FINGERMOTION) input.touchMove(id, p);
        else input.touchUp(id, p);
        break;
      }
      // Here "which" is a device index, while in the removal event below it is an instance id; the
      // two must not be swapped.
      case SDL_CONTROLLERDEVICEADDED: openGamepad(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: closeGamepad(e.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto b = padButton(e.cbutton.button)) input.setGamepadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // SDL's range is -32768 to 32767, so full negative tilt divides to slightly below -1 and
        // needs the clamp.
        if (auto a = padAxis(e.caxis.axis)) input.setGamepadAxis(*a, std::clamp(e.caxis.value / 32767.f, -1.f, 1.f));
        break;
      default: break;
    }
  }
  // Taken from the list after all events, so pulling one of two pads still reads as connected.
  input.setGamepadConnected(!gamepads_.empty());

  // Warping after the queue is drained leaves the cursor room to move in every direction before
  // the next pump. The event the warp causes lands exactly on the centre and is skipped in the
  // motion case.
  if (warping_) {
    SDL_WarpMouseInWindow(window_, centre.x, centre.y);
    input.setMousePosition(Vec2{float(centre.x), float(centre.y)} * scale);
  }
  return r;
}

// Returns the seconds since the previous call, waiting included. The first call has no predecessor
// and counts from its own start: it waits one full period, or returns 0 at once when fps_ is not
// positive.
double FramePacer::wait() {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  if (last_ == 0) last_ = now;
  if (fps_ > 0) {
    const uint64_t period = freq / uint64_t(fps_);
    const uint64_t due = last_ + period;
    // A late frame does not wait. As last_ then becomes the present time and not the due time,
    // lost time is not made up by shortening later frames.
    if (now < due) {
      // With 10.4 ms left this gives 10, so the thread sleeps for 9 ms and spins through the rest.
      const uint64_t ms = (due - now) * 1000 / freq;
      if (ms > 1) SDL_Delay(uint32_t(ms - 1));
      // The last millisecond is spun: SDL_Delay overshoots by up to a tick.
      while ((now = SDL_GetPerformanceCounter()) < due) {
      }
    }
  }
  const double dt = double(now - last_) / double(freq);
  last_ = now;
  return dt;
}

}  // namespace engine
