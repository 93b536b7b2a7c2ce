// Start-up of the global state and the scene boot.
#include <gmock/gmock.h>

#include "core_fixture.h"
#include "engine/platform/input.h"
#include "game/core/event_manager.h"
#include "game/core/load_game.h"
#include "game/core/load_save_class.h"
#include "game/core/object_id.h"
#include "game/core/prefab_s.h"
#include "game/core/s_player_prefs.h"
#include "game/core/shared_statics.h"
#include "game/core/start_values.h"
#include "game/core/state_dump.h"
#include "game/core/translate.h"
#include "game/core/ui_service.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"

using ::testing::ElementsAre;
using game::Vostrel;

namespace {

// Returns class names in attachment order, taken from each component's runtime type, so the result
// includes the Vostrel that attached the others. Matched with ElementsAre, it checks order and
// count together: a missing, extra or moved service fails.
std::vector<std::string> componentClasses(const engine::GameObject& o) {
  std::vector<std::string> names;
  for (const auto& c : o.components()) names.push_back(c->type()->name);
  return names;
}

using StartUp = test::Core;

// startUp is called directly, before a frame has run, so everything up to the flag check is the
// work of that one call. Only SetupTrader and DetectModelsSteps leave an _Initialization entry in
// the call log, in the order they were attached.
TEST_F(StartUp, AttachesTheServicesInOrderOncePerObject) {
  engine::GameObject* o = world.createObject("Services");
  auto* v = o->addComponent<Vostrel>();
  v->startUp();
  EXPECT_THAT(componentClasses(*o), ElementsAre("Vostrel", "EventManager", "Translate", "VostrelTranslateConts",
                                                "PrefabS", "SetupTrader", "DetectModelsSteps"));
  EXPECT_THAT(test::callLog(), ElementsAre("SetupTrader._Initialization", "DetectModelsSteps._Initialization"));
  EXPECT_EQ(game::EventManager::instance.get(), o->getComponent<game::EventManager>());
  EXPECT_EQ(game::PrefabS::instance.get(), o->getComponent<game::PrefabS>());
  // The sizes are one more than the highest slot: story texts use 0 to 200 and interface texts 0
  // to 300.
  EXPECT_EQ(game::Translate::_Translate.size(), 201u);
  EXPECT_EQ(game::VostrelTranslateConts::_Translate.size(), 301u);
  EXPECT_TRUE(Vostrel::initialization);

  // A second step on the same object (the engine's first frame after a
  // direct call) only clears the scene-change flag.
  Vostrel::_ChangingScene = true;
  // This step would expose a second start-up: the object would then hold more than seven
  // components, or the call log more than its two entries.
  world.step(0.016f);
  EXPECT_FALSE(Vostrel::_ChangingScene);
  EXPECT_EQ(o->components().size(), 7u);
  EXPECT_EQ(test::callLog().size(), 2u);
}

// Services belong to an object, game state to the process. The second startUp attaches a full set
// of seven and moves the instance pointers to it, but the static state was set up by the first
// call and must survive. Without that, each new scene would wipe the player's progress.
TEST_F(StartUp, ANewObjectAttachesNewServicesAndRebuildsNothingElse) {
  world.createObject("First")->addComponent<Vostrel>()->startUp();
  // The backpack entry and the completed flag exist only in memory, so a rebuild of either list
  // would lose them and show up in the checks below.
  Vostrel::_BackPack.push_back(std::make_shared<game::BackPacks>(game::BackPacks{"apple", 2}));
  Vostrel::_Achivments[1]->_Completed = true;
  game::SPlayerPrefs::SetInt("_Money", 50);  // a later store value must not be read again

  engine::GameObject* second = world.createObject("Second");
  second->addComponent<Vostrel>()->startUp();
  EXPECT_EQ(second->components().size(), 7u);
  EXPECT_EQ(game::EventManager::instance.get(), second->getComponent<game::EventManager>());
  // Zero is the value left by the first start-up; 50 here would mean that the store had been read
  // a second time.
  EXPECT_EQ(Vostrel::_Money, 0);
  ASSERT_EQ(Vostrel::_BackPack.size(), 1u);
  EXPECT_EQ(Vostrel::_BackPack[0]->_NameItem, "apple");
  EXPECT_TRUE(Vostrel::_Achivments[1]->_Completed);
}

// A stored record reads number:stars:completed:count and ends with a semicolon. The string holds
// number 4 twice, number 7, which has no achievement, and number 0 with progress but not
// completed. The list is built with its five fixed entries, and the records only change entries
// that exist, so 7 adds nothing.
TEST_F(StartUp, AlwaysFiveAchievementsWhateverTheStoreHolds) {
  game::SPlayerPrefs::SetString("_Achivments", "4:2:True:1;7:1:True:1;0:0:false:3;4:1:TRUE:9;");
  world.createObject("Services")->addComponent<Vostrel>()->startUp();
  ASSERT_EQ(Vostrel::_Achivments.size(), 5u);
  // The text numbers and the maximum count have no field in a stored record, so they have to come
  // from the fixed entries, whatever was saved.
  const int lines[] = {14, 22, 31, 38, 45};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Vostrel::_Achivments[size_t(i)]->_IDtask, i);
    EXPECT_EQ(Vostrel::_Achivments[size_t(i)]->_IDtranslate, lines[i]);
    EXPECT_EQ(Vostrel::_Achivments[size_t(i)]->_CountMax, 1);
  }
  // The later record of the same number wins, as the records apply in order.
  EXPECT_TRUE(Vostrel::_Achivments[4]->_Completed);
  // Number 4 first receives 2 stars and count 1, then the last record replaces them with 1 star
  // and count 9. Nothing is added up or kept at the higher value.
  EXPECT_EQ(Vostrel::_Achivments[4]->_Stars, 1);
  EXPECT_EQ(Vostrel::_Achivments[4]->_Count, 9);
  EXPECT_FALSE(Vostrel::_Achivments[0]->_Completed);
  // A record that is not completed still restores its count, here 3 for number 0.
  EXPECT_EQ(Vostrel::_Achivments[0]->_Count, 3);
}

// The static passes itself to startValue in its own initialiser, which ties the value 5 to that
// variable. restoreStartValues can then write 5 back without knowing who owns the variable.
TEST_F(StartUp, AStaticComesBackToTheStartValueOfItsDefinitionOnly) {
  static int probe = game::startValue(probe, 5);
  // Play code that wrongly names a start value is refused and said, and the
  // definition's value stays the one a reset restores.
  probe = game::startValue(probe, 9);
  EXPECT_TRUE(logged("start value twice"));
  // 1 differs from both the defined value 5 and the refused 9, so the check after the reset tells
  // which one was restored, or whether nothing was.
  probe = 1;
  game::restoreStartValues();
  EXPECT_EQ(probe, 5);
}

// Stands in for the interface module: records what it was asked to show.
class RecordingUi : public game::UiService {
 public:
  // Keeps a reference to the world, in which the popups are created, so the world must outlive
  // this object.
  explicit RecordingUi(engine::World& w) : world_(w) {}
  std::vector<std::string> calls;
  engine::GameObject* message(const std::string& text, float seconds, const std::string& icon) override {
    // The cast drops the fraction, so 2 seconds is recorded as "2" and not as the "2.000000" that
    // std::to_string gives for a float.
    calls.push_back("message " + text + " " + std::to_string(int(seconds)) + " " + icon);
    return world_.createObject("Message");
  }
  // Gives no object back, so the test can look only at the recorded call for this popup.
  engine::GameObject* messageGiftReward(const std::string& text, const std::string&) override {
    calls.push_back("gift " + text);
    return nullptr;
  }
  // The two dialog calls record only side and text; their duration is ignored and therefore not
  // covered by the test.
  void messageDialogLeft(const std::string& text, float) override { calls.push_back("left " + text); }
  void messageDialogRight(const std::string& text, float) override { calls.push_back("right " + text); }
  engine::GameObject* createLoading() override {
    calls.push_back("loading");
    return world_.createObject("Loading");
  }

 private:
  engine::World& world_;
};

TEST_F(StartUp, PopupsGoToTheProvidedInterfaceAndWithoutOneOnlyLog) {
  // No service has been provided yet. The calls must still be harmless: they return null and log a
  // line that names the method, so callers have to expect a null popup.
  EXPECT_EQ(Vostrel::_Message("Hello", 2, ""), nullptr);
  EXPECT_EQ(Vostrel::_CreateLoading(), nullptr);
  EXPECT_TRUE(logged("_Message: no interface in this build"));
  EXPECT_TRUE(logged("_CreateLoading: no interface in this build"));

  RecordingUi ui(world);
  // The service is passed as a plain pointer to a local object, so it has to be withdrawn with
  // nullptr before ui goes out of scope, as is done after the last popup.
  game::provideUiService(&ui);
  engine::GameObject* popup = Vostrel::_Message("Hello", 2, "Textures/UI/coin");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->name(), "Message");
  Vostrel::_MessageGiftReward("Gift", "");
  Vostrel::_MessageDialogLeft("Left", 1);
  Vostrel::_MessageDialogRight("Right", 1);
  ASSERT_NE(Vostrel::_CreateLoading(), nullptr);
  game::provideUiService(nullptr);
  // One ordered list covers all five calls, so it also shows that each static helper reached its
  // own method with the arguments in the right places.
  EXPECT_THAT(ui.calls, ElementsAre("message Hello 2 Textures/UI/coin", "gift Gift", "left Left", "right Right", "loading"));
  EXPECT_EQ(Vostrel::_Message("Again", 2, ""), nullptr) << "the stand-in is back";
}

// Adds an input service to the core fixture, because the scene tests watch the cursor lock and
// visibility. The input state is a member, so it lives as long as the test that uses it.
struct SceneBoot : test::Core {
  engine::InputState input;
  void SetUp() override {
    // The base set-up comes first, and only then is the input registered with the world.
    test::Core::SetUp();
    world.setService(&input);
  }
};

TEST_F(SceneBoot, ResetsThePerSceneStateAndKeepsTheRest) {
  // loadSceneNow puts the scene in place at once, but the start-up flag is checked only after a
  // step, since the boot does its work in its first frame.
  ASSERT_TRUE(world.loadSceneNow("CoreBoot"));
  world.step(0.016f);
  ASSERT_TRUE(Vostrel::initialization);

  // From here each value is moved away from what a fresh scene has. Money, food and the backpack
  // must come through the change; maximum life, player state, pause, windows, dialog flag and
  // numbered objects must go back.
  Vostrel::_Money = 30;
  Vostrel::_Food = 40;
  Vostrel::_LifesFull = 10;
  Vostrel::_StatePlayer = "dead";
  Vostrel::_GamePause = true;
  Vostrel::_changeLevelUp = false;
  Vostrel::_openedWindows.push_back(world.createObject("Window"));
  Vostrel::_BackPack.push_back(std::make_shared<game::BackPacks>(game::BackPacks{"axe", 1}));
  game::DialogsStatics::_isShowDialog = true;
  game::ObjectId::_ObjectIdDict[5] = world.createObject("Numbered");
  input.setCursorLocked(true);
  input.setCursorVisible(false);

  // Unlike loadSceneNow, loadScene only requests the change, hence two steps: one to retire the
  // old scene and one for the new boot.
  ASSERT_TRUE(world.loadScene("CoreBoot"));
  world.step(0.016f);  // the old scene goes at the end of this frame
  // The cursor is checked between the two steps, so it has to be free already when the old scene
  // has gone, before the new boot has had a frame.
  EXPECT_FALSE(input.cursorLocked());
  EXPECT_TRUE(input.cursorVisible());
  world.step(0.016f);  // the new boot's first frame

  EXPECT_EQ(Vostrel::_LifesFull, 100);
  EXPECT_EQ(Vostrel::_StatePlayer, "normal");
  EXPECT_FALSE(Vostrel::_GamePause);
  EXPECT_TRUE(Vostrel::_openedWindows.empty());
  EXPECT_TRUE(Vostrel::_changeLevelUp);
  EXPECT_FALSE(game::DialogsStatics::_isShowDialog);
  EXPECT_TRUE(game::ObjectId::_ObjectIdDict.empty());
  // The boot copies the money carried over into _StartMoney, so 30 is both the scene's starting
  // amount and the unchanged balance.
  EXPECT_EQ(game::LoadGame::_StartMoney, 30);
  EXPECT_EQ(Vostrel::_Money, 30);
  EXPECT_EQ(Vostrel::_Food, 40);
  EXPECT_EQ(Vostrel::_BackPack.size(), 1u);
}

TEST_F(SceneBoot, CreatesTheFourBootTemplatesInOrder) {
  ASSERT_TRUE(world.loadSceneNow("CoreBoot"));
  world.step(0.016f);
  std::vector<std::string> roots;
  // The world lists children together with roots. Skipping objects that have a parent leaves the
  // scene's own Boot object, followed by the templates in creation order.
  for (const auto& o : world.objects())
    if (!o->transform().parent()) roots.push_back(o->name());
  EXPECT_THAT(roots, ElementsAre("Boot", "CanvasControll", "CanvasMain", "MyPlayer", "CanvasFxBlackWhite"));
  ASSERT_TRUE(Vostrel::_Canvas);
  EXPECT_EQ(Vostrel::_Canvas->name(), "CanvasMain");
}

TEST_F(SceneBoot, TheSceneTimerStopsWhilePaused) {
  ASSERT_TRUE(world.loadSceneNow("CoreBoot"));
  world.step(0.25f);  // first frame: the boot resets the timer, then the frame step adds
  // The timer is sampled after the first frame, so the checks compare differences and do not
  // depend on what that frame added.
  const float start = game::LoadGame::_TimeGame;
  world.step(0.25f);
  EXPECT_FLOAT_EQ(game::LoadGame::_TimeGame - start, 0.25f);
  // Two paused frames of 0.25 would bring the difference to 0.75 if the pause were ignored; it has
  // to stay at 0.25.
  Vostrel::_GamePause = true;
  world.step(0.25f);
  world.step(0.25f);
  EXPECT_FLOAT_EQ(game::LoadGame::_TimeGame - start, 0.25f);
}

TEST_F(SceneBoot, TheNextSceneHasAFreshBusAndCacheAndNoBots) {
  ASSERT_TRUE(world.loadSceneNow("CoreBoot"));
  world.step(0.016f);
  int calls = 0;
  auto* owner = world.createObject("Listener")->addComponent<engine::Behaviour>();
  // The handler is bound to a component of the old scene and captures calls by reference. It gives
  // the bus an entry that must not reach the next scene.
  game::EventManager::StartListening("changeMoney", game::EventManager::listen(owner, [&](auto&) { ++calls; }));
  game::PrefabS::instance->_Load("Sounds/Blip");
  // An empty entry is enough here, as the test looks only at whether the list is cleared.
  Vostrel::_BotsOnScene.emplace_back();

  ASSERT_TRUE(world.loadScene("CoreBoot"));
  world.step(0.016f);
  // After the first step the old services are gone and the new boot has not run, so both instance
  // pointers are null. Code that runs between scenes must allow for that.
  EXPECT_FALSE(game::EventManager::instance);
  EXPECT_FALSE(game::PrefabS::instance);
  EXPECT_TRUE(Vostrel::_BotsOnScene.empty());
  world.step(0.016f);
  ASSERT_TRUE(game::EventManager::instance);
  EXPECT_TRUE(game::EventManager::instance->typedEventDictionary.empty());
  EXPECT_TRUE(game::PrefabS::instance->_poolObjects.empty());
  // Triggering on the new bus confirms by behaviour what the empty dictionary shows: the old
  // handler is no longer called.
  game::EventManager::TriggerEvent("changeMoney");
  EXPECT_EQ(calls, 0);
}

TEST_F(SceneBoot, TheStateDumpNamesEveryStaticField) {
  ASSERT_TRUE(world.loadSceneNow("CoreBoot"));
  world.step(0.016f);
  // A player and a bot are created so that the dump has live references to write; otherwise those
  // entries could only be null or empty.
  auto* player = world.createObject("Player")->addComponent<game::FPSController>();
  Vostrel::_FPSController = player;
  Vostrel::_BotsOnScene.emplace_back(world.createObject("Wolf")->addComponent<game::Bots>());
  const nlohmann::json d = engine::buildDump(world);
  const nlohmann::json& s = d["state"];
  // Each key is checked on its own and printed on failure, so a static field left out of the dump
  // is reported by name.
  for (const char* key :
       {"initialization", "_Canvas", "_GameMode", "_GamePause", "_AutoShoot", "_FPSController", "_Achivments",
        "_BackPack", "_Pets", "_SkinDictionary", "_HatDictionary", "_BotsOnScene", "_weaponsUpgrade",
        "_openedWindows", "_LevelPlayer", "_NamePlayer", "_Volume", "_changeLevelUp", "_Money", "_Lifes",
        "_LifesFull", "_Food", "_Water", "_StatePlayer", "_Setup_FPS_show", "_Setup_Sensitivity", "_Language",
        "_ChangingScene", "_ClickUiTime", "_Device"})
    EXPECT_TRUE(s.contains(key)) << key;
  // References to objects are written as the object's name, with the class as well for a
  // component, which keeps the dump readable and free of pointers.
  EXPECT_EQ(s["_Canvas"]["object"], "CanvasMain");
  EXPECT_EQ(s["_FPSController"]["object"], "Player");
  EXPECT_EQ(s["_FPSController"]["class"], "FPSController");
  EXPECT_EQ(s["_BotsOnScene"][0]["object"], "Wolf");
  EXPECT_EQ(s["_Achivments"][2]["_IDtranslate"], 31);
  EXPECT_EQ(s["_SkinDictionary"][0]["_PrefabMaterialPath"], "Skins/Players/0");
  EXPECT_EQ(s["MySkin"]["_PrefabPlayer"], "Skins/Players/0");
  EXPECT_EQ(s["MySkin"]["_PrefabPlayerHat"], "");
  EXPECT_EQ(s["Translate"]["_Language"], "English");
  EXPECT_EQ(s["VostrelTranslateConts"]["_Language"], "English");
  EXPECT_EQ(s["story"].size(), 201u);
  EXPECT_EQ(s["ui"].size(), 301u);
  EXPECT_EQ(s["ui"][115], "Player Name");

  // The static still refers to the player when its object is destroyed. After the step that
  // removes it, the dump must write null and not follow a dead component.
  player->gameObject().destroy();
  world.step(0.016f);
  EXPECT_TRUE(engine::buildDump(world)["state"]["_FPSController"].is_null());
}

}  // namespace
