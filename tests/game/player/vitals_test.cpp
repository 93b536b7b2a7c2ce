// The player's condition on screen: blood on every hit, the lost-life
// window and the next attempt, the last life ending the game, and the HUD
// counters (money with its coin flight, health and lives, food, water).
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/core/event_manager.h"
#include "game/core/vostrel.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "game/player/camera_shake_tilt.h"
#include "game/player/canvas_blood.h"
#include "game/player/model_sounds.h"
#include "game/player/vitals.h"
#include "game/ui/canvas_life_minus.h"
#include "game/ui/hud_counters.h"
#include "player_fixture.h"

namespace {

using game::Vostrel;
using test::Sandbox;

// Gives 0 both when no overlay exists and when it has no canvas, so a test that needs to tell
// these apart checks the instance first.
int spots() {
  game::CanvasBlood* blood = game::CanvasBlood::instance.get();
  return blood && blood->_Canvas ? blood->_Canvas->transform().childCount() : 0;
}

TEST_F(Sandbox, HitsShowOneBloodOverlayThatGrowsAndGoesThreeSecondsAfterTheLast) {
  player()->Damage(10, "");
  frames(2);
  ASSERT_TRUE(game::CanvasBlood::instance);
  EXPECT_EQ(spots(), 6);
  seconds(1);
  player()->Damage(10, "");
  frames(2);
  EXPECT_EQ(world.findObjectsOfType<game::CanvasBlood>().size(), 1u) << "one overlay";
  // A hit while the overlay is up adds one spot to the 6 already there instead of starting a new
  // set.
  EXPECT_EQ(spots(), 7);
  // By the end of this wait the first hit is about 3.9 s old and the second about 2.8 s, so an
  // overlay still up shows that the second hit restarted the three seconds.
  seconds(2.8f);
  EXPECT_TRUE(game::CanvasBlood::instance) << "still up 2.8 s after the second hit";
  seconds(0.4f);
  EXPECT_FALSE(game::CanvasBlood::instance) << "gone 3 s after it";
  // Spots sit at the edges, partly off screen.
  player()->Damage(1, "");
  frames(2);
  game::CanvasBlood* blood = game::CanvasBlood::instance.get();
  ASSERT_NE(blood, nullptr);
  const engine::Vec2 size = blood->_Canvas->size();
  for (int i = 0; i < blood->_Canvas->transform().childCount(); ++i) {
    const engine::Vec3 p = blood->_Canvas->transform().child(i)->localPosition();
    // Dividing by 1.8 rather than 2 puts the line just past the canvas edge: a width of 1800 gives
    // 1000 where the half width is 900. Matching on one axis is enough, on either side, within one
    // unit.
    const bool onEdge = std::fabs(std::fabs(p.x) - size.x / 1.8f) < 1.f || std::fabs(std::fabs(p.y) - size.y / 1.8f) < 1.f;
    EXPECT_TRUE(onEdge) << p.x << ", " << p.y;
  }
}

TEST_F(Sandbox, ALostLifeOpensTheWindowAndTheNextAttemptGivesBackHealthAndControl) {
  Vostrel::_Lifes = 3;
  int hunterCalls = 0;
  // Listens before the damage is dealt, since an event triggered earlier would be missed; the
  // count also catches a second announcement for the same death.
  game::EventManager::StartListening("CanvasLifeMinus", game::EventManager::listen(player(), [&](const game::EventPayload&) { ++hunterCalls; }));
  // 150 is more than the 100 points an attempt starts with, so a single hit costs one life, 3 to
  // 2.
  player()->Damage(150, "");
  frames(2);
  auto* w = world.findObjectOfType<game::CanvasLifeMinus>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Vostrel::_Lifes, 2);
  EXPECT_EQ(Vostrel::_StatePlayer, "dead");
  EXPECT_TRUE(Vostrel::_GamePause);
  EXPECT_EQ(hunterCalls, 1) << "the hunters are told to go back";
  EXPECT_NE(w->_Text->text.find("Attempts left: 2"), std::string::npos) << w->_Text->text;
  EXPECT_NE(world.find("CanvasFxBlackWhite"), nullptr);
  EXPECT_FALSE(w->_ButtonOk->activeSelf());
  // The two waits end at about 3.8 s and 4.2 s after the hit, on either side of the 4 s limit. The
  // game is paused throughout, so the button's delay has to run on during the pause.
  seconds(3.8f);
  EXPECT_FALSE(w->_ButtonOk->activeSelf()) << "not before 4 s";
  EXPECT_TRUE(Vostrel::_GamePause);
  seconds(0.4f);
  ASSERT_TRUE(w->_ButtonOk->activeSelf());
  input.setKey("Return", true);
  // The key is down for a single frame, and the frames after its release let the window go before
  // it is looked up.
  frames(1);
  input.setKey("Return", false);
  frames(2);
  EXPECT_EQ(world.findObjectOfType<game::CanvasLifeMinus>(), nullptr);
  EXPECT_FALSE(Vostrel::_GamePause);
  EXPECT_EQ(Vostrel::_StatePlayer, "normal");
  EXPECT_EQ(Vostrel::_LifesFull, 100);
  EXPECT_TRUE(Vostrel::_openedWindows.empty());
  // Control is back: the player walks again.
  const engine::Vec3 before = position();
  // Health and state could be restored with the controls still blocked, so only real movement of
  // more than one unit proves that control came back.
  key("W", true);
  seconds(0.5f);
  key("W", false);
  EXPECT_GT(glm::length(position() - before), 1.f);
}

TEST_F(Sandbox, TheLastLifeLeadsToGameOverWithoutTheWindow) {
  // The same hit as in the lost-life test, but with no life to spare. Only the start of the scene
  // change is checked, not the arrival in the next scene.
  Vostrel::_Lifes = 1;
  player()->Damage(150, "");
  frames(2);
  EXPECT_EQ(world.findObjectOfType<game::CanvasLifeMinus>(), nullptr);
  EXPECT_TRUE(Vostrel::_ChangingScene) << "the loading screen and then \"GameOver\"";
}

TEST_F(Sandbox, TheCountersShowTheValuesAndTheirChanges) {
  auto* money = world.findObjectOfType<game::Money>();
  auto* lifes = world.findObjectOfType<game::Lifes>();
  auto* food = world.findObjectOfType<game::Food>();
  auto* water = world.findObjectOfType<game::Water>();
  ASSERT_TRUE(money && lifes && food && water);
  EXPECT_EQ(world.findObjectOfType<game::Level>(), nullptr) << "the level counter is off in this build";

  // Writing the value alone does not refresh the counter; the event does, and the text is read
  // with no frame in between. The event carries no amount, so the counter itself has to tell a
  // gain from a loss.
  Vostrel::_Money = 300;
  game::EventManager::TriggerEvent("changeMoney");
  EXPECT_EQ(money->_text->text, "300");
  EXPECT_TRUE(money->isMovingCoins) << "a gain sends coins flying";
  seconds(1.5f);
  EXPECT_FALSE(money->isMovingCoins) << "they arrive";
  // Coins that have arrived are switched off but stay in the list.
  for (const auto& coin : money->_coins) EXPECT_FALSE(coin->gameObject().activeSelf());
  Vostrel::_Money = 100;  // a purchase
  game::EventManager::TriggerEvent("changeMoney");
  EXPECT_EQ(money->_text->text, "100");
  EXPECT_FALSE(money->isMovingCoins) << "a loss does not";

  Vostrel::_LifesFull = 40;
  Vostrel::_Lifes = 2;
  game::EventManager::TriggerEvent("changeLifes");
  EXPECT_EQ(lifes->_fullLifes->text, "40");
  EXPECT_EQ(lifes->_text->text, "2");
  EXPECT_FLOAT_EQ(lifes->_image->fillAmount, 0.4f);
  // Health may go below zero, but the bar may not: 40 of 100 fills 0.4, while -20 is held at 0
  // instead of giving -0.2.
  Vostrel::_LifesFull = -20;
  game::EventManager::TriggerEvent("changeLifes");
  EXPECT_FLOAT_EQ(lifes->_image->fillAmount, 0.f);

  Vostrel::_Food = -5;
  Vostrel::_Water = 37;
  game::EventManager::TriggerEvent("changeFood");
  game::EventManager::TriggerEvent("changeWater");
  EXPECT_EQ(food->_text->text, "0");
  EXPECT_EQ(Vostrel::_Food, 0) << "stored back as 0";
  EXPECT_EQ(water->_text->text, "37");
}

TEST_F(Sandbox, AShotSwingsTheViewSideToSideLessEachTimeUntilItRests) {
  auto* shake = world.findObjectOfType<game::CameraShakeTilt>();
  ASSERT_NE(shake, nullptr);
  // 0.04 s is about two and a half frames, so the swings are short enough for the second call to
  // land while the first shake is still running.
  shake->TriggerShake(3, 0.04f);
  EXPECT_TRUE(shake->isShake);
  EXPECT_EQ(shake->Coeff, 1);
  frames(1);
  // A second shot while it swings: a new amplitude, the same swing time and side.
  shake->TriggerShake(5, 1.f);
  EXPECT_EQ(shake->tiltAngle, 5.f);
  EXPECT_EQ(shake->tiltTime, 0.04f);
  EXPECT_EQ(shake->Coeff, 1);
  std::vector<int> sides;
  // The 120 frames (under 2 s) keep a shake that never rests from hanging the test. Six swings of
  // the second call's 1 s would not fit, so finishing also confirms that the short swing time was
  // kept.
  for (int i = 0; i < 120 && shake->isShake; ++i) {
    const int before = shake->Coeff;
    frames(1);
    // Only changes of side are recorded. The swing starts on side 1, so the first entry is -1, and
    // losing one degree per change takes 5 down to 0 in six entries.
    if (shake->Coeff != before) sides.push_back(shake->Coeff);
  }
  EXPECT_FALSE(shake->isShake);
  EXPECT_EQ(sides, (std::vector<int>{-1, 1, -1, 1, -1, 1})) << "5, 4, 3, 2, 1, 0 degrees";
  EXPECT_EQ(shake->tiltAngle, 0.f);
}

TEST_F(Sandbox, FootstepsFollowTheFloorUnderTheModel) {
  EXPECT_TRUE(game::DetectModelsSteps::instance) << "the start-up step attaches the probe";
  for (const auto& p : problems) EXPECT_EQ(p.find("DetectModelsSteps"), std::string::npos) << p;
  struct Case {
    const char* floorName;
    const char* material;  // "" : none
    const char* steps;
  };
  // The first four floors are told by their material. The last two have no renderer, which leaves
  // the object's name: "Wood" then gives "Cement", and a name that matches nothing gives "Grass".
  const std::vector<Case> cases = {
      {"Planks", "Engine/LoadWorld/Materials/sandbox_wood", "Wood"},
      {"Plate", "Engine/LoadWorld/Materials/sandbox_iron", "Metal"},
      {"Lawn", "Materials/grass", "Grass"},
      {"Slab", "Engine/LoadWorld/Materials/sandbox_concrete", "Cement"},
      {"Wood", "", "Cement"},
      {"Anything", "", "Grass"},
  };
  // Floors stay in the world after their case, so each one is placed 5 further along, where a
  // model stands over its own floor only.
  float x = 20;
  for (const Case& c : cases) {
    engine::GameObject* floor = world.createObject(c.floorName);
    floor->transform().setPosition({x, 30, 0});
    floor->transform().setLocalScale({2, 0.2f, 2});
    floor->addComponent<engine::BoxCollider>();
    if (*c.material) {
      auto* r = floor->addComponent<engine::MeshRenderer>();
      r->setMaterial(0, world.resources().load<engine::MaterialAsset>(c.material));
    }
    engine::GameObject* model = world.createObject("Walker");
    model->transform().setPosition({x, 30.2f, 0});
    auto* sounds = model->addComponent<game::ModelSounds>();
    EXPECT_EQ(sounds->stepSet(), "Grass") << c.floorName << ": before the first probe";
    frames(4);  // one model a frame, the player's among them
    // "Grass" is also the set before any probe, so the "Lawn" and "Anything" cases would pass
    // without one; the floor's name proves that the probe took place.
    EXPECT_EQ(sounds->_NameFloor, c.floorName);
    EXPECT_EQ(sounds->stepSet(), c.steps) << c.floorName;
    // Removed so that it does not take a turn in the next case's one-model-a-frame round.
    model->destroy();
    frames(1);
    x += 5;
  }
}

TEST_F(Sandbox, FoodAndWaterChangeWithinTheirRangeAndTheHudFollows) {
  auto* food = world.findObjectOfType<game::Food>();
  auto* water = world.findObjectOfType<game::Water>();
  struct Case {
    std::int32_t start, points, food;
  };
  // Results are held between 0 and 100: 95 + 12 = 107 becomes 100 and 10 - 30 = -20 becomes 0. The
  // extreme points still add up within 32 bits, as 100 - 2147483647 = -2147483547.
  for (const Case c : {Case{50, 12, 62}, Case{95, 12, 100}, Case{10, -30, 0}, Case{0, 2147483647, 100}, Case{100, -2147483647, 0}}) {
    Vostrel::_Food = c.start;
    EXPECT_EQ(game::changeFood(c.points), c.food);
    // Read without stepping a frame or triggering an event, so the change function has to refresh
    // the counter itself.
    EXPECT_EQ(food->_text->text, std::to_string(c.food));
    Vostrel::_Water = c.start;
    EXPECT_EQ(game::changeWater(c.points), c.food);
    EXPECT_EQ(water->_text->text, std::to_string(c.food));
  }
}

}  // namespace
