// The towers' bots in the sandbox: the wolf (its values, its short sight,
// its numbers, its growl, its death) and the soldiers (target choice, a
// shot and its damage, a wall in the way, hearing shots, coins, death).
#include <gmock/gmock.h>

#include "game/bots/base/bot_shoot_data.h"
#include "game/bots/markers.h"
#include "game/bots/solder_bot.h"
#include "game/bots/wolf.h"
#include "game/bots/zones.h"
#include "game/combat/damage.h"
#include "game/combat/damage_number.h"
#include "game/core/event_manager.h"
#include "yard_fixture.h"

namespace test {
namespace {

using game::Vostrel;

constexpr const char* kWolf = "_HollowLanterns/Bots/Wolf";
constexpr const char* kSoldier = "_HollowLanterns/Bots/Soldier";
constexpr const char* kFriend = "_HollowLanterns/Bots/SoldierFriend";

template <class T>
T* spawn(Yard& y, const char* path, engine::Vec3 at, float yaw) {
  auto t = y.world.resources().load<engine::Template>(path);
  EXPECT_TRUE(t) << path;
  if (!t) return nullptr;
  engine::GameObject* o = y.world.instantiate(*t, at, engine::fromEuler({0, yaw, 0}));
  y.frames(1);
  return o->getComponent<T>();
}

/// A wolf whose AI is frozen (state 666) so that the test calls its sight tests.
game::Wolf0* frozenWolf(Yard& y, engine::Vec3 at, float yaw) {
  auto* w = spawn<game::Wolf0>(y, kWolf, at, yaw);
  w->stopAllRoutines();
  w->_State = 666;
  y.frames(2);
  return w;
}

int countNamed(const engine::World& world, const std::string& name) {
  int n = 0;
  for (const auto& o : world.objects())
    if (o->name() == name && !o->isDestroyed()) ++n;
  return n;
}

using Wolves = Yard;

TEST_F(Wolves, SpeedAndLivesByGameMode) {
  struct Case {
    const char* mode;
    float speed;
    std::int32_t lives;
  };
  for (const Case& c : {Case{"easy", 5, 25}, Case{"norm", 7, 50}, Case{"hard", 9, 75}, Case{"ghost", 7, 50}}) {
    Vostrel::_GameMode = c.mode;
    auto* w = spawn<game::Wolf0>(*this, kWolf, {-9, 0, 0}, 0);
    EXPECT_FLOAT_EQ(w->_ValueSpeed, c.speed) << c.mode;
    EXPECT_FLOAT_EQ(w->_NavigationAgent->speed, c.speed) << c.mode;
    EXPECT_EQ(w->_valueLifes, c.lives) << c.mode;
    EXPECT_EQ(w->_maxLifes, c.lives) << c.mode;
    // A blow of all its lives kills it; one short of them does not.
    w->Damage(float(c.lives - 1), "");
    EXPECT_EQ(w->_valueLifes, 1) << c.mode;
    w->gameObject().destroy();
    frames(1);
  }
}

TEST_F(Wolves, SeesTwentyMetresAndStrikesLikeTheManiac) {
  game::Wolf0* w = frozenWolf(*this, {-9, 0, 0}, 0);
  const float eyeZ = w->_Eye->transform().position().z;
  for (auto [ahead, seen] : {std::pair{19.f, true}, std::pair{21.f, false}}) {
    playerAt({-9, 0, eyeZ + ahead});
    w->_State = 666;
    w->_TargetPeople.reset();
    w->_EnemySeePlayer = 0;
    w->_checkPlayer();
    EXPECT_EQ(w->_State == 2, seen) << ahead << " m";
  }
  // Within 2 m it strikes; a strike that would take the player to 0 hands
  // over to the wolf's own kill scene.
  Vostrel::_LifesFull = 34;
  playerAt({-9, 0, 1.5f});
  w->_State = 666;
  w->_checkPlayer();
  EXPECT_EQ(w->_State, 3);
  EXPECT_EQ(Vostrel::_StatePlayer, "dead");
  EXPECT_EQ(countNamed(world, "Wolf0kill0"), 1);
}

// A strike that does not kill goes through the hit box on the player's
// model, as every weapon's does: the 34 come off the health, with no number
// rising through the player's eyes and nothing missing to complain about.
TEST_F(Wolves, AStrikeHurtsThroughTheHitBoxOnThePlayersModel) {
  engine::GameObject* model = player()->_Model.get();
  ASSERT_NE(model, nullptr);
  auto* box = model->getComponent<game::Damage>();
  ASSERT_NE(box, nullptr) << "the player's model carries a hit box";
  EXPECT_EQ(box->owner(), static_cast<game::IDamageable*>(player())) << "which hurts the player";
  game::Wolf0* w = frozenWolf(*this, {-9, 0, 0}, 0);
  Vostrel::_LifesFull = 100;
  problems.clear();
  for (std::int32_t after : {66, 32}) {
    playerAt({-9, 0, 1.5f});
    w->_State = 666;
    w->_checkPlayer();
    EXPECT_EQ(w->_State, 3);
    EXPECT_EQ(Vostrel::_StatePlayer, "normal");
    EXPECT_EQ(Vostrel::_LifesFull, after);
    EXPECT_TRUE(world.findObjectsOfType<game::text3Ddamage>().empty());
  }
  EXPECT_THAT(problems, ::testing::IsEmpty());
}

TEST_F(Wolves, EachWolfTakesTheNextNumberEvenInANewRun) {
  auto* a = spawn<game::Wolf0>(*this, kWolf, {-9, 0, 0}, 0);
  auto* b = spawn<game::Wolf0>(*this, kWolf, {-9, 0, 6}, 0);
  EXPECT_EQ(b->idWolfLocal, a->idWolfLocal + 1);
  const std::string first = "Wolf" + std::to_string(a->idWolfLocal);
  const std::string second = "Wolf" + std::to_string(b->idWolfLocal);
  EXPECT_THAT(game::ManiacList::ListManiacs, ::testing::ElementsAre(first, second));
  // Back to the menu and in again: the list starts empty, the count goes on.
  game::ManiacList::ListManiacs.clear();
  auto* c = spawn<game::Wolf0>(*this, kWolf, {-9, 0, 12}, 0);
  EXPECT_EQ(c->idWolfLocal, b->idWolfLocal + 1);
}

TEST_F(Wolves, PatrolsTheRunPointsOnlyAndWalksToWhoeverHurtIt) {
  auto* w = spawn<game::Wolf0>(*this, kWolf, {-9, 0, 0}, 0);
  EXPECT_EQ(w->_State, -1);
  seconds(5.2f);
  const size_t runPoints = world.findObjectsOfType<game::ClassPoints0>().size();
  ASSERT_GT(runPoints, 0u);
  // One point may already be taken off the list by the first pick.
  EXPECT_GE(w->_pointsGo.size() + 1, runPoints);
  EXPECT_LE(w->_pointsGo.size(), runPoints);
  for (const auto& p : w->_pointsGo) EXPECT_NE(p->getComponent<game::ClassPoints0>(), nullptr);
  // Every hit sends it to the attacker, the killing one too.
  w->WhoKill("Player", {-5, 0, 10});
  w->Damage(10, "");
  EXPECT_EQ(w->_State, 1);
  EXPECT_EQ(w->_GoPoint, engine::Vec3(-5, 0, 10));
  w->WhoKill("Player", {-6, 0, 8});
  w->Damage(100, "");
  EXPECT_EQ(w->_State, 1);
  EXPECT_EQ(w->_GoPoint, engine::Vec3(-6, 0, 8));
  frames(1);
  EXPECT_EQ(w->_State, 6) << "the next frame's death check";
}

TEST_F(Wolves, ADeadWolfLeavesTheListAtOnceSinksAndIsGone) {
  auto* w = spawn<game::Wolf0>(*this, kWolf, {-9, 0, 0}, 0);
  const std::string name = "Wolf" + std::to_string(w->idWolfLocal);
  engine::Ref<engine::GameObject> body(&w->gameObject());
  frames(4);
  const float y0 = w->transform().position().y;
  w->Damage(60, "");
  EXPECT_THAT(game::ManiacList::ListManiacs, ::testing::Not(::testing::Contains(name)));
  frames(2);
  EXPECT_EQ(w->_State, 6);
  EXPECT_EQ(w->_StateBot, "death");
  seconds(2.8f);
  EXPECT_NEAR(w->transform().position().y, y0, 0.01f) << "lies still for 3 s";
  seconds(5.2f);  // 3 s + 5 s: half way down
  EXPECT_NEAR(w->transform().position().y, y0 - 0.5f, 0.05f);
  seconds(5.2f);
  EXPECT_TRUE(!body || body->isDestroyed()) << "gone 13 s after its death";
}

TEST_F(Wolves, GrowlsEveryFourSecondsWhileAlive) {
  auto* w = spawn<game::Wolf0>(*this, kWolf, {-9, 0, 0}, 0);
  w->stopAllRoutines();
  w->_State = 666;
  // A growl plays for about a second and removes itself: count the frames
  // in which one appears.
  auto growling = [&] {
    for (const auto& o : world.objects())
      if (o->name() == "growl" && o->transform().parent() == &w->transform() && !o->isDestroyed()) return true;
    return false;
  };
  int growls = 0;
  bool was = false;
  for (int i = 0; i < int(12.5f / kFrame); ++i) {
    frames(1);
    const bool now = growling();
    if (now && !was) ++growls;
    was = now;
  }
  EXPECT_EQ(growls, 3) << "at about 4, 8 and 12 s";
  w->_valueLifes = 0;
  w->_State = 0;
  frames(2);
  ASSERT_EQ(w->_StateBot, "death");
  seconds(2);
  bool after = false;
  for (int i = 0; i < int(6.f / kFrame); ++i) {
    frames(1);
    after |= growling();
  }
  EXPECT_FALSE(after) << "a dead wolf is silent";
}

// ---- soldiers ----------------------------------------------------------------

struct Soldiers : Yard {
  void SetUp() override {
    Yard::SetUp();
    // Freddy and the people stay out of the soldiers' way.
    for (const char* n : {"Freddy", "Noah", "Emma"})
      if (engine::GameObject* o = object(n)) o->setActive(false);
  }
  /// A soldier with its own walking frozen: it stands (state 0) for a long time.
  game::SolderBot* soldier(const char* path, engine::Vec3 at, float yaw) {
    auto* s = spawn<game::SolderBot>(*this, path, at, yaw);
    s->_StayTimePoint = 1000;
    s->_StayTimePointT = 1000;
    return s;
  }
  game::ManagerBotsShooting* manager() { return game::ManagerBotsShooting::instance.get(); }
};

TEST_F(Soldiers, TheManagerChoosesTheNearestOfTheOtherSideInTheCone) {
  game::SolderBot* s = soldier(kSoldier, {-9, 0, 0}, 0);
  ASSERT_NE(manager(), nullptr) << "the first soldier brings the manager";
  s->_BotShootData->_shootDistance = 15;
  struct Case {
    const char* what;
    engine::Vec3 player;
    bool target;
  };
  const Case cases[] = {
      {"10 m ahead", {-9, 0, 10}, true},
      {"10 m ahead, 20 degrees off", {-9 + 3.42f, 0, 9.4f}, true},
      {"10 m ahead, 40 degrees off", {-9 + 6.43f, 0, 7.66f}, false},
      {"10 m behind", {-9, 0, -10}, false},
      {"16 m ahead: out of range", {-9, 0, 16}, false},
  };
  for (const Case& c : cases) {
    playerAt(c.player);
    s->transform().setRotation(engine::fromEuler({0, 0, 0}));
    manager()->_CheckShoot(s);
    EXPECT_EQ(s->_BotShootData->_TargetShoot.get() == player(), c.target) << c.what;
  }
  // A friendly soldier never aims at the player, but at the hostile one.
  game::SolderBot* f = soldier(kFriend, {-9, 0, -12}, 0);
  f->_BotShootData->_shootDistance = 15;
  playerAt({-9, 0, -6});
  manager()->_CheckShoot(f);
  EXPECT_EQ(f->_BotShootData->_TargetShoot.get(), static_cast<game::Bots*>(s));
  // The nearer of two candidates wins.
  s->transform().setRotation(engine::fromEuler({0, 180, 0}));
  manager()->_CheckShoot(s);
  EXPECT_EQ(s->_BotShootData->_TargetShoot.get(), player()) << "the player at 6 m, before the friend at 12 m";
}

TEST_F(Soldiers, AHostileSoldierStopsAndFiresAtThePlayer) {
  Vostrel::_LifesFull = 1000;
  game::SolderBot* s = soldier(kSoldier, {-9, 0, 0}, 0);
  playerAt({-9, 0, 10});
  const std::int32_t start = Vostrel::_LifesFull;
  std::vector<std::int32_t> hits;
  std::int32_t last = start;
  bool sawTracer = false, sawState5 = false;
  for (int i = 0; i < int(4.f / kFrame); ++i) {
    frames(1);
    if (Vostrel::_LifesFull != last) {
      hits.push_back(last - Vostrel::_LifesFull);
      last = Vostrel::_LifesFull;
    }
    sawTracer |= countNamed(world, "BotTracer") > 0;
    sawState5 |= s->_State == 5;
  }
  EXPECT_TRUE(sawState5);
  EXPECT_TRUE(sawTracer) << "a shot is seen";
  // A shot every _speedShoot seconds (the first waits for the manager's pick), each of the
  // weapon's damage -2 to +1.
  const size_t most = size_t(4.f / s->_speedShoot) + 1;
  EXPECT_GE(hits.size(), most - 2);
  EXPECT_LE(hits.size(), most);
  for (std::int32_t h : hits) {
    EXPECT_GE(h, s->_DamageShot - 2);
    EXPECT_LE(h, s->_DamageShot + 1);
  }
  EXPECT_EQ(s->_BotShootData->_TargetShoot.get(), player());
}

TEST_F(Soldiers, AWallInTheWayMakesTheSoldierWalkToItsTarget) {
  // The yard's hiding wall stands between (30, 10) and (30, 19.5).
  game::SolderBot* s = soldier(kSoldier, {30, 0, 10}, 0);
  playerAt({30, 0, 19.5f});
  const std::int32_t health = Vostrel::_LifesFull;
  for (int i = 0; i < int(2.f / kFrame) && s->_State != 1; ++i) frames(1);
  EXPECT_EQ(s->_State, 1);
  EXPECT_NEAR(s->_GoTo.z, 19.5f, 0.3f);
  EXPECT_EQ(Vostrel::_LifesFull, health) << "the wall took the bullet";
}

TEST_F(Soldiers, ShotsAreHeardWithinTwentyMetresByTheHostileSide) {
  game::SolderBot* hostile = soldier(kSoldier, {-9, 0, 0}, 180);
  game::SolderBot* friendly = soldier(kFriend, {-9, 0, 6}, 180);
  // Nobody is in anybody's range: this is about hearing only.
  hostile->_BotShootData->_shootDistance = friendly->_BotShootData->_shootDistance = 0.5f;
  playerAt({-9, 0, 15});
  game::EventManager::TriggerEvent("PlayerShoot");
  EXPECT_EQ(hostile->_State, 1);
  EXPECT_NEAR(hostile->_GoTo.z, 15.f, 0.3f);
  EXPECT_EQ(friendly->_State, 0) << "friends ignore the player's shots";
  // Beyond 20 m nothing is heard.
  hostile->_State = 0;
  playerAt({-9, 0, 25});
  game::EventManager::TriggerEvent("PlayerShoot");
  EXPECT_EQ(hostile->_State, 0);
  // An alarm of its own side within range: it goes to where the shot aimed.
  game::SolderBot* other = soldier(kSoldier, {-9, 0, -10}, 180);
  other->_BotShootData->_shootDistance = 0.5f;
  game::FriendBotShoot alarm{engine::Ref<game::Bots>(other), {-20, 0, -20}};
  game::EventManager::TriggerEvent("BotEnemyNearShoot", game::EventPayload::of(alarm));
  EXPECT_EQ(hostile->_State, 1);
  EXPECT_EQ(hostile->_GoTo, engine::Vec3(-20, 0, -20));
  EXPECT_EQ(other->_State, 0) << "its own alarm does not move the shooter";
  EXPECT_EQ(friendly->_State, 0) << "the other side's alarm is not heard";
}

TEST_F(Soldiers, AHitFromOutOfSightSendsItToTheAttacker) {
  game::SolderBot* s = soldier(kSoldier, {-9, 0, 0}, 0);
  playerAt({-9, 0, -12});  // behind it
  s->WhoKill("Player", {-9, 0, -12});
  s->Damage(10, "");
  frames(1);
  EXPECT_EQ(s->_valueLifes, 70);
  EXPECT_EQ(s->_State, 1);
  EXPECT_EQ(s->_GoTo, engine::Vec3(-9, 0, -12));
  EXPECT_EQ(s->_WhoMeKill, "");
}

TEST_F(Soldiers, CoinsAtDeathByThePlayersMoney) {
  struct Case {
    const char* what;
    const char* path;
    std::int32_t coins, money;
    const char* killer;
    std::int32_t paid;
  };
  const Case cases[] = {
      {"a poor player", kSoldier, 150, 100, "Player", 150},
      {"above 5000: halved", kSoldier, 60, 6000, "Player", 30},
      {"12000: halved then a third", kSoldier, 60, 12000, "Player", 10},
      {"16000: then a fifth", kSoldier, 300, 16000, "Player", 10},
      {"25000: ten", kSoldier, 600, 25000, "Player", 10},
      {"killed by a bot", kSoldier, 150, 100, "Bot", 0},
      {"a friend", kFriend, 150, 100, "Player", 0},
  };
  for (const Case& c : cases) {
    game::SolderBot* s = soldier(c.path, {-9, 0, 0}, 180);
    s->_Coins = c.coins;
    Vostrel::_Money = c.money;
    s->WhoKill(c.killer, {-9, 0, -5});
    s->Damage(500, "");
    frames(2);
    EXPECT_EQ(s->_StateBot, "death") << c.what;
    EXPECT_EQ(Vostrel::_Money - c.money, c.paid) << c.what;
    s->gameObject().destroy();
    frames(1);
  }
}

TEST_F(Soldiers, DeathLiesFourSecondsThenSinksAway) {
  game::SolderBot* s = soldier(kSoldier, {-9, 0, 0}, 180);
  engine::Ref<engine::GameObject> body(&s->gameObject());
  frames(4);
  const float y0 = s->transform().position().y;
  s->Damage(100, "");
  frames(2);
  EXPECT_EQ(s->_State, 3);
  EXPECT_EQ(s->AnimT2, "death");
  EXPECT_FALSE(s->_NavigationAgent) << "its agent is gone";
  for (const auto& b : s->_BoxColliders) EXPECT_FALSE(b->enabled());
  seconds(3.9f);
  EXPECT_EQ(s->_State, 3);
  seconds(0.3f);
  EXPECT_EQ(s->_State, 4);
  seconds(3.3f);
  EXPECT_TRUE(!body || body->isDestroyed()) << "sunk 1 m and gone";
  (void)y0;
}

TEST_F(Soldiers, PatrolsItsWaypointsAndWaitsAtSpawnWhileThePlayerIsDead) {
  Vostrel::_LifesFull = 0;  // a player without health is nobody's target
  auto* s = spawn<game::SolderBot>(*this, kSoldier, {-9, 0, 0}, 180);
  s->_StayTimePoint = 0.5f;
  s->_StayTimePointT = 0.5f;
  // The yard's safe points are its waypoints (BotsPoint "ClassPoints1").
  EXPECT_EQ(s->_Waypoints.size(), world.findObjectsOfType<game::ClassPoints1>().size());
  seconds(1);
  EXPECT_EQ(s->_State, 1);
  seconds(2);
  const engine::Vec3 away = s->transform().position();
  EXPECT_GT(glm::distance(away, engine::Vec3(-9, 0, 0)), 1.f) << "on its way";
  Vostrel::_StatePlayer = "dead";
  frames(2);
  EXPECT_LT(glm::distance(s->transform().position(), engine::Vec3(-9, 0, 0)), 0.3f);
  EXPECT_EQ(s->_State, 0);
}

}  // namespace
}  // namespace test
