// InputState as both SDL and the scripted runner feed it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/input.h"

namespace engine {
namespace {

// Feeds raw key, mouse, touch and gamepad changes into an input state and reads back what a game
// would see during a frame. Held state persists across frames, while presses, releases and mouse
// motion last until endFrame, which the tests call where a real frame would finish. Named actions
// and axes are then derived from the same state, merging several devices. Most tests begin with a
// fresh state, so no input carries over between them.
TEST(Keys, EdgesLastUntilEndFrameAndNamesIgnoreCase) {
  InputState in;
  in.setKey("Space", true);
  EXPECT_TRUE(in.keyDown("space"));
  EXPECT_TRUE(in.keyHeld("SPACE"));
  EXPECT_TRUE(in.anyKeyDown());
  in.setKey("Space", true);  // a repeat is no new press
  in.endFrame();
  EXPECT_FALSE(in.keyDown("Space"));
  EXPECT_TRUE(in.keyHeld("Space"));
  in.setKey("Space", false);
  EXPECT_TRUE(in.keyUp("Space"));
  EXPECT_FALSE(in.keyHeld("Space"));
  in.endFrame();
  EXPECT_FALSE(in.keyUp("Space"));

  // Down and up between two frames: the frame sees both edges, never a hold.
  in.setKey("Keypad Enter", true);
  in.setKey("Keypad Enter", false);
  EXPECT_TRUE(in.keyDown("Keypad Enter"));
  EXPECT_TRUE(in.keyUp("Keypad Enter"));
  EXPECT_FALSE(in.keyHeld("Keypad Enter"));
  // Releasing a key never pressed makes no edge.
  in.setKey("I", false);
  EXPECT_FALSE(in.keyUp("I"));
}

TEST(Mouse, ButtonsMotionAndReleaseAll) {
  InputState in;
  in.setMousePosition({10, 20});
  in.setMouseButton(MouseButton::Left, true);
  in.addMouseMotion({3, -1});
  in.addMouseMotion({2, -1});
  EXPECT_TRUE(in.mouseDown(MouseButton::Left));
  EXPECT_FALSE(in.mouseHeld(MouseButton::Right));
  // Motion adds up within a frame: 3 + 2 and -1 - 1.
  EXPECT_EQ(in.mouseMotion(), (Vec2{5, -2}));
  in.endFrame();
  EXPECT_EQ(in.mouseMotion(), (Vec2{0, 0}));
  // Ending the frame clears the motion but keeps the position.
  EXPECT_EQ(in.mousePosition(), (Vec2{10, 20}));
  in.setKey("W", true);
  // Releasing everything makes real up edges for what was held, so code waiting for a release is
  // not left hanging.
  in.releaseAll();  // focus lost
  EXPECT_TRUE(in.mouseUp(MouseButton::Left));
  EXPECT_TRUE(in.keyUp("W"));
  EXPECT_FALSE(in.keyHeld("W"));
}

TEST(Touches, GoThroughTheirPhasesAndLeaveAfterEnding) {
  InputState in;
  in.touchDown(7, {100, 100});
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touch(7)->phase, TouchPhase::Began);
  in.endFrame();
  EXPECT_EQ(in.touch(7)->phase, TouchPhase::Stationary);
  in.touchMove(7, {110, 95});
  in.touchMove(7, {120, 90});
  EXPECT_EQ(in.touch(7)->phase, TouchPhase::Moved);
  // Measured from where the finger was when the frame began, across both moves: 120 - 100 and 90 -
  // 100.
  EXPECT_EQ(in.touch(7)->delta, (Vec2{20, -10}));
  in.touchDown(8, {5, 5});
  in.endFrame();
  in.touchUp(7, {121, 90});
  // An ended touch can still be read for the rest of its frame and is dropped by the next
  // endFrame.
  EXPECT_EQ(in.touch(7)->phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(8)->phase, TouchPhase::Stationary);
  in.endFrame();
  EXPECT_EQ(in.touch(7), nullptr);
  EXPECT_EQ(in.touches().size(), 1u);
  in.touchMove(99, {0, 0});  // unknown fingers are ignored
  EXPECT_EQ(in.touches().size(), 1u);
}

TEST(Actions, MergeKeysMouseAndGamepad) {
  InputState in;
  in.setGamepadButton(GamepadButton::South, true);
  EXPECT_TRUE(in.actionDown(Action::Jump));
  in.endFrame();
  in.setKey("Space", true);
  // The gamepad button is still held, yet the key's own press gives the action a new down edge.
  EXPECT_TRUE(in.actionDown(Action::Jump));
  in.setGamepadButton(GamepadButton::South, false);
  EXPECT_FALSE(in.actionUp(Action::Jump));  // still held by the key
  EXPECT_TRUE(in.actionHeld(Action::Jump));

  // Triggers press past half way.
  in.setGamepadAxis(GamepadAxis::RightTrigger, 0.4f);
  EXPECT_FALSE(in.actionHeld(Action::Fire));
  in.setGamepadAxis(GamepadAxis::RightTrigger, 0.9f);
  // Crossing the threshold counts as a press, with a down edge just like a button's.
  EXPECT_TRUE(in.actionDown(Action::Fire));
  in.setMouseButton(MouseButton::Right, true);
  EXPECT_TRUE(in.actionDown(Action::Zoom));
  in.setKey("R", true);
  EXPECT_TRUE(in.actionDown(Action::Reload));
  in.setKey("E", true);
  EXPECT_TRUE(in.actionDown(Action::Interact));
}

TEST(Axes, WalkAndLookFromKeysMouseAndSticks) {
  struct Case {
    const char* keys;
    Vec2 stick;  // left stick, SDL's +y down
    Vec2 walk;
  };
  // Two keys at right angles give a vector of length 1, about 0.707 each way, so walking
  // diagonally is no faster.
  const float d = std::sqrt(0.5f);
  // A stick pushed up reads -1 and walks forward as +1. Past the dead zone the range is rescaled,
  // so 0.6 gives 0.5. Opposite keys cancel, and so do the A key and a stick held fully right.
  const Case cases[] = {
      {"W", {0, 0}, {0, 1}},       {"WD", {0, 0}, {d, d}},    {"WS", {0, 0}, {0, 0}},
      {"", {0, -1}, {0, 1}},       {"", {0.1f, 0.1f}, {0, 0}},  // inside the dead zone
      {"", {0.6f, 0}, {0.5f, 0}},  {"A", {1, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.stick.x) + "," + std::to_string(c.stick.y));
    InputState in;
    // Each character is the name of one key, so "WD" holds two.
    for (const char* k = c.keys; *k; ++k) in.setKey(std::string(1, *k), true);
    in.setGamepadAxis(GamepadAxis::LeftX, c.stick.x);
    in.setGamepadAxis(GamepadAxis::LeftY, c.stick.y);
    EXPECT_NEAR(glm::length(in.axis(Axis::Walk) - c.walk), 0, 1e-5f);
  }
  InputState in;
  in.addMouseMotion({10, 20});  // right and down
  // Mouse look is scaled by 0.1 and y is flipped, so moving the mouse down looks down.
  EXPECT_NEAR(glm::length(in.axis(Axis::Look) - Vec2{1, -2}), 0, 1e-5f);
  // Clears the mouse motion, leaving the stick as the sole source of look.
  in.endFrame();
  in.setGamepadAxis(GamepadAxis::RightX, 1);
  EXPECT_NEAR(in.axis(Axis::Look).x, in.bindings().stickLookScale, 1e-5f);
}

}  // namespace
}  // namespace engine
