/*
 * Drives the player with simulated keys, stick and mouse motion and checks the movement, health,
 * animation and aiming that result. The tests write the static state in Vostrel directly, step the
 * world in frames of 1/64 s and then read positions or state back. Keys stay down until released
 * and Vostrel's values last from one case to the next, so the loops release and restore what they
 * changed. A position is read only after the player has been put on a known spot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "game/player/buttob_jump.h"
#include "game/player/canvas_controll.h"
#include "game/player/look_blocker.h"
#include "game/player/outline.h"
#include "game/player/player_upgrades.h"
#include "player_fixture.h"

namespace {

using game::Vostrel;
using test::Sandbox;

// An open stretch of floor south of the stairs, and the spot under the low roof.
constexpr engine::Vec3 kOpenFloor{0, 0, 2};
// Lies 33 m from the spawn point at the origin, which also lets the last life test tell that the
// player was moved back.
constexpr engine::Vec3 kUnderRoof{0, 0, 33};

// Leaves out the height, so settling on the floor does not count as walking.
float flatDistance(engine::Vec3 a, engine::Vec3 b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

// Every case must cover 4 m in one second. Adding two key directions without normalizing would
// give 4 x 1.41 = 5.7 m, and scaling by the stick's push would give 0.6 x 4 = 2.4 m, both far
// outside the tolerance.
TEST_F(Sandbox, DiagonalKeysAndAHalfPushedStickWalkAsFastAsOneKey) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;
    engine::Vec2 stick;  // left stick, SDL axes (+y down)
  };
  const std::vector<Case> cases = {
      {"W", {"W"}, {0, 0}},
      {"W and D", {"W", "D"}, {0, 0}},
      {"S and A", {"S", "A"}, {0, 0}},
      {"stick half forward", {}, {0, -0.6f}},
  };
  for (const Case& c : cases) {
    standAt(kOpenFloor + engine::Vec3(0, 0, 2));
    const engine::Vec3 start = position();
    for (const char* k : c.keys) key(k, true);
    // Set for the key cases too, where it is zero, so that keys and stick never add up.
    input.setGamepadAxis(engine::GamepadAxis::LeftX, c.stick.x);
    input.setGamepadAxis(engine::GamepadAxis::LeftY, c.stick.y);
    seconds(1);
    for (const char* k : c.keys) key(k, false);
    input.setGamepadAxis(engine::GamepadAxis::LeftX, 0);
    input.setGamepadAxis(engine::GamepadAxis::LeftY, 0);
    // Runs with everything released. Even a full frame of walking would add only 4 / 64 = 0.06 m,
    // which the tolerance of 0.15 m takes in.
    frames(1);
    EXPECT_NEAR(flatDistance(position(), start), 4.f, 0.15f) << c.what;
  }
}

// W goes down in play and comes up during the pause. With the reset the player stands still after
// resuming; without it the walk goes on, about 2 m in the half second measured, hence the limit of
// 1.5 m.
TEST_F(Sandbox, KeyReleasedInsideAWindowLeavesThePlayerStandingOnlyAfterTheReset) {
  for (bool windowResets : {true, false}) {
    standAt(kOpenFloor);
    key("W", true);
    frames(8);
    // A window opens: it pauses and (as every window does) resets the controls.
    Vostrel::_GamePause = true;
    if (windowResets) player()->_ResetControllMove();
    key("W", false);
    frames(8);
    Vostrel::_GamePause = false;
    frames(2);
    const engine::Vec3 after = position();
    seconds(0.5f);
    if (windowResets)
      EXPECT_LT(flatDistance(position(), after), 0.01f) << "the reset forgets W";
    else
      EXPECT_GT(flatDistance(position(), after), 1.5f) << "a release during a pause is not seen";
    // Ends the walk that the case without a reset leaves running.
    player()->_ResetControllMove();
  }
}

// At twice gravity a fall of t seconds covers 9.81 x t x t metres: about 9.8 m in 1 s and 22 m in
// 1.5 s. The first drop is therefore still free, and the half second beyond it costs 15 health in
// the second.
TEST_F(Sandbox, FallDamageStartsAfterOneSecondInTheAir) {
  // Drop heights whose falls last 64 and 96 frames of 1/64 s at twice gravity.
  struct Case {
    float height;
    int health;
  };
  for (const Case& c : {Case{9.8f, 100}, Case{21.95f, 85}}) {
    Vostrel::_LifesFull = 100;
    standAt(kOpenFloor);
    player()->_SetPosition(kOpenFloor + engine::Vec3(0, c.height, 0));
    // Clears any speed left from the landing before, so that the fall starts from rest and lasts
    // as long as its height says.
    player()->moveDirection = engine::Vec3(0);
    seconds(2.5f);
    EXPECT_EQ(Vostrel::_LifesFull, c.health) << "drop of " << c.height << " m";
  }
}

// 9.9 counts as 9 and leaves 1 of 10 health; rounding it up would have killed the player. The
// later hits must leave that 1 untouched, even the 50 taken in the "hide" state.
TEST_F(Sandbox, DamageIsTruncatedAndIgnoredUnlessNormal) {
  Vostrel::_LifesFull = 10;
  player()->Damage(9.9f, "");
  EXPECT_EQ(Vostrel::_LifesFull, 1);
  player()->Damage(std::nanf(""), "");
  EXPECT_EQ(Vostrel::_LifesFull, 1) << "not a number hurts nothing";
  Vostrel::_StatePlayer = "hide";
  player()->Damage(50.f, "");
  EXPECT_EQ(Vostrel::_LifesFull, 1);
}

// The state, the life count and the return to the spawn point are checked with no frame in
// between, so Damage must do them within the call. The scene itself changes later, between 1.9 s
// and 2.1 s after the hit.
TEST_F(Sandbox, LastLifeLostShowsLoadingThenGameOverWithoutTheLostLifeWindow) {
  Vostrel::_Lifes = 1;
  Vostrel::_LifesFull = 10;
  standAt(kUnderRoof);
  player()->Damage(34.f, "");
  EXPECT_EQ(Vostrel::_StatePlayer, "dead");
  EXPECT_TRUE(Vostrel::_GamePause);
  EXPECT_EQ(Vostrel::_Lifes, 0);
  EXPECT_TRUE(Vostrel::_ChangingScene);
  EXPECT_LT(flatDistance(position(), engine::Vec3(0)), 0.01f) << "back on the spawn point at once";
  seconds(1.9f);
  EXPECT_EQ(world.sceneName(), "Sandbox");
  seconds(0.2f);
  EXPECT_EQ(world.sceneName(), "GameOver");
  EXPECT_EQ(world.find("CanvasLifeMinus"), nullptr);
}

TEST_F(Sandbox, LifeLostWithLivesLeftOpensTheLostLifeWindow) {
  Vostrel::_Lifes = 3;
  Vostrel::_LifesFull = 20;
  // Damage equal to the remaining health already costs the life.
  player()->Damage(20.f, "");
  EXPECT_EQ(Vostrel::_Lifes, 2);
  EXPECT_EQ(Vostrel::_StatePlayer, "dead");
  EXPECT_NE(world.find("CanvasLifeMinus"), nullptr);
  // Longer than the 2.1 s by which a lost last life has changed the scene, so a change to GameOver
  // would show here.
  seconds(2.5f);
  EXPECT_EQ(world.sceneName(), "Sandbox");
}

// The peak is measured from the floor height at each spot over 64 frames, one second. On open
// floor it must pass 0.8 m; under the roof it may rise no more than 0.05 m, and the lower limit of
// -1 merely lets that case through.
TEST_F(Sandbox, JumpUnderALowCeilingNeverRises) {
  struct Case {
    engine::Vec3 where;
    float minPeak, maxPeak;
  };
  for (const Case& c : {Case{kOpenFloor, 0.8f, 2.f}, Case{kUnderRoof, -1.f, 0.05f}}) {
    standAt(c.where);
    const float floor = position().y;
    key("Space", true);
    frames(1);
    key("Space", false);
    float peak = -10;
    for (int i = 0; i < 64; ++i) {
      frames(1);
      peak = std::max(peak, position().y - floor);
    }
    EXPECT_GT(peak, c.minPeak) << "at z " << c.where.z;
    EXPECT_LT(peak, c.maxPeak) << "at z " << c.where.z;
  }
}

// A tool and a weapon both turn "walk" into "walkWeapon", and "idle" is tried with the tool.
// "jump" keeps its name whatever is held.
TEST_F(Sandbox, HeldWeaponOrToolSwitchesToTheWeaponAnimations) {
  struct Case {
    bool tool, weapon;
    const char* asked;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {false, false, "idle", "idle"},     {false, false, "walk", "walk"},
      {true, false, "idle", "idleWeapon"}, {true, false, "walk", "walkWeapon"},
      {false, true, "walk", "walkWeapon"}, {true, false, "jump", "jump"},
  };
  for (const Case& c : cases) {
    test::holdItems(*player(), c.tool, c.weapon);
    // Emptied so that the name left by the case before cannot influence this one.
    player()->AnimT2 = "";
    player()->SetAnimate(c.asked);
    // Compares the whole list, so a previous animation still switched on fails the case as well.
    EXPECT_EQ(test::animationsOn(*player()), std::vector<std::string>{c.shown}) << c.asked << " tool " << c.tool
                                                                              << " weapon " << c.weapon;
  }
  test::holdItems(*player(), false, false);
}

// With a base speed of 4 and a boost of 2 the player walks 6 m/s while the boost lasts and 4 m/s
// after it. The pause of one second is longer than the whole boost of 0.5 s, so time counted
// during it would leave nothing to measure.
TEST_F(Sandbox, SpeedBoostLastsItsTimeOfPlayThenEnds) {
  game::PlayerUpgrades* stats = player()->_PlayerUpgrades.get();
  ASSERT_NE(stats, nullptr);
  stats->_SetStartSpeed(4.f);
  stats->_SetSpeedBoost(2.f, 0.5f);
  // A pause does not spend the boost.
  Vostrel::_GamePause = true;
  seconds(1);
  Vostrel::_GamePause = false;
  standAt(kOpenFloor);
  EXPECT_GT(stats->_SpeedBoostTime, 0.f);
  // The time left is read here instead of assuming 0.5 s, because getting into position may
  // already have used some of it.
  const float boostLeft = stats->_SpeedBoostTime;
  const engine::Vec3 start = position();
  key("W", true);
  seconds(boostLeft);
  const engine::Vec3 mid = position();
  seconds(0.5f);
  key("W", false);
  EXPECT_NEAR(flatDistance(mid, start) / boostLeft, 6.f, 0.3f);
  EXPECT_NEAR(flatDistance(position(), mid) / 0.5f, 4.f, 0.3f);
  EXPECT_EQ(stats->_SpeedBoost, 0.f);
}

}  // namespace

namespace {

// A crate at eye height 2 m ahead of kOpenFloor, usable (test::actionCalls counts its uses).
engine::GameObject* usableCrateAhead(engine::World& world) {
  engine::GameObject* crate = world.createObject("Crate");
  crate->transform().setPosition(kOpenFloor + engine::Vec3(0, 1.6f, 2.2f));
  crate->transform().setLocalScale(engine::Vec3(0.5f));
  crate->addComponent<engine::BoxCollider>();
  crate->addComponent<engine::MeshRenderer>();
  test::addCountingInteractable(*crate);
  return crate;
}

TEST_F(Sandbox, AimedInteractableShowsTheHintTakesEAndKeepsItsOutlineWhileAimed) {
  standAt(kOpenFloor);
  engine::GameObject* crate = usableCrateAhead(world);
  engine::GameObject* hint = game::CanvasControll::instance->_helpButtonClick.get();
  ASSERT_NE(hint, nullptr);
  // The counter is shared by the tests that use the crate, so it is set to zero before counting.
  test::actionCalls() = 0;

  frames(2);
  EXPECT_TRUE(hint->activeSelf());
  key("E", true);
  frames(1);
  key("E", false);
  EXPECT_EQ(test::actionCalls(), 1);
  ASSERT_NE(crate->getComponent<game::Outline>(), nullptr);
  EXPECT_TRUE(crate->getComponent<engine::MeshRenderer>()->outline);
  seconds(1);
  EXPECT_NE(crate->getComponent<game::Outline>(), nullptr) << "kept while aimed at";

  // Turned away: the hint goes at once, the outline 0.2 s later.
  input.addMouseMotion({600, 0});
  // Four frames are 0.06 s: enough for the hint to go, too short for the outline's 0.2 s. The
  // further 0.25 s below takes the total past it.
  frames(4);
  EXPECT_FALSE(hint->activeSelf());
  seconds(0.25f);
  EXPECT_EQ(crate->getComponent<game::Outline>(), nullptr);
  EXPECT_FALSE(crate->getComponent<engine::MeshRenderer>()->outline);
}

TEST_F(Sandbox, TheActionKeyThatAWindowTookActsOnNothingInTheWorld) {
  standAt(kOpenFloor);
  usableCrateAhead(world);
  engine::GameObject* window = world.createObject("Backpack");
  frames(2);
  // One frame down and one frame up, so that each call is a new press and not a key still held.
  const auto pressE = [&] {
    key("E", true);
    frames(1);
    key("E", false);
    frames(1);
  };
  test::actionCalls() = 0;
  // Open (the crate aimed at behind it), then closed by that very E: the
  // press belongs to the window.
  Vostrel::_openedWindows.emplace_back(window);
  pressE();
  EXPECT_EQ(test::actionCalls(), 0) << "a window is open";
  Vostrel::_openedWindows.clear();
  // Stands for a window that closed at this very moment: the list of open windows is empty again,
  // and only this time stamp can keep the press from the crate.
  Vostrel::_ClickUiTime = float(world.time().time);
  pressE();
  EXPECT_EQ(test::actionCalls(), 0) << "the window closed on this press";
  seconds(0.5f);
  pressE();
  EXPECT_EQ(test::actionCalls(), 1) << "a press after the window has gone";
}

}  // namespace

namespace {

// A window that stops looking while it is open, as the backpack does.
class BlockingWindow : public engine::Behaviour, public game::ILookBlocker {
  // Registers itself as a look blocker when it starts and has no code to take itself off again.
  // The test thus relies on the list letting go of a blocker whose object is destroyed.
  HL_COMPONENT(BlockingWindow, engine::Behaviour)
 public:
  bool blocksLook() const override { return true; }
  // Declares the interface to the class registry, since C++ inheritance alone tells the registry
  // nothing.
  static void registerType(engine::ClassBuilder<BlockingWindow>& c) { c.implements<game::ILookBlocker>(); }

 protected:
  void onStart() override { game::addLookBlocker(*this); }
};

TEST_F(Sandbox, AnOpenLookBlockerStopsLookingUntilItIsDestroyed) {
  engine::registerClass<BlockingWindow>();
  standAt(kOpenFloor);
  engine::GameObject* window = world.createObject("Window");
  window->addComponent<BlockingWindow>();
  // Lets onStart run; until then the window has not joined the blockers.
  frames(1);
  const float yaw = player()->bodyRotationX;
  input.addMouseMotion({300, 0});
  frames(2);
  // Exact equality is meant: blocked motion must not turn the view at all, nor be kept for later.
  EXPECT_EQ(player()->bodyRotationX, yaw) << "blocked while open";

  window->destroy();
  frames(1);
  input.addMouseMotion({300, 0});
  frames(2);
  EXPECT_NE(player()->bodyRotationX, yaw) << "looks again once the window is gone";
}

TEST_F(Sandbox, PlayRecordsNoNewStartValues) {
  // Start values are named once, where a static is defined; an assignment in
  // play that recorded one would grow the list with every hit and jump and
  // make a reset put back the last value played instead of the first.
  const size_t before = game::detail::startValueCount();
  standAt(kOpenFloor);
  for (int i = 0; i < 3; ++i) {
    key("Space", true);
    frames(1);
    key("Space", false);
    seconds(1);
    player()->Damage(10, "");
  }
  Vostrel::_LifesFull = 10;
  // 20 against 10 health takes the path of a lost life too, whose assignments must add no start
  // values either.
  player()->Damage(20, "");
  frames(2);
  EXPECT_EQ(game::detail::startValueCount(), before);
}

}  // namespace
