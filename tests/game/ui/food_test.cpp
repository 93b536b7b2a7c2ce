// The hunger and thirst prompts and the fruit trees and berry bushes, on
// the sandbox with its player.
#include "game/core/vostrel_translate_conts.h"
#include "game/items/fruit_sources.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"
#include "game/ui/ads.h"
#include "game/ui/food_water_want.h"
#include "game/ui/rewards.h"
#include "game/ui/ui_common.h"
#include "menus_fixture.h"

namespace test {

namespace {

// Runs the prompts and fruit in the sandbox, since the plate test needs the scene's own plate and
// its player. The log is emptied after the boot so that a test can demand that nothing was
// reported.
struct Food : Menus {
  void SetUp() override {
    Menus::SetUp();
    ASSERT_TRUE(world.loadSceneNow("Sandbox"));
    frames(48);
    ASSERT_TRUE(game::Vostrel::_FPSController);
    problems.clear();  // what the sandbox's boot reports is not the prompts'
  }

  // False for an object that is gone as well as for one switched off.
  static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  int rewardWindows() { return int(world.findObjectsOfType<game::CanvasReward>().size()); }
};

TEST_F(Food, APromptWaitsTwoSecondsForItsButtonsAndHoldsTheGame) {
  struct Case {
    const char* path;
    std::int32_t reward, text;
  };
  // Both prompts go through the same steps in one world, so the first has to clean up fully, pause
  // and instance included, before the second opens.
  for (const Case& c : {Case{"UI/CanvasFoodWant", 4, 79}, Case{"UI/CanvasWaterWant", 3, 76}}) {
    engine::GameObject* o = game::ui::instantiatePath(world, c.path);
    ASSERT_TRUE(o) << c.path;
    auto* prompt = o->getComponent<game::ui::WantPrompt>();
    ASSERT_TRUE(prompt);
    // Looked at before any frame has run: the buttons must be off from the moment the prompt is
    // created, not switched off a frame later.
    EXPECT_FALSE(shown(prompt->_ButtonClose)) << c.path << ": no button at first";
    EXPECT_FALSE(shown(prompt->_ButtonAds));
    frames(2);
    EXPECT_TRUE(game::Vostrel::_GamePause) << c.path;
    EXPECT_FALSE(input.cursorLocked());
    EXPECT_TRUE(input.cursorVisible());
    // With the two frames before, this reaches about 1.84 s, and the next wait about 2.16 s, on
    // either side of the 2 s. The game is paused all the while, so the prompt's timer must not
    // depend on the pause.
    seconds(1.8f);
    EXPECT_FALSE(shown(prompt->_ButtonClose)) << c.path << ": still none at 1.8 s";
    seconds(0.3f);
    EXPECT_TRUE(shown(prompt->_ButtonClose)) << c.path << ": both at 2 s, paused or not";
    EXPECT_TRUE(shown(prompt->_ButtonAds));

    // The video button twice: one reward window, offering this prompt's reward.
    prompt->_showAds();
    frames(1);
    // A frame has passed, so the first reward window already exists when the second press comes.
    prompt->_showAds();
    frames(1);
    EXPECT_EQ(rewardWindows(), 1) << c.path;
    EXPECT_EQ(game::ADSVostrel::RewardNumber, c.reward);
    EXPECT_EQ(game::ADSVostrel::RewardDesc, game::VostrelTranslateConts::text(c.text));
    auto* reward = world.findObjectOfType<game::CanvasReward>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->_HandedObject.get(), o) << "the reward window takes the prompt away once a video starts";
    // This build has no video: the window says so and both stay.
    reward->_ShowAD();
    frames(2);
    EXPECT_TRUE(o->activeSelf());
    reward->_Close();
    frames(2);

    prompt->_Close();
    frames(2);
    // The search by the shared base class finds either prompt, so this also shows that no prompt
    // of the other kind was left open.
    EXPECT_EQ(world.findObjectsOfType<game::ui::WantPrompt>().size(), 0u) << c.path;
    EXPECT_FALSE(game::ui::CanvasFoodWant::instance);
    EXPECT_FALSE(game::ui::CanvasWaterWant::instance);
    EXPECT_FALSE(game::Vostrel::_GamePause) << "the game goes on";
    EXPECT_TRUE(input.cursorLocked()) << "on a desktop the cursor is locked again";
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Food, OnAPhoneClosingAPromptLeavesTheCursorAlone) {
  game::Vostrel::_Device = "mobile";
  engine::GameObject* o = game::ui::instantiatePath(world, "UI/CanvasFoodWant");
  ASSERT_TRUE(o);
  frames(2);
  EXPECT_TRUE(game::ui::CanvasFoodWant::instance);
  // Unlocked by hand right before closing, so that a lock set by _Close() would show in the check
  // below.
  input.setCursorLocked(false);
  o->getComponent<game::ui::WantPrompt>()->_Close();
  frames(2);
  EXPECT_FALSE(input.cursorLocked());
  EXPECT_FALSE(game::ui::CanvasFoodWant::instance);
}

TEST_F(Food, APlateOpensItsPromptOnceWhileItIsOpen) {
  // The sandbox's hunger plate at (-9, 0, 31.5).
  game::Vostrel::_FPSController->_SetPosition({-9, 0, 31.5f});
  frames(3);
  EXPECT_EQ(world.findObjectsOfType<game::ui::CanvasFoodWant>().size(), 1u);
  // The player steps off the plate and returns to set it off again, while the first prompt is
  // still open.
  game::Vostrel::_FPSController->_SetPosition({-3, 0, 20});
  frames(3);
  game::Vostrel::_FPSController->_SetPosition({-9, 0, 31.5f});
  frames(3);
  EXPECT_EQ(world.findObjectsOfType<game::ui::CanvasFoodWant>().size(), 1u) << "not a second one over the first";
}

// Which fruit exist: half the trees bare, on the others each fruit with even
// odds; measured over many trees of one seeded run.
TEST_F(Food, HalfTheTreesAreBareAndOnTheOthersEachFruitStaysWithEvenOdds) {
  constexpr int kTrees = 400, kApples = 4;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> apples(kTrees);
  for (int t = 0; t < kTrees; ++t) {
    engine::GameObject* tree = world.createObject("Tree");
    tree->transform().setPosition({float(t % 20) * 1.5f, 0, 100 + float(t / 20) * 1.5f});  // an orchard
    // The tree stays off while its list is filled, so that the draw of its fruit, made once it is
    // switched on, sees all four apples.
    tree->setActive(false);
    auto* source = tree->addComponent<game::apple_tree>();
    for (int a = 0; a < kApples; ++a) {
      engine::GameObject* apple = world.createObject("Apple", tree);
      apple->setActive(a % 2 == 0);  // whatever the designer left on or off
      source->_apples.emplace_back(apple);
      // The test keeps its own references, which become empty when a tree removes an apple;
      // counting them later tells what was kept.
      apples[std::size_t(t)].emplace_back(apple);
    }
    tree->setActive(true);
  }
  engine::GameObject* empty = world.createObject("EmptyTree");
  empty->addComponent<game::raspberry_bush>();
  frames(2);
  int bare = 0, kept = 0, onFruitful = 0;
  for (const auto& tree : apples) {
    int left = 0;
    for (const auto& a : tree) {
      if (!a) continue;
      EXPECT_TRUE(a->activeSelf()) << "a fruit that stays is switched on";
      ++left;
    }
    if (left == 0) ++bare;
    if (left > 0) {
      kept += left;
      onFruitful += kApples;
    }
  }
  // The chance that a fruitful tree loses all four apples is 0.5^4 = 0.0625, so 0.5 + 0.5 * 0.0625
  // = 0.531 of the trees are expected bare. That is about 212 of 400, and the tolerance allows 32
  // either way.
  EXPECT_NEAR(double(bare) / kTrees, 0.5 + 0.5 * 0.0625, 0.08) << "half bare, and 1 in 16 of the rest loses all";
  // Trees that lost all their apples were counted as bare above, so this is the share kept on
  // trees with at least one left: 0.5 / 0.9375 = 0.533, or about 2.1 of 4 apples.
  EXPECT_NEAR(double(kept) / onFruitful, 0.5 / (1 - 0.0625), 0.06);
  EXPECT_TRUE(empty->activeSelf()) << "a bush with nothing on it does nothing";
}

// The trees of the template: what a tree keeps hangs where it grew, in reach
// under the crown, and stays there.
TEST_F(Food, ATreesApplesHangUnderItsCrown) {
  std::vector<game::apple_tree*> trees;
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* t = game::ui::instantiatePath(world, "Props/Food/AppleTree");
    ASSERT_TRUE(t);
    t->transform().setPosition({-40.f - float(i) * 4, 0, 60});
    trees.push_back(t->getComponent<game::apple_tree>());
    // Checked before a frame runs, while the list still holds the template's five apples and none
    // has been drawn out.
    ASSERT_EQ(trees.back()->_apples.size(), 5u);
  }
  // A second is enough for an apple that is not held in place to drop visibly below the crown.
  seconds(1);
  int kept = 0;
  for (game::apple_tree* tree : trees)
    for (const auto& a : tree->_apples) {
      if (!a) continue;
      ++kept;
      EXPECT_TRUE(a->activeInHierarchy());
      const float y = a->transform().position().y;
      EXPECT_GT(y, 1.3f) << "in the tree, not on the ground";
      EXPECT_LT(y, 1.5f) << "and within reach";
    }
  // Without this the test would pass with no apple looked at, if all the trees came out bare.
  EXPECT_GT(kept, 0);
}

}  // namespace

}  // namespace test
