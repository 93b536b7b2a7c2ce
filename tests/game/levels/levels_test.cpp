// The mansion's level machinery in a flat yard: the loaders, the intro and
// level scripts, the minivan, the exits after the hunt, the kill cutscenes
// and kill volumes, the disarming scene, the win scenes, the hiding spots.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/nav/nav_scene.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "game/bots/markers.h"
#include "game/bots/sn_maniac.h"
#include "game/core/event_manager.h"
#include "game/core/object_id.h"
#include "game/core/spawn_player.h"
#include "game/items/containers/object_to_open.h"
#include "game/levels/endings.h"
#include "game/levels/hiding.h"
#include "game/levels/intro_scripts.h"
#include "game/levels/kill_scenes.h"
#include "game/levels/level_common.h"
#include "game/levels/level_loaders.h"
#include "game/levels/level_scripts.h"
#include "game/player/appearance.h"
#include "levels_fixture.h"

namespace test {
namespace {

using game::Vostrel;
using Levels = LevelsYard;

constexpr const char* kKill0 = "_HollowLanterns/Scenes/GameHorror/Kills/Maniac0/0/Maniac0kill0";
constexpr const char* kKill1 = "_HollowLanterns/Scenes/GameHorror/Kills/Maniac1/0/Maniac1kill0";

// The loader: the level of the chosen character, 0.6 s after the scene
// started, with the quest items of an earlier run gone and the list of the
// living emptied; an unknown character gets no level.
TEST_F(Levels, TheLoaderBringsTheLevelOfTheCharacterAndClearsTheQuestItems) {
  struct Case {
    int character;
    const char* script;  // the level script expected, "" none
  };
  for (const Case& c : {Case{0, "ScNeLevel0"}, Case{1, "ScNeLevel02"}, Case{2, ""}}) {
    game::ManiacList::ListManiacs = {"Freddy"};
    load(c.character, "ShLoadGame");
    Vostrel::_BackPack.clear();
    for (const std::string& item : game::ShLoadGame::questItems()) give(item, 3);
    give("apple", 2);
    EXPECT_TRUE(game::ShLoadGame::ListManiacs.empty());
    EXPECT_EQ(inBackpack("key_blue"), 3) << "nothing is cleared before 0.5 s";
    seconds(0.45f);
    EXPECT_EQ(count("Game0"), 0);
    seconds(0.1f);
    for (const std::string& item : game::ShLoadGame::questItems()) EXPECT_EQ(inBackpack(item), 0) << item;
    EXPECT_EQ(inBackpack("apple"), 2) << "other items stay";
    seconds(0.15f);
    EXPECT_EQ(count("Game0"), c.script[0] ? 1 : 0) << "character " << c.character;
    if (c.script[0]) {
      EXPECT_FALSE(world.findAll(c.script).empty()) << c.script;
    }
  }
}

// Olivia's intro: the controls are hidden from the first frame until 18 s;
// the second camera takes over at 4 s; both lines are said.
TEST_F(Levels, OliviasIntroHidesTheControlsForEighteenSecondsAndCutsAtFour) {
  load(0, "ShLoadGame");
  seconds(0.7f);
  auto* intro = world.findObjectOfType<game::StartGameHorror0>();
  ASSERT_NE(intro, nullptr);
  EXPECT_FALSE(controlsShown());
  EXPECT_TRUE(intro->_Camera0->enabled());
  EXPECT_FALSE(intro->_Camera1->enabled());
  seconds(4.1f);
  EXPECT_FALSE(intro->_Camera0->enabled());
  EXPECT_TRUE(intro->_Camera1->enabled());
  seconds(13.5f);
  EXPECT_FALSE(controlsShown()) << "still the intro at 17.8 s";
  seconds(0.5f);
  EXPECT_TRUE(controlsShown());
  EXPECT_EQ(count("IntroRig"), 0) << "the rig and its cameras are gone";
}

// Olivia's level script: each item on one of its markers, Freddy at the hut
// 25 s later.
TEST_F(Levels, OliviasLevelPutsTheItemsOnMarkersAndFreddyComesAfter25Seconds) {
  load(0, "ShLoadGame");
  seconds(0.7f);
  for (const char* item : {"fuelCanister", "wheel", "key_blue"}) {
    engine::GameObject* o = object(item);
    ASSERT_NE(o, nullptr) << item;
    ASSERT_NE(o->transform().parent(), nullptr);
    EXPECT_EQ(o->transform().localPosition(), engine::Vec3(0)) << item << " sits on its marker";
  }
  EXPECT_EQ(object("key_blue")->transform().parent()->gameObject().name(), "Key");
  seconds(24.5f);
  EXPECT_EQ(world.findObjectOfType<game::SnManiac0>(), nullptr);
  seconds(1);
  auto* freddy = world.findObjectOfType<game::SnManiac0>();
  ASSERT_NE(freddy, nullptr);
  EXPECT_NEAR(glm::distance(freddy->transform().position(), engine::Vec3(40, 0, 40)), 0, 1.5f);
}

// Liam's level script: the spawn moves and he faces its way; at 35 s the captive takes 1000 and
// Freddy comes; Jason 90 s later. Jason speeds up only once shells were had
// and then spent.
TEST_F(Levels, LiamsLevelMovesTheSpawnKillsTheCaptiveAndJasonSpeedsUpWhenTheShellsAreSpent) {
  load(1, "ShLoadGame");
  seconds(0.7f);
  auto* spawn = world.findObjectOfType<game::SpawnPlayer>();
  EXPECT_NEAR(glm::distance(spawn->transform().position(), engine::Vec3(0, 0, 16)), 0, 0.01f);
  EXPECT_NEAR(glm::distance(player()->transform().position() * engine::Vec3(1, 0, 1), engine::Vec3(0, 0, 16)), 0, 0.3f);
  EXPECT_NEAR(player()->bodyRotationX, 180.f, 0.01f) << "facing the house, as the new spawn does";
  EXPECT_LT(player()->transform().forward().z, -0.99f);
  // One container of each list holds what the script put there.
  std::map<std::string, int> found;
  for (auto* box : world.findObjectsOfType<game::UniversalOpenObject>())
    for (const auto& e : *box->_ObjectsInObjectToOpen) found[e._Name] += e._Cols * 100 + 1;
  EXPECT_EQ(found["key_blue"], 101) << "one key in one container";
  EXPECT_EQ(found["ammo_shotguns"], 1201) << "twelve shells in one container";
  auto* captive = object("Captive")->getComponent<CaptiveStandIn>();
  seconds(34);
  EXPECT_EQ(captive->taken, 0.f);
  seconds(1);
  EXPECT_EQ(captive->taken, 1000.f);
  EXPECT_NE(world.findObjectOfType<game::SnManiac0>(), nullptr);
  auto* script = world.findObjectOfType<game::ScNeLevel02>();
  give("ammo_shotguns", 0);
  seconds(89);
  EXPECT_EQ(world.findObjectOfType<game::SnManiac1>(), nullptr);
  seconds(1.2f);
  auto* jason = world.findObjectOfType<game::SnManiac1>();
  ASSERT_NE(jason, nullptr);
  const float speed = jason->_ValueSpeed;
  frames(2);
  EXPECT_EQ(script->_StateAmmo, -1) << "never had shells";
  EXPECT_EQ(jason->_ValueSpeed, speed);
  Vostrel::_BackPack.back()->_Count = 12;
  frames(1);
  EXPECT_EQ(script->_StateAmmo, 1);
  Vostrel::_BackPack.back()->_Count = 0;
  frames(1);
  EXPECT_EQ(script->_StateAmmo, 2);
  EXPECT_EQ(jason->_ValueSpeed, 5.f);
  EXPECT_EQ(jason->_NavigationAgent->speed, 5.f);
}

// The hunt starts once: a second maniac in the volume raises nothing; the
// peaceful listeners leave, the dialog is told to stop.
TEST_F(Levels, TheHuntStartsOnceWhenAManiacFirstCrossesTheVolume) {
  load();
  int raised = 0;
  auto* counter = world.createObject("Counter")->addComponent<game::ScNeMain>();
  game::EventManager::StartListening("StartEnemyGame",
                                     game::EventManager::listen(counter, [&](const game::EventPayload&) { ++raised; }));
  engine::GameObject* prop = world.createObject("Prop");
  prop->addComponent<game::DestroyAfterStartGame>();
  volume("TriggerEnemyEnter", {0, 1, 30}, {4, 3, 2});
  engine::GameObject* body = world.createObject("Walker");
  body->setTag("BotEnemy");
  body->addComponent<engine::SphereCollider>()->radius = 0.4f;
  body->addComponent<engine::Rigidbody>()->isKinematic = true;
  for (float z : {26.f, 30.f, 34.f, 30.f}) {
    body->transform().setPosition({0, 1, z});
    frames(3);
  }
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(object("Prop"), nullptr);
}

// The minivan: one step per use with the tool in hand; the key before the
// fuel only says "Need gas" and stays; the wheel goes once the player has
// been more than 40 m away; the key on the full, wheeled van wins.
TEST_F(Levels, TheMinivanTakesFuelThenItsLostWheelThenTheKey) {
  load();
  Vostrel::_Achivments.clear();
  for (int id = 0; id < 5; ++id) {
    auto a = std::make_shared<game::Achivments>();
    a->_IDtask = id;
    Vostrel::_Achivments.push_back(a);
  }
  engine::GameObject* van = world.createObject("Van");
  van->transform().setPosition({0, 0, 5});
  engine::GameObject* wheel = world.createObject("Wheel");
  wheel->transform().setParent(&van->transform());
  auto* car = van->addComponent<game::CarHippieVan>();
  car->_Wheel = wheel;
  frames(2);
  for (const char* item : {"key_car0", "fuelCanister", "wheel"}) give(item, 1);
  auto use = [&](const char* tool) {
    hold(tool);
    car->_Action();
    frames(4);
  };
  use("key_car0");
  EXPECT_FALSE(car->_State_CarBenzin);
  EXPECT_EQ(inBackpack("key_car0"), 1) << "the key is kept";
  ASSERT_TRUE(car->_message) << "Need gas";
  use("fuelCanister");
  EXPECT_TRUE(car->_State_CarBenzin);
  EXPECT_EQ(inBackpack("fuelCanister"), 0);
  EXPECT_TRUE(car->_State_Wheel) << "the wheel is still on while the player stayed near";
  playerAt({0, 0, 46});
  EXPECT_FALSE(car->_State_Wheel);
  EXPECT_FALSE(wheel->activeSelf());
  playerAt({0, 0, 3});
  EXPECT_FALSE(car->_State_Wheel) << "lost for good";
  seconds(2.1f);  // the earlier message has gone
  use("key_car0");
  EXPECT_EQ(Vostrel::_StatePlayer, "normal") << "no wheel: no escape";
  EXPECT_EQ(inBackpack("key_car0"), 1);
  use("wheel");
  EXPECT_TRUE(car->_State_Wheel);
  EXPECT_TRUE(wheel->activeSelf());
  use("key_car0");
  EXPECT_EQ(Vostrel::_StatePlayer, "win");
  EXPECT_TRUE(game::achievementRecord(0)->_Completed);
  EXPECT_EQ(inBackpack("key_car0"), 0);
  EXPECT_FALSE(van->activeSelf());
  EXPECT_NE(object("PromoWin0Car"), nullptr);
}

// The companion's key drops at his feet when his lives reach 0; the exits
// after the hunt wait for the list of the living to empty.
TEST_F(Levels, TheCarriersKeyDropsAtHisDeathAndTheExitWaitsForTheLastEnemy) {
  load();
  engine::GameObject* noah = spawn("Bots/People/Noah", {6, 0, 6});
  auto* bot = noah->addComponent<game::Bots>();
  bot->_valueLifes = 34;
  engine::GameObject* carrier = world.createObject("KeyCarrier");
  carrier->transform().setParent(&noah->transform());
  carrier->addComponent<game::ShKeyCar0>()->_Bot = bot;
  frames(2);
  bot->_valueLifes = 0;
  for (const auto& e : bot->_ChangeLifesEvents)
    if (e) e->_ChangeLifes(0);
  frames(1);
  engine::GameObject* key = object("key_car0");
  ASSERT_NE(key, nullptr);
  EXPECT_NEAR(glm::distance(key->transform().position() * engine::Vec3(1, 0, 1), engine::Vec3(6, 0, 6)), 0, 0.01f);
  EXPECT_EQ(object("KeyCarrier"), nullptr);

  Vostrel::_Achivments.clear();
  auto a2 = std::make_shared<game::Achivments>();
  a2->_IDtask = 2;
  a2->_Completed = true;
  Vostrel::_Achivments.push_back(a2);
  Vostrel::_changeLevelUp = true;
  game::ManiacList::ListManiacs = {"Jason"};
  volume("Win0achiv2", {0, 1, -10});
  playerAt({0, 0, -10});
  EXPECT_EQ(object("PromoWin2"), nullptr) << "Jason lives";
  playerAt({0, 0, -20});
  game::ManiacList::ListManiacs.clear();
  playerAt({0, 0, -10});
  EXPECT_NE(object("PromoWin2"), nullptr);
  EXPECT_FALSE(Vostrel::_changeLevelUp) << "a repeat gives no level";
  EXPECT_EQ(Vostrel::_StatePlayer, "normal") << "this exit leaves the state";
}

// A kill: a life gone, the player at the spawn, the cutscene on the floor;
// 4 s after the blow the life-lost screen and the controls, the cutscene
// gone; with the last life the game-over scene 2 s later instead.
TEST_F(Levels, TheKillCutsceneTakesALifeAndEndsFourSecondsAfterTheBlow) {
  for (int lives : {3, 1}) {
    load();
    Vostrel::_Lifes = lives;
    playerAt({8, 0, 8});
    engine::GameObject* cut = spawn(kKill0, {8, 1.5f, 9});
    frames(2);
    EXPECT_EQ(Vostrel::_Lifes, lives - 1);
    EXPECT_EQ(Vostrel::_StatePlayer, "dead");
    EXPECT_FALSE(controlsShown());
    EXPECT_LT(glm::length(player()->transform().position() * engine::Vec3(1, 0, 1)), 0.5f) << "at the spawn";
    EXPECT_NEAR(cut->transform().position().y, 0, 0.05f) << "down on the floor";
    auto* cam = world.findObjectOfType<game::ShManiac0Camera0>();
    seconds(1.0f);
    ASSERT_TRUE(cam->_Camera);
    EXPECT_NE(cam->_Camera->getComponent<engine::Rigidbody>(), nullptr) << "the blow: the camera falls";
    EXPECT_NE(object("CanvasBlood"), nullptr);
    seconds(3.8f);
    EXPECT_EQ(object("CanvasLifeMinus"), nullptr);
    seconds(0.3f);
    if (lives > 1) {
      EXPECT_NE(object("CanvasLifeMinus"), nullptr);
      EXPECT_TRUE(controlsShown());
      EXPECT_EQ(object("Maniac0kill0"), nullptr);
    } else {
      EXPECT_EQ(object("CanvasLifeMinus"), nullptr);
      seconds(2.1f);
      EXPECT_EQ(world.sceneName(), "GameOver");
    }
  }
}

// Kill volumes: TriggerKillSh only while an enemy lives, with Jason's
// cutscene when he is first; the Always kind with none; the skull line 1 s
// after the entry; armed again 2 s after it fired.
TEST_F(Levels, KillVolumesPickTheCutsceneByTheLivingAndRearm) {
  struct Case {
    const char* kind;
    std::vector<std::string> living;
    const char* cutscene;  // "" none
  };
  const Case cases[] = {
      {"TriggerKillSh", {}, ""},
      {"TriggerKillSh", {"Freddy", "Jason"}, "Maniac0kill0"},
      {"TriggerKillSh", {"Jason", "Freddy"}, "Maniac1kill0"},
      {"TriggerKillSh", {"Wolf3"}, "Maniac0kill0"},
      {"TriggerKillShAlways", {}, "Maniac0kill0"},
  };
  for (const Case& c : cases) {
    load();
    Vostrel::_Lifes = 5;
    game::ManiacList::ListManiacs = c.living;
    engine::GameObject* v = volume(c.kind, {0, 1, 20}, {4, 3, 4});
    playerAt({0, 0, 20});
    EXPECT_EQ(count("Maniac0kill0") + count("Maniac1kill0"), c.cutscene[0] ? 1 : 0) << c.kind;
    if (!c.cutscene[0]) continue;
    EXPECT_EQ(count(c.cutscene), 1) << c.kind << " " << (c.living.empty() ? "" : c.living[0]);
    auto* trigger = v->getComponent<game::KillTrigger>();
    EXPECT_EQ(trigger->_State, 1);
    seconds(1.9f);
    EXPECT_EQ(trigger->_State, 1);
    seconds(0.2f);
    EXPECT_EQ(trigger->_State, 0) << "armed again";
  }
  (void)kKill1;
}

// The lodge trap: disarmed (gun and shells gone), state "dead" for the
// scene, then "normal" again with a second Freddy out of the hut.
TEST_F(Levels, TheLodgeTrapDisarmsThePlayerAndLetsTwoMoreFreddysOut) {
  load();
  world.createObject("Hut")->addComponent<game::ScNeSpawnEnemy0>();
  give("sawed_gun", 1);
  give("ammo_shotguns", 9);
  give("axe", 1);
  volume("TriggerDeathSnHome3", {0, 1, 10});
  playerAt({0, 0, 10});
  EXPECT_EQ(Vostrel::_StatePlayer, "dead");
  EXPECT_EQ(inBackpack("sawed_gun"), 0);
  EXPECT_EQ(inBackpack("ammo_shotguns"), 0);
  EXPECT_EQ(inBackpack("axe"), 1);
  EXPECT_EQ(world.findObjectsOfType<game::SnManiac0>().size(), 1u);
  playerAt({0, 0, 0});
  playerAt({0, 0, 10});
  seconds(4.95f);
  EXPECT_EQ(Vostrel::_StatePlayer, "normal");
  EXPECT_TRUE(controlsShown());
  EXPECT_EQ(world.findObjectsOfType<game::SnManiac0>().size(), 2u) << "the trap fires once";
  EXPECT_EQ(object("PromoHomeWeaponOut"), nullptr);
}

// The van's win scene: the boards (objects 5 and 6) fall, the controls are
// gone, and the end of the camera's animation loads the scene "Win".
TEST_F(Levels, TheVanBurstsThroughTheGateAndTheWinSceneLoads) {
  load();
  for (int id : {5, 6}) {
    engine::GameObject* board = world.createObject("Board" + std::to_string(id));
    board->transform().setPosition({0, 1.2f + 0.8f * float(id - 5), -70});
    board->addComponent<engine::BoxCollider>()->size = {6, 0.25f, 0.1f};
    board->addComponent<game::ObjectId>()->_id = id;
  }
  frames(1);
  spawn("_HollowLanterns/Scenes/GameHorror/TheEnd/Win/0/PromoWin0Car");
  frames(2);
  EXPECT_FALSE(controlsShown());
  EXPECT_FALSE(player()->_SoundListener->enabled());
  seconds(1);
  EXPECT_LT(object("Board6")->transform().position().y, 1.9f) << "falling";
  seconds(5.2f);
  EXPECT_EQ(world.sceneName(), "LevelsYard");
  seconds(0.6f);
  EXPECT_EQ(world.sceneName(), "Win");
}

// Every win staging runs alone on screen: from its first frames the controls
// and the HUD canvas are off, the player's ears are shut and the dark veil
// fades in over the staging's own view.
TEST_F(Levels, AWinStagingLeavesNothingOfThePlayOnScreen) {
  for (const char* staging : {"_HollowLanterns/Scenes/GameHorror/TheEnd/Win/0/PromoWin0Car",
                              "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/1/PromoWin",
                              "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/2/PromoWin2",
                              "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/3/PromoWin3Police",
                              "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/4/PromoWin4"}) {
    load();
    engine::GameObject* hud = Vostrel::_Canvas.get();
    ASSERT_NE(hud, nullptr);
    seconds(2.1f);  // the veil of the scene boot has faded and gone
    EXPECT_TRUE(hud->activeInHierarchy());
    EXPECT_EQ(count("CanvasFxBlackWhite"), 0);
    spawn(staging);
    frames(2);
    EXPECT_FALSE(controlsShown()) << staging;
    EXPECT_FALSE(hud->activeInHierarchy()) << staging;
    EXPECT_FALSE(player()->_SoundListener->enabled()) << staging;
    EXPECT_EQ(count("CanvasFxBlackWhite"), 1) << staging;
  }
}

// Liam's escape: his figure walks off down the road, and each step of its
// walk is heard where he is.
TEST_F(Levels, LiamWalksOffDownTheRoadOnAudibleSteps) {
  load();
  spawn("_HollowLanterns/Scenes/GameHorror/TheEnd/Win/2/PromoWin2");
  std::set<const engine::GameObject*> steps;
  for (int f = 0; f < 128; ++f) {
    frames(1);
    for (const auto& o : world.objects())
      if (o->name().rfind("step", 0) == 0 && o->transform().position().z < -70) steps.insert(o.get());
  }
  EXPECT_GE(steps.size(), 2u) << "a step a stride, on the road";
}

// A staging shows the player by a figure of its own: none of its cameras
// draws the player's own body, which stands where the staging was started
// (in the lodge's doorway, on the road, in the kill's line of sight). Each
// clears to the colour of the player's view, so the cut flashes no other sky.
TEST_F(Levels, StagedCamerasLeaveOutThePlayersOwnBodyAndClearToTheViewsSky) {
  load();
  engine::GameObject* body = player()->_Model.get();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(player()->_cameraMain.get(), nullptr);
  const engine::Color sky = player()->_cameraMain->backgroundColor;
  std::set<int> layers;
  for (auto* r : body->getComponentsInChildren<engine::MeshRenderer>(true)) layers.insert(r->gameObject().layer());
  ASSERT_FALSE(layers.empty());
  for (const char* staging : {"_HollowLanterns/Levels/0/Achiv2/PromoHomeWeaponOut/PromoHomeWeaponOut",
                              "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/2/PromoWin2",
                              "_HollowLanterns/Scenes/GameHorror/TheEnd/Win/0/PromoWin0Car", kKill0, kKill1}) {
    engine::GameObject* o = spawn(staging);
    ASSERT_NE(o, nullptr) << staging;
    auto cameras = o->getComponentsInChildren<engine::Camera>(true);
    EXPECT_FALSE(cameras.empty()) << staging;
    for (auto* cam : cameras) {
      for (int layer : layers) EXPECT_FALSE(cam->cullingMask.has(layer)) << staging << " draws layer " << layer;
      EXPECT_EQ(cam->clearFlags, engine::render::ClearMode::Color) << staging;
      EXPECT_TRUE(cam->backgroundColor == sky) << staging << " clears to (" << cam->backgroundColor.r << ", "
                                               << cam->backgroundColor.g << ", " << cam->backgroundColor.b << ")";
    }
  }
}

// While a staging's picture is on screen, the body its cameras leave out
// casts no shadow either; with the player's view the shadow comes back, in
// the mode a weapon view asked for meanwhile.
struct LevelsDrawn : LevelsYard {
  void SetUp() override {
    drawn = true;
    LevelsYard::SetUp();
  }
};

TEST_F(LevelsDrawn, TheHiddenBodyCastsNoShadowWhileAStagingIsShown) {
  using engine::render::ShadowMode;
  load();
  engine::GameObject* body = player()->_Model.get();
  ASSERT_NE(body, nullptr);
  auto modes = [body] {
    std::set<ShadowMode> out;
    for (auto* r : body->getComponentsInChildren<engine::MeshRenderer>(true)) out.insert(r->shadowCastingMode);
    return out;
  };
  frames(1);
  EXPECT_EQ(modes(), std::set<ShadowMode>{ShadowMode::On});
  engine::GameObject* kill = spawn(kKill0, engine::Vec3(0, 0, 20));
  ASSERT_NE(kill, nullptr);
  frames(1);
  EXPECT_EQ(modes(), std::set<ShadowMode>{ShadowMode::Off}) << "the kill's camera is on screen";
  game::MySkin::_ShadowsOnly();
  EXPECT_EQ(modes(), std::set<ShadowMode>{ShadowMode::Off});
  kill->destroy();
  frames(2);
  EXPECT_EQ(modes(), std::set<ShadowMode>{ShadowMode::ShadowsOnly}) << "the player's view again";
}

// Hiding: the state "hide" and the window with the spot's camera; coming
// out brings the state and the controls back. An open window or a dead
// player blocks it.
TEST_F(Levels, AHidingSpotHidesThePlayerUntilTheyComeOut) {
  load();
  engine::GameObject* spot = world.createObject("Wardrobe");
  engine::GameObject* cam = world.createObject("SpotCamera");
  cam->transform().setParent(&spot->transform());
  cam->addComponent<engine::Camera>();
  auto* hide = spot->addComponent<game::HideTo>();
  hide->_Camera = cam;
  frames(2);
  EXPECT_FALSE(cam->activeSelf());
  Vostrel::_StatePlayer = "dead";
  hide->_Action();
  frames(8);
  EXPECT_EQ(game::CanvasHide::instance.get(), nullptr) << "not while dead";
  Vostrel::_StatePlayer = "normal";
  hide->_Action();
  frames(8);
  ASSERT_NE(game::CanvasHide::instance.get(), nullptr);
  EXPECT_EQ(Vostrel::_StatePlayer, "hide");
  EXPECT_FALSE(controlsShown());
  EXPECT_TRUE(cam->activeSelf());
  EXPECT_THAT(Vostrel::_openedWindows, ::testing::SizeIs(1));
  hide->_Action();
  frames(8);
  EXPECT_EQ(world.findObjectsOfType<game::CanvasHide>().size(), 1u) << "one window";
  game::CanvasHide::instance->_ShowMe();
  frames(2);
  EXPECT_EQ(Vostrel::_StatePlayer, "normal");
  EXPECT_TRUE(controlsShown());
  EXPECT_FALSE(cam->activeSelf());
  EXPECT_TRUE(Vostrel::_openedWindows.empty());
}

}  // namespace
}  // namespace test
