// The bot base in the yard: the one-hot animation switch, the enemy life
// bar, patrol points by class, and the danger zones.
#include <gmock/gmock.h>

#include "engine/anim/animator.h"
#include "engine/ui/ui.h"
#include "game/bots/bots_point.h"
#include "game/bots/canvas_enemy_lifes.h"
#include "game/bots/zones.h"
#include "game/combat/damage.h"
#include "game/core/event_manager.h"
#include "yard_fixture.h"

namespace test {
namespace {

using game::Vostrel;

std::vector<std::string> boolsOn(const engine::Animator& a) {
  std::vector<std::string> on;
  for (const auto& p : a.parameters())
    if (p.type == engine::AnimatorParameterType::Bool && a.getBool(p.name)) on.push_back(p.name);
  return on;
}

using Base = Yard;

TEST_F(Base, SetAnimateSwitchesExactlyOneParameterOn) {
  auto* noah = behaviourOn<game::PeaceBot0>("Noah");
  engine::Animator* a = noah->_AnimationController.get();
  ASSERT_NE(a, nullptr);
  noah->SetAnimate("scared");
  EXPECT_THAT(boolsOn(*a), ::testing::ElementsAre("scared"));
  // The same name again changes nothing, even what was set behind its back.
  a->setBool("talk", true);
  noah->SetAnimate("scared");
  EXPECT_THAT(boolsOn(*a), ::testing::UnorderedElementsAre("scared", "talk"));
  noah->SetAnimate("death");
  EXPECT_THAT(boolsOn(*a), ::testing::ElementsAre("death"));
}

TEST_F(Base, BotsPointCollectsTheMarkersOfItsClass) {
  struct Case {
    const char* className;
    size_t points;
  };
  for (const Case& c : {Case{"ClassPoints0", 5}, Case{"ClassPoints1", 2}, Case{"NoSuchClass", 0}}) {
    engine::GameObject* o = world.createObject("Walker");
    auto* bot = o->addComponent<game::Bots>();
    auto* points = o->addComponent<game::BotsPoint>();
    points->className = c.className;
    frames(1);
    EXPECT_EQ(bot->_Waypoints.size(), c.points) << c.className;
    o->destroy();
  }
}

// Two hits a second apart: the first creates the bar hidden, the second
// fills it; 5 s after the last hit it is gone. Bot-on-bot hits show no bar,
// and a hit to 0 lives closes an open bar at once.
TEST_F(Base, TheEnemyLifeBar) {
  auto* noah = behaviourOn<game::PeaceBot0>("Noah");  // 34 lives in the yard
  noah->WhoKill("Player", {0, 0, 0});
  noah->Damage(10, "");
  frames(1);
  game::CanvasEnemyLifes* bar = game::CanvasEnemyLifes::instance.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->_imgLifes->gameObject().activeSelf()) << "the hit that creates it leaves it hidden";
  seconds(1);
  noah->Damage(10, "");
  EXPECT_TRUE(bar->_imgLifes->gameObject().activeSelf());
  const auto* fill = bar->_imgLifes->getComponent<engine::RectTransform>();
  EXPECT_NEAR(fill->sizeDelta().x, 14.f / 34.f * 400.f, 0.01f);
  EXPECT_EQ(fill->sizeDelta().y, 10.f);
  EXPECT_EQ(bar->_nameEnemy->text, "Noah");
  seconds(4.9f);
  EXPECT_TRUE(game::CanvasEnemyLifes::instance);
  seconds(0.2f);
  EXPECT_FALSE(game::CanvasEnemyLifes::instance) << "5 s after the last hit";

  // A hunter's blow: lives go, no bar.
  noah->WhoKill("Bot", {0, 0, 0});
  noah->Damage(5, "");
  frames(2);
  EXPECT_EQ(noah->_valueLifes, 9);
  EXPECT_FALSE(game::CanvasEnemyLifes::instance);

  // An open bar closes at a hit that leaves no lives.
  noah->WhoKill("Player", {0, 0, 0});
  noah->Damage(1, "");
  frames(1);
  noah->Damage(1, "");
  ASSERT_TRUE(game::CanvasEnemyLifes::instance);
  noah->Damage(100, "");
  frames(1);
  EXPECT_FALSE(game::CanvasEnemyLifes::instance);
}

// The deadly patch: a life, the spawn point, a pause and the life-lost
// screen; the last life leads to the game-over scene.
TEST_F(Base, TheDeadlyPatchTakesALife) {
  struct Case {
    std::int32_t lives;
    bool gameOver;
  };
  for (const Case& c : {Case{2, false}, Case{1, true}}) {
    SCOPED_TRACE(c.lives);
    Vostrel::_Lifes = c.lives;
    Vostrel::_StatePlayer = "normal";
    Vostrel::_GamePause = false;
    playerAt({37, 0, 6});
    frames(1);
    EXPECT_EQ(Vostrel::_Lifes, c.lives - 1);
    EXPECT_LT(atSpawn(), 0.5f) << "at the spawn point";
    if (!c.gameOver) {
      EXPECT_TRUE(Vostrel::_GamePause);
      EXPECT_NE(object("CanvasLifeMinus"), nullptr) << "the life-lost screen the frame after";
      EXPECT_EQ(behaviourOn<game::DeadZone>("DeadZone")->_State, 0) << "armed again";
      object("CanvasLifeMinus")->destroy();
    } else {
      seconds(1.9f);
      EXPECT_EQ(world.sceneName(), "Sandbox");
      seconds(0.2f);
      EXPECT_EQ(world.sceneName(), "GameOver");
    }
  }
}

// A hunter that walks in loses _DamageToBot once, however many of its hit
// boxes enter with it.
TEST_F(Base, TheDeadlyPatchHurtsAHunterOnce) {
  engine::GameObject* freddy = object("Freddy");
  freddy->setActive(true);
  frames(1);
  auto* h = freddy->getComponent<game::SnManiac0>();
  h->_valueLifes = 130;
  h->_State = 666;
  h->_TeleporteT({37, 0, 2});
  frames(4);
  h->_NavigationAgent->resume();
  h->_NavigationAgent->setDestination({37, 0, 6});
  seconds(2);
  EXPECT_EQ(h->_valueLifes, 30);
  EXPECT_NE(h->_State, 666) << "hurt, it went to see who did it";
}

TEST_F(Base, AnEnemyZoneFreezesTheHunters) {
  engine::GameObject* freddy = object("Freddy");
  freddy->setActive(true);
  frames(1);
  auto* h = freddy->getComponent<game::SnManiac0>();
  h->_State = 1;
  engine::GameObject* zone = world.createObject("CallZone");
  zone->setLayer(2);
  zone->transform().setPosition({-8, 1, 8});
  auto* box = zone->addComponent<engine::BoxCollider>();
  box->setSize({2, 2, 2});
  box->setIsTrigger(true);
  zone->addComponent<game::CallEnemyZone>()->_CallAllEnemy = true;
  playerAt({-8, 0, 8});
  frames(1);
  EXPECT_EQ(h->_State, 666);
  // A pause and its end bring it back to its rounds.
  Vostrel::_GamePause = true;
  frames(1);
  Vostrel::_GamePause = false;
  frames(1);
  EXPECT_NE(h->_State, 666);
  EXPECT_EQ(h->_SaveState, -1);
}

}  // namespace
}  // namespace test
