// The maniac hunters in the sandbox: what they see, how a strike counts,
// the kill hand-off, the chase memory, being hurt and killed.
#include <gmock/gmock.h>

#include "engine/anim/look_at.h"
#include "engine/physics/physics_system.h"
#include "game/bots/markers.h"
#include "game/bots/zones.h"
#include "game/combat/damage.h"
#include "game/core/event_manager.h"
#include "game/levels/kill_scenes.h"
#include "yard_fixture.h"

namespace test {
namespace {

using game::ManiacHunter;
using game::Vostrel;

/// A fresh hunter from its template at `at`, facing `yaw`, with its AI
/// frozen (state 666) so that the test calls its sight tests itself.
ManiacHunter* spawnHunter(Yard& y, const char* path, engine::Vec3 at, float yaw) {
  auto t = y.world.resources().load<engine::Template>(path);
  EXPECT_TRUE(t) << path;
  engine::GameObject* o = y.world.instantiate(*t, at, engine::fromEuler({0, yaw, 0}));
  y.frames(1);
  auto* h = o->getComponent<ManiacHunter>();
  h->stopAllRoutines();
  h->_State = 666;
  y.frames(2);
  return h;
}

constexpr const char* kFreddy = "_HollowLanterns/Bots/Maniac0";
constexpr const char* kJason = "_HollowLanterns/Bots/Maniac1";

using Hunters = Yard;

// Along the west side of the course, where nothing stands between.
TEST_F(Hunters, TheViewConeTheRayLengthAndThePlayersState) {
  ManiacHunter* h = spawnHunter(*this, kFreddy, {-9, 0, 0}, 0);
  const float eyeZ = h->_Eye->transform().position().z;
  struct Case {
    const char* what;
    engine::Vec3 player;
    float sawLately;  // _EnemySeePlayer before the test
    const char* state;
    bool seen;
  };
  const Case cases[] = {
      {"39 m ahead", {-9, 0, eyeZ + 39}, 0, "normal", true},
      {"41 m ahead: past the ray", {-9, 0, eyeZ + 41}, 0, "normal", false},
      {"60 degrees to the right", {-9 + 10 * 0.866f, 0, 5}, 0, "normal", true},
      {"80 degrees to the right", {-9 + 10 * 0.985f, 0, 1.74f}, 0, "normal", false},
      {"behind a patrolling hunter", {-9, 0, -4}, 0, "normal", false},
      {"behind a hunter that saw them 1 s ago", {-9, 0, -4}, 2, "normal", true},
      {"hiding, right in front", {-9, 0, 8}, 0, "hide", false},
      {"dead, right in front", {-9, 0, 8}, 0, "dead", false},
  };
  for (const Case& c : cases) {
    playerAt(c.player);
    Vostrel::_StatePlayer = c.state;
    h->_State = 666;
    h->_TargetPeople.reset();
    h->_EnemySeePlayer = c.sawLately;
    h->_checkPlayer();
    EXPECT_EQ(h->_State == 2, c.seen) << c.what << " (angle " << h->_Angle << ", cone " << h->_AngleTmp << ")";
    EXPECT_EQ(bool(h->_TargetPeople), c.seen) << c.what;
    if (c.seen) {
      EXPECT_FLOAT_EQ(h->_EnemySeePlayer, 3.f) << c.what;
    }
  }
}

// In the yard: the hiding wall blocks the ray, the chain-link fence on
// "Ignore Raycast" does not.
TEST_F(Hunters, AWallHidesThePlayerAFenceDoesNot) {
  struct Case {
    const char* what;
    engine::Vec3 hunter;
    float yaw;
    engine::Vec3 player;
    bool seen;
  };
  const Case cases[] = {
      {"behind the hiding wall", {30, 0, 10}, 0, {30, 0, 19.5f}, false},
      {"beside the hiding wall", {30, 0, 10}, 0, {35.5f, 0, 19.5f}, true},
      {"through the fence", {14, 0, 10}, 90, {22, 0, 10}, true},
  };
  for (const Case& c : cases) {
    ManiacHunter* h = spawnHunter(*this, kFreddy, c.hunter, c.yaw);
    playerAt(c.player);
    h->_checkPlayer();
    EXPECT_EQ(h->_State == 2, c.seen) << c.what << ": the ray met "
                                      << (h->hit && h->hit->gameObject() ? h->hit->gameObject()->path() : "nothing");
    h->gameObject().destroy();
    frames(1);
  }
}

// Health against the strike: above the strike the player is hurt, at or
// below it the strike kills and the kill scene takes over.
TEST_F(Hunters, AStrikeHurtsOrKillsByThePlayersHealth) {
  struct Case {
    const char* hunter;
    std::int32_t health;
    bool kills;
    std::int32_t after;  // health after a strike that does not kill
  };
  const Case cases[] = {
      {kFreddy, 35, false, 1},
      {kFreddy, 34, true, 34},
      {kFreddy, 100, false, 66},
      {kJason, 71, false, 1},
      {kJason, 70, true, 70},
  };
  for (const Case& c : cases) {
    Vostrel::_StatePlayer = "normal";
    Vostrel::_Lifes = 3;
    Vostrel::_LifesFull = c.health;
    ManiacHunter* h = spawnHunter(*this, c.hunter, {-9, 0, 0}, 0);
    h->_spawnPosition = {-9, 0, 20};
    playerAt({-9, 0, 1.6f});
    h->_checkPlayer();
    EXPECT_EQ(h->_State, 3) << c.hunter << " " << c.health;
    EXPECT_EQ(h->_TargetPeople.get(), &player()->gameObject());
    EXPECT_FLOAT_EQ(h->_TimerState3, 2.f);
    if (c.kills) {
      EXPECT_EQ(Vostrel::_StatePlayer, "dead");
      EXPECT_EQ(Vostrel::_LifesFull, c.health) << "the kill takes a life, not health";
      EXPECT_NE(world.findObjectOfType<game::Maniac0kill0>(), nullptr) << "the kill scene came";
      EXPECT_NEAR(h->transform().position().z, 20.f, 0.3f) << "back at its spawn";
    } else {
      EXPECT_EQ(Vostrel::_StatePlayer, "normal");
      EXPECT_EQ(Vostrel::_LifesFull, c.after) << c.hunter << " " << c.health;
    }
    h->gameObject().destroy();
    for (auto* k : world.findObjectsOfType<game::Maniac0kill0>()) k->gameObject().destroy();
    frames(1);
  }
}

// The kill: the scene takes a life and puts the player at the spawn; 4 s
// after the blow the life-lost screen opens, and its event sends the hunter
// home.
TEST_F(Hunters, TheKillHandsOverToTheKillSceneAndALostLifeSendsTheHunterHome) {
  Vostrel::_Lifes = 2;
  Vostrel::_LifesFull = 30;
  ManiacHunter* h = spawnHunter(*this, kFreddy, {-9, 0, 0}, 0);
  playerAt({-9, 0, 1.6f});
  h->_checkPlayer();
  frames(2);
  EXPECT_EQ(Vostrel::_Lifes, 1);
  EXPECT_LT(atSpawn(), 0.5f) << "at the spawn point";
  EXPECT_EQ(object("CanvasLifeMinus"), nullptr);
  seconds(4.8f);
  EXPECT_EQ(object("CanvasLifeMinus"), nullptr) << "the blow comes 0.95 s in";
  seconds(0.3f);
  EXPECT_NE(object("CanvasLifeMinus"), nullptr) << "the life-lost screen";
  // The screen's event: the hunter goes back to its spawn, patrolling.
  h->_State = 2;
  h->_EnemySeePlayer = 2;
  h->transform().setPosition({-9, 0, 12});
  frames(1);
  game::EventManager::TriggerEvent("CanvasLifeMinus");
  EXPECT_EQ(h->_State, 0);
  EXPECT_EQ(h->_EnemySeePlayer, 0.f);
  EXPECT_NEAR(h->transform().position().z, 0.f, 0.3f);
}

// A bot is struck within 2 m of the hunter's feet or eye, like the player:
// a chase ends 1.3 m from its target, so a reach measured from the feet
// alone (the bot's chest is 1.6 m up) would never catch a fleeing bot.
TEST_F(Hunters, ABotWithinReachOfTheEyeIsStruck) {
  struct Case {
    float ahead;
    bool struck;
  };
  for (const Case& c : {Case{1.5f, true}, Case{1.9f, true}, Case{3.f, false}}) {
    ManiacHunter* h = spawnHunter(*this, kFreddy, {-9, 0, 0}, 0);
    auto* noah = behaviourOn<game::Bots>("Noah");
    ASSERT_NE(noah, nullptr);
    noah->_valueLifes = 100;
    noah->_TeleporteT({-9, 0, c.ahead});
    frames(2);
    h->_checkBot(noah);
    EXPECT_EQ(h->_State == 3, c.struck) << c.ahead << " m ahead";
    EXPECT_EQ(noah->_valueLifes, c.struck ? 66 : 100) << c.ahead << " m ahead";
    h->gameObject().destroy();
    frames(1);
  }
}

// A hidden player is followed for the rest of the 3 s; then the hunter
// walks to where it saw them last and gives up there.
TEST_F(Hunters, TheChaseFollowsForThreeSecondsThenGoesToTheLastPlace) {
  ManiacHunter* h = spawnHunter(*this, kFreddy, {-9, 0, 0}, 0);
  playerAt({-9, 0, 16});
  h->_checkPlayer();
  ASSERT_EQ(h->_State, 2);
  Vostrel::_StatePlayer = "hide";
  seconds(1);
  playerAt({-6, 0, 16});
  frames(2);
  EXPECT_NEAR(h->_GoPoint.x, -6.f, 0.1f) << "still following";
  seconds(2.2f);
  playerAt({-3, 0, 16});
  frames(2);
  EXPECT_NEAR(h->_GoPoint.x, -6.f, 0.1f) << "after 3 s the goal stays where they were";
  EXPECT_EQ(h->_State, 2);
  seconds(4);
  EXPECT_EQ(h->_State, 0) << "arrived, it goes back to its rounds";
  EXPECT_FALSE(h->_TargetPeople);
}

TEST_F(Hunters, DeathDropsTheWeaponAndTheKeyOnce) {
  struct Case {
    const char* hunter;
    const char* name;
    bool key;
  };
  for (const Case& c : {Case{kFreddy, "Freddy", true}, Case{kJason, "Jason", false}}) {
    ManiacHunter* h = spawnHunter(*this, c.hunter, {-9, 0, 0}, 0);
    h->_valueLifes = 20;
    engine::GameObject* weapon = h->_Weapon.get();
    ASSERT_NE(weapon, nullptr);
    ASSERT_THAT(game::ManiacList::ListManiacs, ::testing::Contains(c.name));
    h->Damage(25, "");
    h->Damage(10, "");  // a second blow before the death state: no second key
    EXPECT_EQ(weapon->transform().parent(), nullptr) << c.name << ": dropped";
    EXPECT_NE(weapon->getComponent<engine::Rigidbody>(), nullptr);
    EXPECT_THAT(game::ManiacList::ListManiacs, ::testing::Not(::testing::Contains(c.name)));
    int keys = 0;
    for (const auto& o : world.objects())
      if (o->name() == "key_green" && !o->isDestroyed() && !o->transform().parent()) ++keys;
    EXPECT_EQ(keys, c.key ? 1 : 0) << c.name;
    h->_State = 1;  // out of the frozen state: the death check runs
    frames(2);
    EXPECT_EQ(h->_State, 6);
    EXPECT_EQ(h->_StateBot, "death");
    EXPECT_EQ(h->AnimT2, "death");
    EXPECT_FALSE(h->_NavigationAgent->enabled());
    for (const auto& b : h->_BoxColliders) EXPECT_FALSE(b->enabled());
    for (const auto& o : world.objects())
      if (o->name() == "key_green") o->destroy();
    h->gameObject().destroy();
    frames(1);
  }
}

// A shot is a ray from the eyes that stops at the first collider (the
// shooting panel's mask); the hunter's own body capsule stays inside its hit
// boxes, so the head counts double, and a dead hunter stops no shot at all.
TEST_F(Hunters, AShotMeetsTheHeadOrTheBodyAndPassesTheDead) {
  const int mask = ~engine::layers::mask({"Player", "Ignore Raycast"});
  for (const char* path : {kFreddy, kJason}) {
    ManiacHunter* h = spawnHunter(*this, path, {-9, 0, 0}, 0);
    ASSERT_EQ(h->_BoxColliders.size(), 2u) << path;
    const float head = h->_BoxColliders[1]->transform().position().y;
    frames(2);
    auto struck = [&](float y) -> const game::Damage* {
      engine::GameObject* o = engine::physicsRayObject(world, {-9, y, 5}, {0, 0, -1}, 8, mask);
      for (engine::GameObject* up = o; up; up = up->transform().parent() ? &up->transform().parent()->gameObject() : nullptr)
        if (up == &h->gameObject()) return o->getComponent<game::Damage>();
      return nullptr;
    };
    for (float y : {head - 0.1f, head, head + 0.1f}) {
      const game::Damage* hit = struck(y);
      ASSERT_NE(hit, nullptr) << path << " at " << y;
      EXPECT_EQ(hit->_Mnojitel, 2) << path << ": the head at " << y;
    }
    for (float y : {0.5f, 1.0f, 1.4f}) {
      const game::Damage* hit = struck(y);
      ASSERT_NE(hit, nullptr) << path << " at " << y;
      EXPECT_EQ(hit->gameObject().name(), "HitBody") << path << " at " << y;
    }
    h->Damage(500, "");
    h->_State = 1;
    frames(3);
    ASSERT_EQ(h->_State, 6);
    for (float y : {0.5f, 1.0f, 1.4f, head})
      EXPECT_EQ(struck(y), nullptr) << path << ": the dead body still stops a shot at " << y;
    for (const auto& o : world.objects())
      if (o->name() == "key_green") o->destroy();
    h->gameObject().destroy();
    frames(1);
  }
}

TEST_F(Hunters, AHitSendsTheHunterToWhereTheBlowCameFromAndAPauseResumesTheChase) {
  ManiacHunter* h = spawnHunter(*this, kFreddy, {-9, 0, 0}, 0);
  h->_State = 0;
  h->WhoKill("Player", {-5, 0, 10});
  h->Damage(10, "");
  EXPECT_EQ(h->_State, 1);
  EXPECT_EQ(h->_GoPoint, engine::Vec3(-5, 0, 10));
  EXPECT_EQ(h->_valueLifes, 90);

  struct Case {
    std::int32_t before, after;
  };
  for (const Case& c : {Case{2, 2}, Case{1, 0}, Case{3, 0}, Case{4, 0}}) {
    h->_State = c.before;
    h->_GoPoint = {-9, 0, 20};
    h->_TargetPeople.reset();
    h->_EnemySeePlayer = 0;
    Vostrel::_GamePause = true;
    frames(3);
    EXPECT_EQ(h->_SaveState, c.before);
    Vostrel::_GamePause = false;
    frames(1);
    EXPECT_EQ(h->_SaveState, -1);
    if (c.after == 2) {
      EXPECT_NEAR(h->_NavigationAgent->destination().z, 20.f, 0.5f) << "sent on toward the goal";
    }
    EXPECT_EQ(h->_State == 2, c.after == 2) << "paused in state " << c.before;
  }
}

// With the head's look-at, the hunter's head turns to whom it chases.
TEST_F(Hunters, TheHeadTurnsTowardTheTarget) {
  ManiacHunter* h = spawnHunter(*this, kFreddy, {-9, 0, 0}, 0);
  ASSERT_TRUE(h->_HeadLookAt);
  playerAt({-3, 0, 10});
  h->_checkPlayer();
  frames(1);
  ASSERT_TRUE(h->_HeadLookAt->target().has_value());
  EXPECT_NEAR(h->_HeadLookAt->target()->y, player()->transform().position().y + 1.6f, 0.01f);
}

// Freddy (3 m/s) standing 5 m behind Noah (2 m/s), who walks straight away
// from him across the open west side: he sees him, gains a metre a second
// and strikes. The crowd's avoidance once held every chaser a couple of
// metres behind the one it chased, at the other's pace, out of reach.
TEST_F(Hunters, AHunterChasingASlowerBotCatchesIt) {
  auto* noah = behaviourOn<game::PeaceBot0>("Noah");
  ASSERT_NE(noah, nullptr);
  engine::GameObject* from = world.createObject("WalkFrom");
  engine::GameObject* to = world.createObject("WalkTo");
  from->transform().setPosition({-9, 0, 6});
  to->transform().setPosition({-9, 0, 70});
  noah->_point0 = engine::Ref<engine::GameObject>(to);
  noah->_point1 = engine::Ref<engine::GameObject>(from);
  noah->_State = 0;
  noah->_TeleporteT({-9, 0, 6});
  ManiacHunter* h = spawnHunter(*this, kFreddy, {-9, 0, 1}, 0);
  ASSERT_FLOAT_EQ(h->_ValueSpeed, 3.f);
  ASSERT_FLOAT_EQ(noah->_ValueSpeed, 2.f);
  h->__TimePointWait = 1000;  // it stands at its point until it sees someone
  h->_State = 0;
  float caughtAt = -1;
  for (int i = 0; i < int(12 / kFrame) && caughtAt < 0; ++i) {
    frames(1);
    if (noah->_valueLifes < noah->_maxLifes) caughtAt = float(i) * kFrame;
  }
  EXPECT_GE(caughtAt, 0.f) << "never struck: Noah at z " << noah->transform().position().z << ", Freddy at z "
                           << h->transform().position().z << " in state " << h->_State;
  EXPECT_LT(caughtAt, 6.f) << "5 m to gain at 1 m/s, and 2 m of reach";
}

// No navigation mesh and no patrol points: it stands, logs once, and its
// frames go on.
TEST_F(Hunters, AHunterOffTheMeshWithoutPointsStandsAndLogsOnce) {
  for (auto* p : world.findObjectsOfType<game::ClassPoints0>()) p->gameObject().destroy();
  for (auto* p : world.findObjectsOfType<game::ClassPoints1>()) p->gameObject().destroy();
  frames(1);
  auto t = world.resources().load<engine::Template>(kFreddy);
  engine::GameObject* o = world.instantiate(*t, {200, 0, 200}, engine::Quat(1, 0, 0, 0));
  problems.clear();
  seconds(8);
  auto* h = o->getComponent<ManiacHunter>();
  EXPECT_EQ(h->_State, 0);
  EXPECT_NEAR(o->transform().position().x, 200.f, 0.01f);
  int lines = 0;
  for (const auto& p : problems)
    if (p.find("Freddy") != std::string::npos || p.find("Maniac0") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 2) << "one line for the mesh, one for the points";
}

}  // namespace
}  // namespace test
