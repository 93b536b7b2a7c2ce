// The yard's people: their walks, the hand-over to a fleeing bot when the
// hunt starts, and the flight to a safe point away from the hunter.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/render/render_scene.h"
#include "game/bots/bot_walk_point_collect.h"
#include "game/combat/damage.h"
#include "game/items/objects.h"
#include "game/core/event_manager.h"
#include "yard_fixture.h"

namespace test {
namespace {

using game::BotAwayFromEnemyV2;
using game::Vostrel;

/// Records the lives it is told and the bot it watches.
class LivesWatcher : public game::ChangeLifesEvent {
  HL_COMPONENT(LivesWatcher, game::ChangeLifesEvent)
 public:
  std::vector<std::int32_t> told;
  void _ChangeLifes(std::int32_t lives) override { told.push_back(lives); }
  static void registerType(engine::ClassBuilder<LivesWatcher>&) {}
};

struct People : Yard {
  void SetUp() override {
    engine::registerClass<LivesWatcher>();
    Yard::SetUp();
  }
  /// A still object tagged "BotEnemy" for the fleeing bots to flee from.
  engine::GameObject* enemyAt(engine::Vec3 p) {
    engine::GameObject* e = world.createObject("Enemy");
    e->setTag("BotEnemy");
    e->transform().setPosition(p);
    return e;
  }
};

/// The hunt under way: Emma and Noah have turned into fleeing bots and are
/// past their activation.
struct Fleeing : People {
  BotAwayFromEnemyV2* emma = nullptr;
  void SetUp() override {
    People::SetUp();
    game::EventManager::TriggerEvent("StartEnemyGame");
    frames(40);
    emma = behaviourOn<BotAwayFromEnemyV2>("Emma");
    ASSERT_NE(emma, nullptr);
    ASSERT_TRUE(emma->_Activate);
  }
};

TEST_F(People, NoahStandsThreeSecondsAtEachEndOfHisWalk) {
  auto* noah = behaviourOn<game::PeaceBot0>("Noah");
  ASSERT_NE(noah, nullptr);
  // Time spent in each state over two whole rounds.
  std::vector<std::pair<int, float>> spans;
  for (int i = 0; i < 64 * 50; ++i) {
    frames(1);
    if (spans.empty() || spans.back().first != noah->_State) spans.push_back({noah->_State, 0.f});
    spans.back().second += kFrame;
  }
  int waits = 0;
  for (size_t i = 1; i + 1 < spans.size(); ++i)
    if (spans[i].first == 1 || spans[i].first == 3) {
      EXPECT_NEAR(spans[i].second, 3.f, 2 * kFrame) << "wait in state " << spans[i].first;
      ++waits;
    }
  EXPECT_GE(waits, 3);
}

TEST_F(People, EmmaNeverPicksTheSamePointTwiceInARow) {
  auto* emma = behaviourOn<game::PeaceBot1>("Emma");
  ASSERT_NE(emma, nullptr);
  // Each walk begins with a pick (state 0 to 1).
  std::vector<int> picks;
  int was = emma->_State;
  for (int i = 0; i < 64 * 90; ++i) {
    frames(1);
    if (was == 0 && emma->_State == 1) picks.push_back(emma->_lastPointIndex);
    was = emma->_State;
  }
  EXPECT_GE(picks.size(), 4u);
  for (size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]);
}

// At "StartEnemyGame" a wounded peaceful bot becomes a fleeing bot with the
// same lives; its observers and hit boxes now report and lead to the new bot.
TEST_F(People, TheHuntTurnsAPeacefulBotIntoAFleeingOneThatKeepsItsLivesAndObservers) {
  auto* noah = behaviourOn<game::PeaceBot0>("Noah");
  engine::GameObject& body = noah->gameObject();
  noah->_valueLifes = 40;
  auto* watcher = body.addComponent<LivesWatcher>();
  watcher->_Bot = engine::Ref<game::Bots>(noah);
  noah->_AddEventsChangeLifes(watcher);
  const auto boxes = noah->ownHitBoxes();
  ASSERT_EQ(boxes.size(), 2u);

  game::EventManager::TriggerEvent("StartEnemyGame");
  frames(1);
  EXPECT_EQ(body.getComponent<game::PeaceBot0>(), nullptr);
  auto* flee = body.getComponent<BotAwayFromEnemyV2>();
  ASSERT_NE(flee, nullptr);
  EXPECT_EQ(flee->_valueLifes, 40);
  EXPECT_FLOAT_EQ(flee->_ValueSpeed, 2.f);
  EXPECT_EQ(flee->_Model.get(), noah->_Model.get());
  EXPECT_EQ(flee->_BoxColliders.size(), 2u);
  EXPECT_EQ(watcher->_Bot.get(), flee);
  // A blow on a hit box reaches the fleeing bot and its watcher.
  auto* head = body.transform().find("HitHead")->gameObject().getComponent<game::Damage>();
  head->_SetDamage(5, body.transform().position());
  EXPECT_EQ(flee->_valueLifes, 30) << "the head box doubles";
  EXPECT_THAT(watcher->told, ::testing::ElementsAre(30));
  EXPECT_FLOAT_EQ(flee->_updateSpeedTime, 20.f) << "a wounded bot runs faster";
  // Registered once: the peaceful bot left the list, the fleeing one joined it.
  int entries = 0;
  for (const auto& b : Vostrel::_BotsOnScene)
    if (b && &b->gameObject() == &body) ++entries;
  EXPECT_EQ(entries, 1);
}

// The people's faces drain when the hunt starts: each head steps from its
// skin to a paler one of its own, and the neck keeps the skin.
TEST_F(People, TheHuntTurnsThePeoplesFacesPale) {
  auto headOf = [&](const char* name) {
    engine::GameObject* bot = world.find(std::string("Yard/People/") + name);
    EXPECT_NE(bot, nullptr) << name;
    engine::Transform* head = bot ? bot->transform().find("Model/Hips/Spine/Neck/Head/HeadMesh") : nullptr;
    EXPECT_NE(head, nullptr) << name;
    return head ? head->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
  };
  auto path = [](const engine::MeshRenderer* r) {
    auto m = r ? r->sharedMaterial(0) : nullptr;
    return m ? m->name : std::string("(none)");
  };
  struct Face {
    const char* who;
    engine::MeshRenderer* head;
    std::string before;
  };
  std::vector<Face> faces;
  for (const char* who : {"Noah", "Emma"}) faces.push_back({who, headOf(who), ""});
  for (Face& f : faces) {
    ASSERT_NE(f.head, nullptr) << f.who;
    f.before = path(f.head);
  }
  game::EventManager::TriggerEvent("StartEnemyGame");
  frames(1);
  EXPECT_NE(faces[0].before, faces[1].before) << "each has a skin of its own";
  for (const Face& f : faces) {
    const std::string after = path(f.head);
    EXPECT_NE(after, f.before) << f.who;
    EXPECT_THAT(after, ::testing::StartsWith("Bots/Materials/")) << f.who;
    auto pale = f.head->sharedMaterial(0);
    ASSERT_NE(pale, nullptr);
    const engine::Color c = pale->material.color;
    EXPECT_LT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.15f) << f.who << ": pale is nearly grey";
    auto* neck = f.head->transform().parent()->parent()->find("NeckMesh");
    ASSERT_NE(neck, nullptr);
    EXPECT_EQ(path(neck->gameObject().getComponent<engine::MeshRenderer>()), f.before) << f.who;
  }
}

// The run point most directly away from the enemy, among those that can be
// reached and lie more than 20 m from it (the yard's five run points).
TEST_F(Fleeing, AFleeingBotRunsToThePointMostDirectlyAwayFromTheEnemy) {
  struct Case {
    const char* what;
    engine::Vec3 enemy;
    engine::Vec3 expected;
  };
  const Case cases[] = {
      {"enemy 25 m south", {27, 0, -13}, {33, 0, 22}},
      {"enemy 25 m north", {27, 0, 37}, {24, 0, 2}},
  };
  for (const Case& c : cases) {
    emma->_TeleporteT({27, 0, 12});
    frames(1);
    emma->currentEnemy = engine::Ref<engine::GameObject>(enemyAt(c.enemy));
    emma->_PointGo = {0, 0, 0};
    emma->ChooseRunPoint();
    EXPECT_EQ(emma->_State, 2);
    EXPECT_NEAR(glm::distance(emma->_PointGo, c.expected), 0.f, 0.01f) << c.what;
  }
}

// Standing half a metre from a run point, the short step to it points
// straight away from the enemy; it is still no way out, and choosing it
// kept the bot where it stood.
TEST_F(Fleeing, AFleeingBotDoesNotChooseTheRunPointItStandsOn) {
  const engine::Vec3 runPoint{33, 0, 22};
  emma->_TeleporteT(runPoint + engine::Vec3(0.5f, 0, 0.3f));
  frames(1);
  const engine::Vec3 at = emma->transform().position();
  const engine::Vec3 away = glm::normalize(engine::Vec3(0.5f, 0, 0.3f));
  emma->currentEnemy = engine::Ref<engine::GameObject>(enemyAt(at + away * 25.f));
  emma->_PointGo = at;
  emma->ChooseRunPoint();
  EXPECT_EQ(emma->_State, 2);
  EXPECT_GT(glm::distance(emma->_PointGo, runPoint), 2.f);
}

TEST_F(Fleeing, AFleeingBotHidesAtTheNearestSafePointItReachesBeforeTheEnemy) {
  emma->_TeleporteT({27, 0, 12});
  emma->_State = 0;
  emma->currentEnemy = engine::Ref<engine::GameObject>(enemyAt({27, 0, -13}));
  std::vector<int> states;
  for (int i = 0; i < 64 * 20 && emma->_State != 5; ++i) {
    frames(1);
    if (states.empty() || states.back() != emma->_State) states.push_back(emma->_State);
  }
  EXPECT_EQ(emma->_State, 5) << ::testing::PrintToString(states);
  frames(1);
  EXPECT_LT(glm::distance(emma->transform().position(), engine::Vec3(40.5f, 0, 13)), 1.4f) << "Safe1";
  EXPECT_EQ(emma->AnimT2, "idle");
  // The enemy comes within 8 m on her floor: she runs again.
  emma->currentEnemy->transform().setPosition({37, 0, 9});
  frames(2);
  EXPECT_NE(emma->_State, 5);
}

// Two fleeing bots at one safe point: the second to arrive finds the first
// there and runs on.
TEST_F(Fleeing, ASafePointTakenByAnotherBotIsGivenUp) {
  auto* noah = behaviourOn<BotAwayFromEnemyV2>("Noah");
  engine::GameObject* enemy = enemyAt({27, 0, -13});
  noah->currentEnemy = emma->currentEnemy = engine::Ref<engine::GameObject>(enemy);
  noah->_TeleporteT({40.5f, 0, 14.5f});
  noah->_State = 5;
  emma->_TeleporteT({40, 0, 12});
  emma->nearestSavePoint = {40.5f, 0.08f, 13};
  emma->_State = 4;
  frames(1);
  EXPECT_EQ(emma->_State, 0);
}

// A collector carries each item of its names to "FinalPoint", raising
// "FinalPointAction" once a delivery; with no such item it stands idle.
TEST_F(People, ACollectorCarriesItsItemsToTheFinalPoint) {
  struct Case {
    const char* name;
    int deliveries;
    int endState;
  };
  for (const Case& c : {Case{"key_green", 2, 4}, Case{"no_such_item", 0, 4}}) {
    engine::GameObject* drop = world.createObject("FinalPoint");
    drop->transform().setPosition({16, 0, 6});
    auto key = world.resources().load<engine::Template>("Objects/key_green");
    ASSERT_TRUE(key);
    world.instantiate(*key, {30, 0.1f, 2}, engine::Quat(1, 0, 0, 0));
    world.instantiate(*key, {36, 0.1f, 12}, engine::Quat(1, 0, 0, 0));
    auto t = world.resources().load<engine::Template>("Bots/People/Oliver");
    engine::GameObject* o = world.instantiate(*t, {24, 0, 8}, engine::Quat(1, 0, 0, 0));
    auto* bot = o->addComponent<game::BotWalkPointCollectV2>();
    bot->_ValueSpeed = 4;
    bot->_searchObjectsName = {c.name};
    int lying = 0;  // the course has items of its own
    for (auto* item : world.findObjectsOfType<game::Objects>())
      if (item->_Name == c.name) ++lying;
    int delivered = 0;
    game::EventManager::StartListening("FinalPointAction",
                                       game::EventManager::listen(bot, [&](const game::EventPayload&) { ++delivered; }));
    seconds(40);
    EXPECT_EQ(delivered, c.deliveries == 0 ? 0 : lying) << c.name;
    EXPECT_GE(lying, c.deliveries);
    EXPECT_EQ(bot->_State, c.endState) << c.name;
    EXPECT_FALSE(bot->_ObjectInHand);
    o->destroy();
    drop->destroy();
    for (auto* item : world.findObjectsOfType<game::Objects>())
      if (item->_Name == "key_green") item->gameObject().destroy();
    frames(1);
  }
}

}  // namespace
}  // namespace test
