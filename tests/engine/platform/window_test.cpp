// The SDL window under the offscreen driver: events reach InputState, the
// cursor lock survives a driver without relative mode, gamepads map onto
// actions (through SDL's virtual joystick).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/window.h"

namespace engine {
namespace {

// Feeds a hidden 320 by 240 window with hand-made SDL events and checks what InputState reports
// afterwards. Pushed events wait in SDL's queue until Window::pump handles them, so a test pushes,
// pumps and only then looks. Settings made on InputState, such as the cursor lock or text entry,
// also reach the window through a pump. The gamepad test sets the state of a virtual joystick
// instead of pushing events, and the frame pacing test needs no window.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hidden window never has focus, and SDL drops pad events of unfocused apps by default.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    WindowConfig c;
    c.width = 320;
    c.height = 240;
    c.hidden = true;
    c.vsync = false;
    window_ = Window::create(c);
    // A skip raised in SetUp keeps the test body from running, so the helpers can use window_
    // without a null check.
    if (!window_) GTEST_SKIP() << "no window can be made here";
  }
  // Takes the event by value, so stamping the time leaves the caller's copy unchanged and it can
  // be altered and pushed again.
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Only the keycode is filled in and the scancode stays zero, so the names the tests expect have
  // to come from the keycode.
  void key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_->sdlWindow());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    push(e);
  }
  // Position and relative motion are set independently; the locked cursor test depends on the
  // relative part alone.
  void motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_->sdlWindow());
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    push(e);
  }

  std::unique_ptr<Window> window_;
  InputState input_;
};

TEST_F(WindowTest, KeysAndButtonsArriveByTheirSdlNames) {
  EXPECT_EQ(window_->drawableSize(), (glm::ivec2{320, 240}));
  key(SDLK_w, true);
  key(SDLK_KP_ENTER, true);
  key(SDLK_RETURN, true);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.windowID = SDL_GetWindowID(window_->sdlWindow());
  b.button.button = SDL_BUTTON_RIGHT;
  b.button.x = 40;
  b.button.y = 50;
  push(b);
  const PumpResult r = window_->pump(input_);
  EXPECT_FALSE(r.quit);
  EXPECT_TRUE(input_.keyDown("W"));
  EXPECT_TRUE(input_.keyDown("Keypad Enter"));
  EXPECT_TRUE(input_.keyDown("Return"));
  EXPECT_TRUE(input_.mouseDown(MouseButton::Right));
  EXPECT_EQ(input_.mousePosition(), (Vec2{40, 50}));
  // A finger comes as a touch only, not also as SDL's copy of it as a mouse press.
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  push(finger);
  // The window and position are kept from the earlier right click; only the source and the button
  // change.
  b.button.which = SDL_TOUCH_MOUSEID;
  b.button.button = SDL_BUTTON_LEFT;
  push(b);
  window_->pump(input_);
  ASSERT_TRUE(input_.touch(3));
  // Finger coordinates are fractions of the window: 0.5 * 320 = 160 and 0.25 * 240 = 60.
  EXPECT_EQ(input_.touch(3)->position, (Vec2{160, 60}));
  EXPECT_FALSE(input_.mouseDown(MouseButton::Left));
  input_.endFrame();
  key(SDLK_w, false);
  window_->pump(input_);
  EXPECT_TRUE(input_.keyUp("W"));
  // Return was pressed but never released, so it must outlast the frame change.
  EXPECT_TRUE(input_.keyHeld("Return"));
}

TEST_F(WindowTest, LockedCursorCountsMotionWithoutRelativeMode) {
  input_.setCursorLocked(true);
  input_.setCursorVisible(false);
  window_->pump(input_);
  if (window_->videoDriver() == "offscreen") {
    EXPECT_FALSE(window_->relativeMouseAvailable());
  }
  motion(200, 100, 7, -3);
  motion(205, 98, 5, -2);
  // Both events fall into one pump and their relative parts add up: 7 + 5 = 12 and -3 - 2 = -5.
  window_->pump(input_);
  // The pump's own warp back to the centre is not counted as motion.
  EXPECT_EQ(input_.mouseMotion(), (Vec2{12, -5}));
  // Ends the frame so the next pump starts from zero; no motion is pushed before it, so a warp
  // counted by mistake would show here.
  input_.endFrame();
  window_->pump(input_);
  EXPECT_EQ(input_.mouseMotion(), (Vec2{0, 0}));
  // Without relative mode the cursor is held at the centre by warping.
  if (!window_->relativeMouseAvailable()) {
    EXPECT_EQ(input_.mousePosition(), (Vec2{160, 120}));
  }
  input_.setCursorLocked(false);
  // The unlock has to be pumped before the next motion, so that the position follows the event
  // again.
  window_->pump(input_);
  motion(10, 10, 1, 1);
  window_->pump(input_);
  EXPECT_EQ(input_.mousePosition(), (Vec2{10, 10}));
}

TEST_F(WindowTest, QuitFocusAndTextEntry) {
  // Set directly, with no key event behind it, so the release seen below can only come from the
  // focus loss.
  input_.setKey("A", true);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(window_->sdlWindow());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  const PumpResult r = window_->pump(input_);
  EXPECT_TRUE(r.quit);
  EXPECT_TRUE(r.focusLost);
  EXPECT_TRUE(input_.keyUp("A"));  // nothing stays held after focus goes

  EXPECT_FALSE(SDL_IsTextInputActive());
  input_.setTextInputActive(true);
  window_->pump(input_);
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = SDL_GetWindowID(window_->sdlWindow());
  // The letter takes two bytes in UTF-8, which shows that text beyond ASCII arrives whole.
  SDL_strlcpy(text.text.text, "й", sizeof text.text.text);
  push(text);
  window_->pump(input_);
  EXPECT_EQ(input_.text(), "й");
}

TEST_F(WindowTest, GamepadDrivesActions) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no gamepad subsystem";
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  // The test's own handle, used to set the pad's state.
  SDL_Joystick* joy = SDL_JoystickOpen(index);
  ASSERT_TRUE(joy);
  window_->pump(input_);  // the pad arrives and opens
  EXPECT_TRUE(input_.gamepadConnected());

  ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1), 0) << SDL_GetError();
  // SDL's vertical stick axis is negative when pushed up, so -32767 must come out as +1 on Walk.y.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32767), 0);  // pushed forward
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), 0);
  // The virtual setters only store values; this update turns them into events for the pump.
  SDL_JoystickUpdate();
  window_->pump(input_);
  EXPECT_TRUE(input_.actionDown(Action::Jump));
  EXPECT_TRUE(input_.actionDown(Action::Fire));
  EXPECT_NEAR(input_.axis(Axis::Walk).y, 1, 1e-3f);

  SDL_JoystickClose(joy);
  SDL_JoystickDetachVirtual(index);
  window_->pump(input_);
  EXPECT_FALSE(input_.gamepadConnected());
}

TEST(FramePacer, HoldsTheLoopToItsTargetRate) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  FramePacer pacer;
  pacer.setTargetFrameRate(50);
  // The first wait has no earlier one to measure from, so its result is left out of the total.
  pacer.wait();
  double total = 0;
  for (int i = 0; i < 3; ++i) total += pacer.wait();
  // At 50 frames a second each wait lasts 0.02 s, so three give 0.06 s, less 1 ms of tolerance.
  // There is no upper bound, because a busy machine may oversleep.
  EXPECT_GE(total, 3 * 0.02 - 1e-3);
  SDL_QuitSubSystem(SDL_INIT_TIMER);
}

}  // namespace
}  // namespace engine
