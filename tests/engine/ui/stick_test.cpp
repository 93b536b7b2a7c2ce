/*
 * Drives two on-screen sticks with scripted touches and checks the direction, base and travel they
 * report. Touch positions are screen pixels with y down, while directions and travel are in radii
 * with y up, so a finger moving up lowers its y and raises the result. Each touch call runs one
 * frame, so the expectations after it read the state that frame left behind.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "ui_fixture.h"

using ::testing::ElementsAre;
using engine::OnScreenStick;
using engine::Vec2;

namespace {

// A 200 x 200 walk stick at the bottom-left corner (centre at screen (100,
// 500)) and a look pad over the right half with a 100 x 100 base (radius 50).
const char* kControls = R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
  {"name": "Walk", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]}},
    {"type": "WalkStick", "fields": {"handle": {"ref": "knob"}}}],
   "children": [{"name": "Knob", "id": "knob", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [40, 40]}}]}]},
  {"name": "Look", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "LookPad", "fields": {"base": {"ref": "base"}}}],
   "children": [{"name": "Base", "id": "base", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}}, {"type": "Image"}]}]}]})";

struct Sticks : test::Ui {
  void SetUp() override {
    test::Ui::SetUp();
    build(kControls);
    frame();
  }
  // Feeds one touch event and steps a frame at once, so two calls never share a frame. Any phase
  // other than down or move lifts the finger, a misspelt one included.
  void touch(const char* phase, int id, Vec2 p) {
    if (std::string(phase) == "down") input.touchDown(id, p);
    else if (std::string(phase) == "move") input.touchMove(id, p);
    else input.touchUp(id, p);
    frame();
  }
  static void expectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  }
};

TEST_F(Sticks, TheWalkStickSteersByTheFingersOffsetAndLetsGoInCode) {
  auto* stick = comp<engine::WalkStick>("Canvas/Walk");
  auto* knob = comp<engine::RectTransform>("Canvas/Walk/Knob");
  touch("down", 1, {150, 500});
  expectNear(stick->direction(), {0.5f, 0}, "half way right (radius: half the width)");
  // The finger is 300 px above the centre, three radii of 100, which the clamp cuts to 1; the knob
  // stops at 100 for the same reason.
  touch("move", 1, {100, 200});
  expectNear(stick->direction(), {0, 1}, "far up is clamped to length 1");
  expectNear(knob->anchoredPosition(), {0, 100}, "the knob shows it");
  // Releasing in code zeroes the direction but keeps the finger, so held stays true until the
  // touch itself ends.
  stick->release();
  expectNear(stick->direction(), {0, 0}, "released in code");
  EXPECT_TRUE(stick->held());
  touch("move", 1, {100, 450});
  expectNear(stick->direction(), {0, 0.5f}, "the finger still steers after a release in code");
  touch("up", 1, {100, 450});
  expectNear(stick->direction(), {0, 0}, "lifted");
  EXPECT_FALSE(stick->held());
}

TEST_F(Sticks, TheLookPadsBaseAppearsUnderTheFingerAndFollowsItBeyondTheThreshold) {
  auto* pad = comp<engine::LookPad>("Canvas/Look");
  engine::GameObject* base = &find("Canvas/Look")->transform().find("Base")->gameObject();  // hidden: finds skip it
  std::vector<std::string> events;
  pad->addListener([&events](OnScreenStick::Event e) {
    events.push_back(e == OnScreenStick::Event::Pressed ? "press" : e == OnScreenStick::Event::Dragged ? "drag" : "release");
  });
  EXPECT_FALSE(base->activeSelf());
  // The walk stick's finger and the look finger work at the same time.
  touch("down", 1, {150, 500});
  touch("down", 2, {600, 300});
  EXPECT_TRUE(base->activeSelf());
  auto* baseRect = base->getComponent<engine::RectTransform>();
  // The rectangle starts at the left edge, so half the 100 px base is added to get its centre.
  EXPECT_NEAR(screenRect(*baseRect)[0] + 50, 600, 1e-3f) << "base centred on the finger";
  EXPECT_NEAR(screenRect(*baseRect)[1] + 50, 300, 1e-3f) << "base centred on the finger";
  expectNear(pad->direction(), {0, 0}, "pressing does not turn");
  touch("move", 2, {630, 300});
  expectNear(pad->direction(), {0.6f, 0}, "offset over radius");
  // 80 px from the base centre exceeds the radius of 50, so the base moves to 680 - 50 = 630, and
  // the next move to 670 measures 40 / 50 = 0.8.
  touch("move", 2, {680, 300});
  expectNear(pad->direction(), {1, 0}, "clamped");
  EXPECT_NEAR(screenRect(*baseRect)[0] + 50, 630, 1e-3f) << "the base was dragged to 1 radius behind the finger";
  touch("move", 2, {670, 300});
  expectNear(pad->direction(), {0.8f, 0}, "measured from the dragged base");
  touch("up", 2, {670, 300});
  expectNear(pad->direction(), {0, 0}, "lifted");
  EXPECT_FALSE(base->activeSelf());
  EXPECT_THAT(events, ElementsAre("press", "drag", "drag", "drag", "release"));
  expectNear(comp<engine::WalkStick>("Canvas/Walk")->direction(), {0.5f, 0}, "the other finger is untouched");
}

TEST_F(Sticks, TheLookPadCountsTheFingersTravelWhateverTheNumberOfMoves) {
  auto* pad = comp<engine::LookPad>("Canvas/Look");
  // 150 px right and 50 px up (3 and 1 radii) in 1, 3 or 15 moves; the base
  // is dragged along on the way, which changes the offset but not the travel.
  for (int moves : {1, 3, 15}) {
    touch("down", 2, {600, 300});
    // Steps evenly along one straight line, so all three cases end at the same point: with three
    // moves the finger passes (650, 283.3), (700, 266.7) and (750, 250).
    for (int i = 1; i <= moves; ++i) touch("move", 2, Vec2{600, 300} + Vec2{150, -50} * (float(i) / float(moves)));
    expectNear(pad->takeTravel(), {3, 1}, "travel in radii, y up");
    expectNear(pad->takeTravel(), {0, 0}, "taken");
    touch("up", 2, {750, 250});
  }
  // A release in code goes on counting from where the finger is; a press
  // starts a new count.
  touch("down", 2, {600, 300});
  touch("move", 2, {650, 300});
  // The first 50 px are counted before this release and the next 50 after it: 100 / 50 gives 2, so
  // a release neither drops nor repeats travel.
  pad->release();
  touch("move", 2, {700, 300});
  expectNear(pad->takeTravel(), {2, 0}, "both moves, once each");
  // These 25 px, half a radius, stay untaken so that the next press has something to discard.
  touch("move", 2, {725, 300});
  touch("up", 2, {725, 300});
  touch("down", 2, {600, 300});
  expectNear(pad->takeTravel(), {0, 0}, "a new press forgets the travel not taken");
  touch("up", 2, {600, 300});
}

}  // namespace
