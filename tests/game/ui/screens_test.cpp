// What the screens decide: the lock rules of characters and locations, the
// difficulty, the labels of a language, the achievements list, the win
// screen's winnings and the empty ad provider.
#include <set>

#include "engine/scene/registry.h"
#include "game/core/f_func.h"
#include "game/core/load_game.h"
#include "game/core/load_save_class.h"
#include "game/core/s_player_prefs.h"
#include "game/core/setup_achivments.h"
#include "game/core/shared_statics.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/ui/achievements.h"
#include "game/ui/ads.h"
#include "game/ui/game_over_win.h"
#include "game/ui/selection.h"
#include "game/ui/translate_ui.h"
#include "menus_fixture.h"

namespace test {
namespace {

// Plays the menu screens as a player would: set the statics a screen reads, open its scene, press
// buttons by name, let time run, then check both the statics and what is shown. Screens hand state
// to each other through statics such as _GameMode, _Money and _SelectIdCharacter, so a test puts
// them in a known state first. Achievements are marked before the screen that depends on them
// opens. Where a delay matters, the clock is stopped shortly before and shortly after it.
// complete() rebuilds the achievement list and then marks the given ids, in that order, so earlier
// marks do not carry over.
void complete(std::initializer_list<int> tasks) {
  game::SetupAchivments::Initializate();
  for (int t : tasks) game::SetupAchivments::find(t)->_Completed = true;
}

// A missing object counts as inactive, so a false result alone does not tell hidden from absent.
bool active(Menus& m, const char* name) {
  engine::GameObject* o = m.find(name);
  return o && o->activeInHierarchy();
}

// ------------------------------------------------------------------ lock rules

struct LockCase {
  std::set<int> done;        ///< completed achievements
  bool liamLocked;
  // "SelectMap" once achievement 0 is completed, otherwise "Promo".
  const char* oliviaGoesTo;  ///< Play with character 0
  bool towersOpen, farmOpen;
  // Completed out of total for each location. Achievements 0 and 2 count for the first, 1 for the
  // third, and 3 and 4 are split between the second and the third.
  const char* progress[3];   ///< the three locations' texts
};

TEST_F(Menus, CharactersAndLocationsUnlockByAchievement) {
  // Achievements 0, 1 and 2 are tried alone, so each lock is tied to one id: 1 frees the second
  // character, 2 opens the towers, 0 opens the farm and the way past "Promo". 3 and 4 move only
  // the progress texts.
  const LockCase cases[] = {
      {{}, true, "Promo", false, false, {"0/2", "0/1", "0/2"}},
      {{0}, true, "SelectMap", false, true, {"1/2", "0/1", "0/2"}},
      {{1}, false, "Promo", false, false, {"0/2", "0/1", "1/2"}},
      {{2}, true, "Promo", true, false, {"1/2", "0/1", "0/2"}},
      {{3, 4}, true, "Promo", false, false, {"0/2", "1/1", "1/2"}},
      {{0, 1, 2, 3, 4}, false, "SelectMap", true, true, {"2/2", "1/1", "2/2"}},
  };
  for (const LockCase& c : cases) {
    std::string name;
    for (int d : c.done) name += std::to_string(d) + " ";
    SCOPED_TRACE("completed: " + name);
    freshStore();
    game::SetupAchivments::Initializate();
    // Same steps as complete(), written out because a std::set cannot be passed as an
    // initializer_list.
    for (int d : c.done) game::SetupAchivments::find(d)->_Completed = true;

    open("SelectCharacter");
    EXPECT_EQ(active(*this, "Lock"), c.liamLocked);
    EXPECT_EQ(game::SelectCharacterC::nextScene(0), c.oliviaGoesTo);
    press("Character1");
    // -1 means that no character is chosen; pressing a locked one has to leave it so.
    EXPECT_EQ(game::SelectCharacterC::_SelectIdCharacter, c.liamLocked ? -1 : 1);
    EXPECT_EQ(game::MySkinStatics::_PrefabPlayer == game::SelectCharacterC::kCharacter1, !c.liamLocked);

    open("SelectMap");
    auto* map = world.findObjectOfType<game::ScNeSelectMapController>();
    ASSERT_NE(map, nullptr);
    // Of each pair exactly one object is active: the location itself when open, its counterpart
    // when locked.
    EXPECT_EQ(map->Game1Vishka->activeSelf(), c.towersOpen);
    EXPECT_EQ(map->Game1Game1VishkaVopros->activeSelf(), !c.towersOpen);
    EXPECT_EQ(map->Game2Farm->activeSelf(), c.farmOpen);
    EXPECT_EQ(map->Game2FarmVopros->activeSelf(), !c.farmOpen);
    EXPECT_EQ(map->_Location0->text, c.progress[0]);
    EXPECT_EQ(map->_Location1->text, c.progress[1]);
    EXPECT_EQ(map->_Location2->text, c.progress[2]);

    // A locked location says so and stays; an open one loads (or, missing
    // from this build, is refused with a line in the log).
    problems.clear();
    press("Location1");
    frames(2);
    // The comparison works both ways: for a locked location neither the loading canvas nor the log
    // line may appear.
    EXPECT_EQ(find("LoadingCanvas") != nullptr || logged("GameHorror1"), c.towersOpen);
    // The notice has 39 letters and types one a frame, so at 64 frames a second it needs about
    // 0.61 s.
    seconds(0.7f);  // the notice types its text out
    EXPECT_EQ(showsText("Complete escapes to unlock the location"), !c.towersOpen);
  }
}

TEST_F(Menus, PlayWithoutACharacterAsksForOneAndStays) {
  open("SelectCharacter");
  EXPECT_EQ(game::SelectCharacterC::_SelectIdCharacter, -1);
  press("Play");
  engine::GameObject* notice = find("Message");
  ASSERT_NE(notice, nullptr) << "story line 9, \"Choose a character\", as a notice";
  seconds(0.5f);
  EXPECT_EQ(notice->getComponentInChildren<engine::Text>()->text, "Choose a character");
  // 3.7 s after the press the notice has passed its 3 s hold but is still in its last second, so
  // it must be found. The next half second takes it to 4.2 s.
  seconds(3.2f);
  EXPECT_EQ(world.sceneName(), "SelectCharacter");
  EXPECT_NE(find("Message"), nullptr);
  seconds(0.5f);
  EXPECT_EQ(find("Message"), nullptr) << "the notice leaves after 3 s and is gone a second later";
}

TEST_F(Menus, ASlideRequestedWhileOneRunsIsIgnored) {
  open("SelectMap");
  auto* map = world.findObjectOfType<game::ScNeSelectMapController>();
  const float x0 = map->_Panel->transform().localPosition().x;
  press("MoveRight");
  seconds(0.1f);
  // Pressed 0.1 s into the first slide. Were it queued or added, the panel would end 200 units
  // away instead of 100.
  press("MoveRight");
  seconds(0.5f);
  EXPECT_NEAR(map->_Panel->transform().localPosition().x, x0 + 100, 0.01f);
  EXPECT_FALSE(map->isMoving);
}

// ------------------------------------------------------------------ difficulty

TEST_F(Menus, TheDifficultyScreenOpensOnNormalAndSetsTheHuntersMode) {
  struct Mode {
    const char* button;
    const char* mode;
    float speed;  ///< the first maniac's speed and lives in this mode
    int lives;
  };
  for (const Mode& m : {Mode{"Easy", "easy", 2.3f, 60}, Mode{"Normal", "norm", 3.f, 100}, Mode{"Hard", "hard", 3.3f, 130}}) {
    const char* button = m.button;
    const char* mode = m.mode;
    SCOPED_TRACE(button);
    // A value none of the buttons sets, so that "norm" after opening can only come from the screen
    // itself.
    game::Vostrel::_GameMode = "ghost";
    open("GameMode");
    EXPECT_EQ(game::Vostrel::_GameMode, "norm");
    press(button);
    EXPECT_EQ(game::Vostrel::_GameMode, mode);
    // The tick sits on the chosen button.
    auto* screen = world.findObjectOfType<game::CanvasGameMode>();
    engine::GameObject* mark = std::string(mode) == "easy"   ? screen->checkEasy.get()
                               : std::string(mode) == "norm" ? screen->checkNormal.get()
                                                             : screen->checkHard.get();
    EXPECT_LT(glm::distance(screen->_checkImg->transform().position(), mark->transform().position()), 0.01f);
    press("Play");
    // The next screen has to be loaded within 2.1 s of Play.
    seconds(2.1f);
    EXPECT_EQ(world.sceneName(), "SelectCharacter");
    EXPECT_EQ(game::Vostrel::_GameMode, mode) << "the choice lasts into the next screens";

    // The hunters read the mode when they start (with the bot subsystem built).
    if (engine::registry().find("SnManiac0")) {
      engine::GameObject* o = world.createObject("Freddy");
      engine::Component* maniac = o->addComponent("SnManiac0");
      ASSERT_NE(maniac, nullptr);
      // The component takes its speed and lives from the mode when it starts, so a frame has to
      // run before they are read.
      frames(1);
      const engine::ClassInfo* info = engine::registry().find("SnManiac0");
      // Here write() hands the field's value out of the component, and get() converts it.
      const float speed = info->findField("_ValueSpeed")->write(*maniac).get<float>();
      const int lives = info->findField("_valueLifes")->write(*maniac).get<int>();
      EXPECT_FLOAT_EQ(speed, m.speed);
      EXPECT_EQ(lives, m.lives);
    }
  }
}

// ------------------------------------------------------------------ languages

TEST_F(Menus, ChoosingALanguageReloadsTheMenuWithItsLabels) {
  open("Main");
  EXPECT_TRUE(showsText("Play"));
  EXPECT_TRUE(showsText("Settings"));
  press("LanguagesVoid");
  press("Russian");
  seconds(1.1f);
  ASSERT_EQ(world.sceneName(), "Main");
  seconds(0.7f);
  EXPECT_TRUE(showsText("Играть"));
  EXPECT_TRUE(showsText("Настройки"));
  // The scene name is "Main" before and after, so the changed labels are what proves the reload.
  EXPECT_FALSE(showsText("Play"));
  EXPECT_EQ(game::Vostrel::_Language, "Russian");

  // The same language again still reloads; Back closes and changes nothing.
  press("LanguagesVoid");
  press("Back");
  frames(1);
  EXPECT_EQ(world.findObjectOfType<game::CanvasLanguages>(), nullptr);
  press("LanguagesVoid");
  press("Russian");
  // A positive result means that the scene did change within the 1.5 s.
  EXPECT_GT(secondsUntilSceneChange(1.5f), 0);
}

TEST_F(Menus, TheAchievementsListShowsTheFiveInTheLanguageWithTheirStars) {
  complete({1});
  open("Main");
  press("Achivements");
  frames(1);
  auto rows = world.findObjectsOfType<game::CanvasAchivementsItem>();
  ASSERT_EQ(rows.size(), 5u);
  // Relies on the rows coming in the order of the achievement ids: row 1 alone has its star,
  // because only id 1 was completed.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->_Complete->activeSelf(), i == 1) << i;
  EXPECT_EQ(rows[1]->_Text->text, "Escape in the minivan. Ran out of gas (Olivia / Neighbor Location)");
}

TEST_F(Menus, WeaponFamiliesAreNamedExactly) {
  open("Main");
  EXPECT_EQ(game::TranslateGameItems::_TranslateWeaponType("snipers"), "Snipers");
  EXPECT_EQ(game::TranslateGameItems::_TranslateWeaponType("pistols"), "Pistols");
  // Matching is case-sensitive, and an unknown family gives an empty name instead of the key.
  EXPECT_EQ(game::TranslateGameItems::_TranslateWeaponType("Snipers"), "");
  EXPECT_EQ(game::TranslateGameItems::_TranslateWeaponType("axes"), "");
}

// ------------------------------------------------------------------ end screens

TEST_F(Menus, TheWinScreenPaysTheGainAgainRaisesTheLevelAndShowsOkAfterFourSeconds) {
  struct Case {
    int start, now, paid, money;
  };
  // The gain is now minus start, but at least 1, and is paid on top of the current money: 620 -
  // 500 = 120 gives 740, while a gain of 0 or a loss of 200 still pays 1.
  for (const Case& c : {Case{500, 620, 120, 740}, Case{500, 500, 1, 501}, Case{500, 300, 1, 301}}) {
    SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.now));
    freshStore();
    bootProcess();
    // Set after the boot and before the scene loads, because the win screen works out its payment
    // from these values.
    game::LoadGame::_StartMoney = c.start;
    game::Vostrel::_Money = c.now;
    game::Vostrel::_LevelPlayer = 3;
    game::LoadGame::_TimeGame = 75;
    ASSERT_TRUE(world.loadSceneNow("Win"));
    seconds(2.05f);
    EXPECT_EQ(game::ControllerSceneWin::_moneyWin, c.paid);
    EXPECT_EQ(game::Vostrel::_Money, c.money);
    EXPECT_EQ(game::Vostrel::_LevelPlayer, 4);
    EXPECT_TRUE(showsText("+" + std::to_string(c.paid)));
    EXPECT_TRUE(showsText(game::FFunc::__TimeFormatter(75, false)));
    EXPECT_FALSE(active(*this, "Ok"));
    // 2.05 + 3.9 = 5.95 s after loading, so the button is still hidden. The next 0.15 s crosses 6
    // s, which is four seconds after the first two.
    seconds(3.9f);
    EXPECT_FALSE(active(*this, "Ok"));
    seconds(0.15f);
    EXPECT_TRUE(active(*this, "Ok"));
  }
}

TEST_F(Menus, TheGameOverScreenSavesThenShowsAFarewellLine) {
  bootProcess();
  game::Vostrel::_Money = 77;
  ASSERT_TRUE(world.loadSceneNow("GameOver"));
  seconds(0.9f);
  // At 0.9 s nothing is stored yet and GetInt returns its default, 0. By 1.1 s the 77 must be
  // there.
  EXPECT_EQ(game::SPlayerPrefs::GetInt("_Money", 0), 0);
  seconds(0.2f);
  EXPECT_EQ(game::SPlayerPrefs::GetInt("_Money", 0), 77) << "saved a second after the scene opened";
  seconds(1);
  auto* screen = world.findObjectOfType<game::ControllerSceneGameOver>();
  ASSERT_NE(screen, nullptr);
  // The screen may pick any of these, so the test asks only that its text is one of them.
  const std::set<std::string> lines = {"This is the end of your adventure.", "Defeat, game over.",
                                       "Journey has come to an end.", "Fate decided, loss.",
                                       "Chapter closed, goodbye."};
  EXPECT_EQ(lines.count(screen->_Text->text), 1u) << screen->_Text->text;
}

// ------------------------------------------------------------------ ads

TEST_F(Menus, TheEmptyProviderShowsNothingAndARewardRequestShowsTheNotReadyCover) {
  open("Main");
  game::ADSVostrel* ads = game::ADSVostrel::instance.get();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(ads->_ClassAD.get(), nullptr);
  ads->_ShowInter();
  frames(1);
  EXPECT_EQ(find("Load"), nullptr);
  ads->_ShowReward();
  frames(1);
  ASSERT_NE(find("RewardNO"), nullptr);
  // The cover lasts 3 s: still there just after 2.9 s, gone just after 3.1 s.
  seconds(2.9f);
  EXPECT_NE(find("RewardNO"), nullptr);
  seconds(0.2f);
  EXPECT_EQ(find("RewardNO"), nullptr);
}

TEST_F(Menus, TheDoubleCoinsRewardAddsTwiceTheWinningsAndSaves) {
  open("Main");
  game::ControllerSceneWin::_moneyWin = 120;
  game::Vostrel::_Money = 10;
  // Selects the double coins reward and has to be set before _GetReward, which is called directly
  // here without showing an ad.
  game::ADSVostrel::RewardNumber = 5;
  game::ADSVostrel::instance->_GetReward();
  frames(2);
  // 10 + 2 * 120 = 250.
  EXPECT_EQ(game::Vostrel::_Money, 250);
  // Restarts and loads again, so that the second check is about the saved amount.
  restartProcess();
  game::SetupAchivments::Initializate();
  game::LoadSaveClass::_LoadData();
  EXPECT_EQ(game::Vostrel::_Money, 250);
}

}  // namespace
}  // namespace test
