/*
 * Checks the on-screen controls and what they steer: the jump button, ladders, the hiding of the
 * controls, the cursor, the frame counter and the torch. The tests reach the button and the canvas
 * through their static instances, call them directly or press keys, and step the world to let
 * timers run out. Settings in Vostrel decide the behaviour, so a test sets them before it creates
 * or loads the object that reads them. Waits are chosen around the limits in frames of 1/64 s, for
 * example 4 and 8 frames on either side of a tenth of a second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/vostrel.h"
#include "game/player/buttob_jump.h"
#include "engine/platform/window.h"
#include "engine/render/render_scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui.h"
#include "game/player/canvas_controll.h"
#include "game/player/flashlight_switch.h"
#include "game/player/fps.h"
#include "player_fixture.h"

namespace {

using game::ButtobJump;
using game::CanvasControll;
using game::Vostrel;
using test::Sandbox;

TEST_F(Sandbox, JumpPressesCloserThanATenthOfASecondCountOnce) {
  ButtobJump* jump = ButtobJump::instance.get();
  ASSERT_NE(jump, nullptr);
  struct Case {
    const char* what;
    bool paused;
    float gap;  // s after an accepted press
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"0.05 s after a press", false, 0.05f, false},
      {"0.125 s after a press", false, 0.125f, true},
      {"while paused", true, 0.5f, false},
  };
  for (const Case& c : cases) {
    // Keeps the first click well clear of the previous case, so that it is accepted and the gap is
    // counted from it.
    seconds(0.25f);
    jump->_Click();
    ASSERT_TRUE(jump->_clickJump) << c.what;
    // Without this the flag of the first click would still be up, and a refused second click would
    // look accepted.
    jump->_clickJump = false;  // as the controller's grounded frame does
    seconds(c.gap);
    Vostrel::_GamePause = c.paused;
    jump->_Click();
    EXPECT_EQ(jump->_clickJump, c.accepted) << c.what;
    jump->_clickJump = false;
    Vostrel::_GamePause = false;
  }
  // The space bar goes through the same press, and a paused game ignores it.
  standAt({0, 0, 2});
  const float floor = position().y;
  Vostrel::_GamePause = true;
  key("Space", true);
  frames(1);
  key("Space", false);
  // A quarter of a second, long enough for a jump that had wrongly started to lift the player off
  // the floor.
  frames(16);
  EXPECT_NEAR(position().y, floor, 0.01f);
  Vostrel::_GamePause = false;
}

// Climbing is a single flag, not a count of the volumes touched: entering sets it, and leaving one
// volume clears it even while another still holds the player.
TEST_F(Sandbox, LadderVolumesToggleClimbingAndLeavingEitherOfTwoEndsIt) {
  engine::GameObject* ladder = world.find("LadderVolume");
  ASSERT_NE(ladder, nullptr);
  standAt({0, 0, 40});
  EXPECT_FALSE(player()->isClimbing);
  key("W", true);
  seconds(1);
  EXPECT_TRUE(player()->isClimbing) << "walked into the ladder";
  const float foot = position().y;
  seconds(1);
  EXPECT_GT(position().y - foot, 3.f) << "forward climbs";
  key("W", false);
  frames(4);
  const float hang = position().y;
  frames(32);
  EXPECT_NEAR(position().y, hang, 0.01f) << "no gravity on the ladder";

  // A second volume overlapping the first; leaving it ends climbing though
  // the player still stands inside the first.
  engine::GameObject* second = world.instantiate(*ladder, position(), engine::Quat(1, 0, 0, 0));
  second->transform().setLocalScale(engine::Vec3(0.3f));
  // The overlap has to be noticed before the volume is moved, or there would be no leaving to
  // report.
  frames(2);
  EXPECT_TRUE(player()->isClimbing);
  // The volume moves away, not the player, who therefore stays inside the first ladder all the
  // time.
  second->transform().setPosition(position() + engine::Vec3(30, 0, 0));
  frames(2);
  EXPECT_FALSE(player()->isClimbing);
}

TEST_F(Sandbox, ControlsHideAloneAndBlockWorldClicksForATenthOfASecond) {
  CanvasControll* controls = CanvasControll::instance.get();
  ASSERT_NE(controls, nullptr);
  engine::GameObject* canvas = &controls->gameObject();
  controls->_Hide();
  EXPECT_FALSE(canvas->activeSelf());
  controls->_Show();
  EXPECT_TRUE(canvas->activeSelf());

  // The flag falls within the call. It is still down after 4 frames (0.0625 s) and up again after
  // 8 (0.125 s), so the block ends between the two.
  controls->_BlockClick3DWorld();
  EXPECT_FALSE(controls->_Click3DWorld);
  seconds(0.0625f);
  EXPECT_FALSE(controls->_Click3DWorld);
  seconds(0.0625f);
  EXPECT_TRUE(controls->_Click3DWorld);
}

TEST_F(Sandbox, DesktopControlsLockTheCursorAndHideTheTouchPictures) {
  EXPECT_TRUE(input.cursorLocked());
  EXPECT_FALSE(input.cursorVisible());
  for (const auto& image : CanvasControll::instance->_imagesMobile) {
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->enabled());
  }
}

// At 1/64 s a frame, 64 frames make exactly one second, and counting goes on until the time is
// past it, which gives 65. The hidden counter destroys its own object but must still have set the
// target of 160.
TEST_F(Sandbox, FrameCounterCountsASecondAndSetsTheTargetEvenWhenHidden) {
  engine::FramePacer pacer;
  pacer.setTargetFrameRate(60);
  world.setService(&pacer);
  for (int show : {1, 0}) {
    Vostrel::_Setup_FPS_show = show;
    engine::GameObject* o = world.createObject("FPS");
    auto* text = o->addComponent<engine::Text>();
    o->addComponent<game::FPS>()->_text = engine::Ref<engine::Text>(text);
    // This reference turns false once the object is destroyed, so it can be tested in the hidden
    // case where a plain pointer could not.
    engine::Ref<engine::GameObject> counter(o);
    seconds(1.25f);
    EXPECT_EQ(pacer.targetFrameRate(), 160);
    if (show) {
      ASSERT_TRUE(counter);
      EXPECT_EQ(text->text, "65") << "frames of the first second, counted until past it";
      counter->destroy();
    } else {
      EXPECT_FALSE(counter);
    }
    // Puts the old target back so that the second pass shows the hidden counter setting it by
    // itself.
    pacer.setTargetFrameRate(60);
  }
}

TEST_F(Sandbox, TheHudShowsTheFrameCounterOnlyWhenTheSettingAsksForIt) {
  for (int show : {1, 0}) {
    Vostrel::_Setup_FPS_show = show;
    // The scene is loaded again after the setting is written, so that the HUD starts with it.
    ASSERT_TRUE(world.loadSceneNow("Sandbox"));
    seconds(1.5f);
    const std::vector<std::string> texts = engine::ui::visibleTexts(world);
    // Looks for a text that is exactly "65", the count for the first second; any other text with
    // that content would count as the frame counter.
    const bool counted = std::find(texts.begin(), texts.end(), "65") != texts.end();
    EXPECT_EQ(counted, show != 0) << "frames of the first second on the HUD, setting " << show;
  }
}

TEST_F(Sandbox, TheTorchSwitchesWithFOrItsButtonAndTheHudShowsWhetherItIsOn) {
  game::FlashlightSwitch* sw = world.findObjectOfType<game::FlashlightSwitch>();
  ASSERT_NE(sw, nullptr);
  engine::Flashlight* torch = game::FlashlightSwitch::torch();
  ASSERT_NE(torch, nullptr) << "the player carries a torch";
  ASSERT_TRUE(sw->_icon);
  EXPECT_FALSE(torch->isOn()) << "off at the start";
  const float dim = sw->_icon->color.a;

  // The second frame, with the key up, makes the next tap a new press.
  auto tapF = [this] {
    key("F", true);
    frames(1);
    key("F", false);
    frames(1);
  };
  tapF();
  EXPECT_TRUE(torch->isOn());
  EXPECT_GT(sw->_icon->color.a, dim + 0.3f) << "the sign lights up";
  tapF();
  EXPECT_FALSE(torch->isOn());
  // The sign must return to exactly the alpha it had at the start, not just to a darker one.
  EXPECT_EQ(sw->_icon->color.a, dim);

  // A paused game switches nothing; on a touch screen the button does it and F does not.
  Vostrel::_GamePause = true;
  tapF();
  EXPECT_FALSE(torch->isOn()) << "paused";
  Vostrel::_GamePause = false;
  Vostrel::_Device = "mobile";
  tapF();
  EXPECT_FALSE(torch->isOn()) << "F on a touch screen";
  // Clicks the button component directly, so the test does not depend on where the button lies on
  // the screen.
  sw->getComponent<engine::Button>()->click();
  frames(1);
  EXPECT_TRUE(torch->isOn()) << "the button";
}

}  // namespace
