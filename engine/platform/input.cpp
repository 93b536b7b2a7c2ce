/*
 * Gathers what the setters report about keys, mouse, touches and pad, and answers questions about
 * it for the current frame. Button-like inputs pass through press(), which turns a change of level
 * into a held flag plus an edge. Keys and touches live in small searched lists, while mouse
 * buttons, pad buttons and axes sit in arrays indexed by enum value. action() and axis() store
 * nothing: they combine those states through bindings_ at the moment of the call. endFrame() has
 * to come after the readers, since it wipes edges and drops finished entries.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string lowered(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

// A trigger counts as pressed past half way.
constexpr float kTriggerPress = 0.5f;

}  // namespace

// Each entry lists keys, then mouse buttons, then pad buttons. The triggers can be bound as
// buttons because setGamepadAxis() presses them.
InputBindings InputBindings::defaults() {
  InputBindings b;
  auto& a = b.actions;
  a[size_t(Action::Jump)] = {{"Space"}, {}, {GamepadButton::South}};
  a[size_t(Action::Interact)] = {{"E"}, {}, {GamepadButton::West}};
  a[size_t(Action::Fire)] = {{}, {MouseButton::Left}, {GamepadButton::RightTrigger}};
  a[size_t(Action::Reload)] = {{"R"}, {}, {GamepadButton::North}};
  a[size_t(Action::Zoom)] = {{}, {MouseButton::Right}, {GamepadButton::LeftTrigger}};
  return b;
}

InputState::InputState() : bindings_(InputBindings::defaults()) {}

// Edges only accumulate here: a tap pressed and released within one frame ends with held false but
// down and up both true, so it is not lost.
void InputState::press(ButtonState& s, bool pressed) {
  if (pressed == s.held) return;  // key repeat, or a release of something never pressed
  s.held = pressed;
  (pressed ? s.down : s.up) = true;
}

void InputState::clearEdges(ButtonState& s) { s.down = s.up = false; }

// A released key is still found until endFrame() removes it, which keeps its up edge readable.
int InputState::keyIndex(std::string_view name) const {
  for (size_t i = 0; i < keys_.size(); ++i)
    if (sameName(keys_[i].name, name)) return int(i);
  return -1;
}

void InputState::setKey(std::string_view name, bool pressed) {
  if (name.empty()) return;
  int i = keyIndex(name);
  if (i < 0) {
    // Releasing an unknown key has no edge to record, so it adds no entry.
    if (!pressed) return;
    keys_.push_back({lowered(name), {}});
    i = int(keys_.size()) - 1;
  }
  press(keys_[size_t(i)].state, pressed);
}

ButtonState InputState::key(std::string_view name) const {
  const int i = keyIndex(name);
  return i < 0 ? ButtonState{} : keys_[size_t(i)].state;
}

bool InputState::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const KeyEntry& k) { return k.state.down; });
}

std::vector<std::string> InputState::keysDown() const {
  std::vector<std::string> names;
  for (const KeyEntry& k : keys_)
    if (k.state.down) names.push_back(k.name);
  return names;
}

void InputState::setMouseButton(MouseButton button, bool pressed) {
  press(mouse_[static_cast<size_t>(button)], pressed);
}

void InputState::setMousePosition(Vec2 pixels) { mousePosition_ = pixels; }
void InputState::addMouseMotion(Vec2 delta) { mouseMotion_ += delta; }
void InputState::addWheel(float steps) { wheel_ += steps; }
void InputState::addText(std::string_view utf8) { text_.append(utf8); }

int InputState::touchIndex(int id) const {
  for (size_t i = 0; i < touches_.size(); ++i)
    if (touches_[i].id == id) return int(i);
  return -1;
}

// The pointer goes into touches_: a new touchDown() or endFrame() may invalidate it, so it should
// not be kept across frames.
const Touch* InputState::touch(int id) const {
  const int i = touchIndex(id);
  return i < 0 ? nullptr : &touches_[size_t(i)];
}

void InputState::touchDown(int id, Vec2 pixels) {
  const Touch fresh{id, pixels, {0, 0}, TouchPhase::Began};
  // A finger id reused before its end was seen starts over as a fresh touch.
  if (const int i = touchIndex(id); i >= 0)
    touches_[size_t(i)] = fresh;
  else
    touches_.push_back(fresh);
}

void InputState::touchMove(int id, Vec2 pixels) {
  const int i = touchIndex(id);
  if (i < 0) return;
  Touch& t = touches_[size_t(i)];
  if (t.phase == TouchPhase::Ended) return;
  // Several moves in a frame add up: x going 10, 14, 20 gives a delta of 10.
  t.delta += pixels - t.position;
  t.position = pixels;
  // Began survives moves made in the same frame, so readers still see the touch start.
  if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
}

void InputState::touchUp(int id, Vec2 pixels) {
  const int i = touchIndex(id);
  if (i < 0) return;
  Touch& t = touches_[size_t(i)];
  t.delta += pixels - t.position;
  t.position = pixels;
  t.phase = TouchPhase::Ended;
}

void InputState::setGamepadButton(GamepadButton button, bool pressed) {
  press(pad_[static_cast<size_t>(button)], pressed);
}

// Exactly 0.5 is not a press. A trigger going from 0.6 to 0.9 makes no second down edge, as
// press() ignores an unchanged level.
void InputState::setGamepadAxis(GamepadAxis axis, float value) {
  axes_[static_cast<size_t>(axis)] = value;
  if (axis == GamepadAxis::LeftTrigger) setGamepadButton(GamepadButton::LeftTrigger, value > kTriggerPress);
  if (axis == GamepadAxis::RightTrigger) setGamepadButton(GamepadButton::RightTrigger, value > kTriggerPress);
}

// Releases go through press(), so readers still get up edges and Ended touches until endFrame().
// Mouse position, motion, wheel and text stay as they are.
void InputState::releaseAll() {
  for (KeyEntry& k : keys_) press(k.state, false);
  for (ButtonState& b : mouse_) press(b, false);
  for (ButtonState& b : pad_) press(b, false);
  axes_.fill(0);
  for (Touch& t : touches_) t.phase = TouchPhase::Ended;
}

void InputState::endFrame() {
  for (KeyEntry& k : keys_) clearEdges(k.state);
  // Released keys leave the table, so it only ever holds what is pressed.
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](const KeyEntry& k) { return !k.state.held; }),
              keys_.end());
  for (ButtonState& b : mouse_) clearEdges(b);
  for (ButtonState& b : pad_) clearEdges(b);
  mouseMotion_ = {0, 0};
  wheel_ = 0;
  text_.clear();
  // Ended touches must go before the loop below, which would otherwise turn a lifted finger into a
  // stationary one.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {0, 0};
  }
}

ButtonState InputState::action(Action a) const {
  const ActionBinding& b = bindings_.actions[static_cast<size_t>(a)];
  ButtonState r;
  auto merge = [&r](ButtonState s) {
    r.held |= s.held;
    r.down |= s.down;
    r.up |= s.up;
  };
  for (const std::string& k : b.keys) merge(key(k));
  for (MouseButton m : b.mouse) merge(mouse(m));
  for (GamepadButton p : b.pad) merge(gamepadButton(p));
  // With Space and the South button both holding Jump, letting go of Space alone is not a release
  // of the action.
  if (r.held) r.up = false;
  return r;
}

Vec2 InputState::stick(GamepadAxis x, GamepadAxis y) const {
  const Vec2 v{gamepadAxis(x), gamepadAxis(y)};
  const float len = glm::length(v);
  const float dead = bindings_.stickDeadZone;
  // The first test also keeps a centred stick from being divided by zero length, the second keeps
  // 1 - dead above zero. With a dead zone of 0.2, a tilt of 0.6 reads (0.6 - 0.2) / 0.8 = 0.5.
  if (len <= dead || dead >= 1) return {0, 0};
  // Rescale so that the edge of the dead zone reads 0 and full tilt reads 1.
  return v / len * std::min((len - dead) / (1 - dead), 1.f);
}

Vec2 InputState::axis(Axis a) const {
  if (a == Axis::Walk) {
    Vec2 keys{0, 0};
    if (keyHeld(bindings_.walkRight)) keys.x += 1;
    if (keyHeld(bindings_.walkLeft)) keys.x -= 1;
    if (keyHeld(bindings_.walkForward)) keys.y += 1;
    if (keyHeld(bindings_.walkBack)) keys.y -= 1;
    const Vec2 s = stick(GamepadAxis::LeftX, GamepadAxis::LeftY);
    // The pad's y grows downwards while Walk's y grows forwards, hence the sign change.
    Vec2 v = keys + Vec2{s.x, -s.y};
    const float len = glm::length(v);
    // W and D together give (1, 1), cut to about (0.71, 0.71) so diagonals are no faster; a gentle
    // stick push keeps its smaller length.
    return len > 1 ? v / len : v;
  }
  const Vec2 s = stick(GamepadAxis::RightX, GamepadAxis::RightY);
  // Mouse motion is a sum of pixels and the stick a rate per frame, so each has its own scale; 50
  // pixels at 0.1 turn by 5 units. The result has no upper limit.
  return Vec2{mouseMotion_.x, -mouseMotion_.y} * bindings_.mouseLookScale +
         Vec2{s.x, -s.y} * bindings_.stickLookScale;
}

}  // namespace engine
