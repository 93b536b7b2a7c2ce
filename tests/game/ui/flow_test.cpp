// The scene chain: every transition of the menus with its wait, as a table,
// and the unknown-scene rule.
#include <functional>

#include "game/core/s_player_prefs.h"
#include "game/core/setup_achivments.h"
#include "game/ui/achievements.h"
#include "game/ui/policy.h"
#include "menus_fixture.h"

namespace test {
namespace {

// One row of the table: the test prepares the progress, loads `from`, acts on it and expects `to`
// after `wait` seconds. Without `before` there is nothing to prepare; without `act` the screen has
// to move on by itself.
struct Transition {
  const char* from;
  const char* action;
  std::function<void(Menus&)> before;  ///< progress to set up before `from` opens
  std::function<void(Menus&)> act;     ///< presses on the open screen
  const char* to;
  // Counted from the end of `act`, or from the load when there is none.
  float wait;
};

// press() runs a frame after each widget, so a window opened by one name, such as the language
// list, is there for the next name.
void pressAll(Menus& m, std::initializer_list<const char*> names) {
  for (const char* n : names) m.press(n);
}

// Has to run after the store is renewed and before the scene loads, so that the character screen
// opens with the achievement already done. Initializate() comes first so that find() has a list to
// search.
void completeAchievement(int task) {
  game::SetupAchivments::Initializate();
  game::SetupAchivments::find(task)->_Completed = true;
}

// Built on the first call and kept, so the references the test holds stay valid. The Win row adds
// 4.1 s to the test's own 2.2 s, so its button is pressed about 6.3 s after the load.
const std::vector<Transition>& transitions() {
  static const std::vector<Transition> table = {
      {"Policy", "I agree", nullptr, [](Menus& m) { pressAll(m, {"Agree"}); }, "Main", 1.36f},
      {"Policy", "accepted before", [](Menus&) { game::SPlayerPrefs::SetInt("_Policy", 0); }, nullptr, "Main", 1.36f},
      {"Main", "Play", nullptr, [](Menus& m) { pressAll(m, {"Play"}); }, "GameMode", 1.46f},
      {"Main", "privacy button", nullptr, [](Menus& m) { pressAll(m, {"Policy"}); }, "Policy", 1.46f},
      {"Main", "a language", nullptr, [](Menus& m) { pressAll(m, {"LanguagesVoid", "German"}); }, "Main", 1.f},
      {"Main", "settings' main menu", nullptr, [](Menus& m) { pressAll(m, {"Settings", "MainMenu"}); }, "Main", 2.f},
      {"GameMode", "Play", nullptr, [](Menus& m) { pressAll(m, {"Play"}); }, "SelectCharacter", 2.f},
      {"GameMode", "Escape (main menu)", nullptr, [](Menus& m) { pressAll(m, {"Back"}); }, "Main", 2.f},
      {"SelectCharacter", "Olivia, first game", nullptr, [](Menus& m) { pressAll(m, {"Character0", "Play"}); },
       "Promo", 2.f},
      {"SelectCharacter", "Olivia after the minivan", [](Menus&) { completeAchievement(0); },
       [](Menus& m) { pressAll(m, {"Character0", "Play"}); }, "SelectMap", 2.f},
      {"SelectCharacter", "Liam once unlocked", [](Menus&) { completeAchievement(1); },
       [](Menus& m) { pressAll(m, {"Character1", "Play"}); }, "SelectMap", 2.f},
      {"Promo", "skip", nullptr, [](Menus& m) { pressAll(m, {"Skip"}); }, "SelectMap", 1.46f},
      {"Promo", "to its end", nullptr, nullptr, "SelectMap", 40 + 1.46f},
      {"SelectMap", "main menu", nullptr, [](Menus& m) { pressAll(m, {"MainMenu"}); }, "Main", 2.f},
      {"GameOver", "exit", nullptr, [](Menus& m) { pressAll(m, {"Exit"}); }, "Main", 2.f},
      {"Win", "OK", nullptr, [](Menus& m) { m.seconds(4.1f); pressAll(m, {"Ok"}); }, "Main", 2.f},
  };
  return table;
}

TEST_F(Menus, EveryTransitionPutsUpTheLoadingScreenWaitsAndLoads) {
  for (const Transition& t : transitions()) {
    SCOPED_TRACE(std::string(t.from) + " --" + t.action + "--> " + t.to);
    // A new store for each row keeps progress from leaking: the same press on Olivia leads to
    // Promo on a first game but to SelectMap once the minivan is done.
    freshStore();
    if (t.before) t.before(*this);
    ASSERT_TRUE(world.loadSceneNow(t.from));
    // Each screen is up after its own boot wait (the main menu's is the
    // longest, 5 s); the transitions that start by themselves start at once.
    if (t.act) {
      seconds(std::string(t.from) == "Main" ? 5.2f : std::string(t.from) == "GameOver" || std::string(t.from) == "Win" ? 2.2f : 0.1f);
      t.act(*this);
    }
    bool loading = false;
    // The limit is a second beyond the expected wait. A transition that does not come returns -1,
    // which fails the comparison below instead of hanging.
    const float waited = secondsUntilSceneChange(t.wait + 1, &loading);
    EXPECT_EQ(world.sceneName(), t.to);
    EXPECT_TRUE(loading) << "no loading screen before the load";
    EXPECT_NEAR(waited, t.wait, 3 * kFrame);
    frames(1);
    EXPECT_EQ(find("LoadingCanvas"), nullptr) << "the loading screen goes with the old scene";
  }
}

TEST_F(Menus, AcceptingThePolicyIsRememberedAndWithdrawingItShowsTheNoticeAgain) {
  open("Policy");
  EXPECT_TRUE(showsText("I Agree"));
  press("Agree");
  // The default passed here and in the later check differs from the expected value, so a key that
  // was not written fails the test: 0 means accepted, -1 withdrawn.
  EXPECT_EQ(game::SPlayerPrefs::GetInt("_Policy", -1), 0);
  seconds(1.5f);
  ASSERT_EQ(world.sceneName(), "Main");

  restartProcess();
  open("Policy");
  seconds(1.5f);
  ASSERT_EQ(world.sceneName(), "Main") << "the notice forwards on its own once accepted";
  // Main opened about 0.25 s ago, so this looks at roughly 0.95 s: past the 0.6 s of a later
  // visit, well before the 5 s of a first one. The next wait goes on to about 5.5 s.
  seconds(0.7f);
  EXPECT_FALSE(showsText("Play")) << "the first visit of a process holds the menu back 5 s";
  seconds(4.6f);
  press("Policy");
  EXPECT_EQ(game::SPlayerPrefs::GetInt("_Policy", 0), -1);
  seconds(1.6f);
  ASSERT_EQ(world.sceneName(), "Policy");
  // Longer than the 1.36 s after which an accepted notice forwards.
  seconds(2);
  EXPECT_EQ(world.sceneName(), "Policy") << "withdrawn: the notice waits for the player";
}

TEST_F(Menus, ALaterVisitOfTheMainMenuShowsItAfterSixTenths) {
  open("Main");
  press("Play");
  seconds(1.6f);
  ASSERT_EQ(world.sceneName(), "GameMode");
  press("Back");
  // Stops on the frame that changes the scene, so the waits below count from the menu's start. In
  // whole frames they look at about 0.56 s and 0.67 s, on either side of 0.6 s.
  secondsUntilSceneChange(2.5f);
  ASSERT_EQ(world.sceneName(), "Main");
  seconds(0.55f);
  EXPECT_FALSE(showsText("Play"));
  seconds(0.1f);
  EXPECT_TRUE(showsText("Play"));
}

TEST_F(Menus, TheMansionCardLoadsTheMansion) {
  open("SelectMap");
  press("Location0");
  seconds(2.5f);
  EXPECT_EQ(world.sceneName(), "Lobby");
  EXPECT_FALSE(logged("no scene \"Lobby\""));
}

TEST_F(Menus, TheAchievementsWindowOpensOnceAndClosesAgain) {
  open("Main");
  press("Achivements");
  press("Achivements");
  EXPECT_EQ(world.findObjectsOfType<game::CanvasAchivements>().size(), 1u);
  press("Close");
  frames(1);
  EXPECT_TRUE(world.findObjectsOfType<game::CanvasAchivements>().empty());
  // Opening it again shows that closing also lifts the block on a second window.
  press("Achivements");
  EXPECT_EQ(world.findObjectsOfType<game::CanvasAchivements>().size(), 1u);
}

}  // namespace
}  // namespace test
