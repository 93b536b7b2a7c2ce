#pragma once
// The input of one frame: keys, mouse, touches, gamepad and the cursor state
// the game asks for. SDL events (Window::pump) and the headless runner's
// scripted input feed the same setters, so the game cannot tell them apart.
//
// Screen positions are pixels of the window's drawable, origin top-left, +y
// down. Edges ("went down this frame", "went up this frame") last from the
// moment they are fed until endFrame(), which the main loop calls after the
// frame's steps have read them: input fed between two frames (a script's
// "key down W") is seen by the next frame, never dropped.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Held state and the two edges of one button or key.
struct ButtonState {
  bool held = false;  ///< pressed now
  bool down = false;  ///< went down this frame
  bool up = false;    ///< went up this frame
};

enum class MouseButton { Left, Right, Middle };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;             ///< stable while the finger is down
  Vec2 position{0, 0};    ///< pixels, top-left origin
  Vec2 delta{0, 0};       ///< motion this frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

/// Gamepad buttons by position (SDL game-controller layout: South is "A" on
/// most pads). The triggers also count as buttons once pressed past half way.
enum class GamepadButton {
  South, East, West, North, Back, Start, LeftStick, RightStick,
  LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight,
  LeftTrigger, RightTrigger,
  Count
};

/// Stick axes in [-1, 1] (+y down, as SDL reports them); triggers in [0, 1].
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// What the game does, independent of the device that asks for it.
enum class Action { Jump, Interact, Fire, Reload, Zoom, Count };

/// Two-dimensional actions: Walk (x strafe right, y forward, length <= 1) and
/// Look (x turn right, y look up).
enum class Axis { Walk, Look };

/// Which keys, mouse buttons and gamepad buttons trigger each action.
struct ActionBinding {
  std::vector<std::string> keys;
  std::vector<MouseButton> mouse;
  std::vector<GamepadButton> pad;
};

struct InputBindings {
  std::array<ActionBinding, static_cast<size_t>(Action::Count)> actions;
  std::string walkForward = "W", walkBack = "S", walkLeft = "A", walkRight = "D";
  float mouseLookScale = 0.1f;   ///< look units per pixel of mouse motion
  float stickLookScale = 2.0f;   ///< look units per frame at full right-stick deflection
  float stickDeadZone = 0.2f;    ///< radial dead zone of both sticks

  /// Keyboard and mouse as the desktop game plays, plus a standard pad.
  static InputBindings defaults();
};

class InputState {
 public:
  InputState();

  // --- feeding (SDL events or the scripted runner) ----------------------
  /// A key by its SDL name ("W", "Space", "Return", "Keypad Enter"); names
  /// compare without regard to ASCII case.
  void setKey(std::string_view name, bool pressed);
  void setMouseButton(MouseButton button, bool pressed);
  void setMousePosition(Vec2 pixels);
  /// Raw motion in pixels (+y down); accumulates over the frame.
  void addMouseMotion(Vec2 delta);
  void addWheel(float steps);
  /// Typed text (UTF-8) for one-line inputs; accumulates over the frame.
  void addText(std::string_view utf8);
  void touchDown(int id, Vec2 pixels);
  void touchMove(int id, Vec2 pixels);
  void touchUp(int id, Vec2 pixels);
  void setGamepadButton(GamepadButton button, bool pressed);
  /// Axis value; the trigger axes also drive the trigger buttons.
  void setGamepadAxis(GamepadAxis axis, float value);
  void setGamepadConnected(bool connected) { gamepadConnected_ = connected; }
  /// Everything held goes up (the window lost focus, a scene wants a clean slate).
  void releaseAll();
  /// Clears this frame's edges, motion, wheel and text; ended touches go,
  /// the others become stationary. Call after the frame's steps.
  void endFrame();

  // --- reading -------------------------------------------------------------
  ButtonState key(std::string_view name) const;
  bool keyDown(std::string_view name) const { return key(name).down; }
  bool keyHeld(std::string_view name) const { return key(name).held; }
  bool keyUp(std::string_view name) const { return key(name).up; }
  /// Any key went down this frame.
  bool anyKeyDown() const;
  /// The names of the keys that went down this frame, in the order they
  /// were first pressed, in lower case (names compare without case).
  std::vector<std::string> keysDown() const;

  ButtonState mouse(MouseButton button) const { return mouse_[static_cast<size_t>(button)]; }
  bool mouseDown(MouseButton b) const { return mouse(b).down; }
  bool mouseHeld(MouseButton b) const { return mouse(b).held; }
  bool mouseUp(MouseButton b) const { return mouse(b).up; }
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseMotion() const { return mouseMotion_; }
  float wheel() const { return wheel_; }
  const std::string& text() const { return text_; }

  std::span<const Touch> touches() const { return touches_; }
  const Touch* touch(int id) const;

  bool gamepadConnected() const { return gamepadConnected_; }
  ButtonState gamepadButton(GamepadButton b) const { return pad_[static_cast<size_t>(b)]; }
  float gamepadAxis(GamepadAxis a) const { return axes_[static_cast<size_t>(a)]; }

  /// Actions combine every binding: down when any bound input went down,
  /// held while any is held, up when one went up and none is held any more.
  ButtonState action(Action a) const;
  bool actionDown(Action a) const { return action(a).down; }
  bool actionHeld(Action a) const { return action(a).held; }
  bool actionUp(Action a) const { return action(a).up; }
  Vec2 axis(Axis a) const;

  const InputBindings& bindings() const { return bindings_; }
  void setBindings(InputBindings b) { bindings_ = std::move(b); }

  // --- cursor and text entry: what the game asks for ---------------------
  // The window applies these on its next pump; headless they are only recorded.
  /// Locked: the cursor stays at the window centre and only motion counts.
  void setCursorLocked(bool locked) { cursorLocked_ = locked; }
  bool cursorLocked() const { return cursorLocked_; }
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }
  void setTextInputActive(bool active) { textInputActive_ = active; }
  bool textInputActive() const { return textInputActive_; }

 private:
  struct KeyEntry {
    std::string name;  // lower-case ASCII
    ButtonState state;
  };
  int keyIndex(std::string_view name) const;  // -1 when not held
  int touchIndex(int id) const;
  static void press(ButtonState& s, bool pressed);
  static void clearEdges(ButtonState& s);
  Vec2 stick(GamepadAxis x, GamepadAxis y) const;

  std::vector<KeyEntry> keys_;
  std::array<ButtonState, 3> mouse_{};
  Vec2 mousePosition_{0, 0};
  Vec2 mouseMotion_{0, 0};
  float wheel_ = 0;
  std::string text_;
  std::vector<Touch> touches_;
  std::array<ButtonState, static_cast<size_t>(GamepadButton::Count)> pad_{};
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes_{};
  bool gamepadConnected_ = false;
  InputBindings bindings_;
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
  bool textInputActive_ = false;
};

}  // namespace engine
