// The skins and hats shops, the player's appearance, and the reward windows
// around the money chest and the rating request.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "game/core/s_player_prefs.h"
#include "game/player/appearance.h"
#include "game/player/player_upgrades.h"
#include "game/ui/ads.h"
#include "game/ui/interface_service.h"
#include "game/ui/rewards.h"
#include "game/ui/shops.h"
#include "items_fixture.h"

namespace {

using game::CanvasHats;
using game::MySkin;
using game::SkinsShop;
using game::Vostrel;

// Digits are read from the start up to the first other character, so "07x" gives 7 and "x7" gives
// 0. A number too large for an int also gives 0, while the largest int, 2147483647, is still read
// in full.
TEST(ShopOrder, LeadingNumbersOfNames) {
  struct Case {
    const char* name;
    int number;
  } cases[] = {{"10", 10}, {"2", 2}, {"1", 1}, {"07x", 7}, {"x7", 0}, {"", 0}, {"99999999999", 0}, {"2147483647", 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(game::GetLeadingNumber(c.name), c.number) << c.name;
}

// Fixture for shops over made-up goods: a test writes skins or hats into its own folder, calls
// useExtra() to make them loadable, and then opens a shop on that path. Tests of the real goods
// skip the first two steps.
struct Shops : test::Items {
  std::filesystem::path extra;

  void SetUp() override {
    test::Items::SetUp();
    // One folder per test: ctest runs the cases side by side.
    extra = std::filesystem::path(HL_BINARY_DIR) / "test_data" /
            ("shops-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process number can come round again, so a folder left by an earlier run is emptied before
    // use.
    std::filesystem::remove_all(extra);
    std::filesystem::create_directories(extra);
  }
  // The world is taken down first and the files are removed after it, so no scene object outlives
  // the folder it was loaded from.
  void TearDown() override {
    test::Items::TearDown();
    std::filesystem::remove_all(extra);
  }
  void file(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((extra / path).parent_path());
    std::ofstream(extra / path) << text;
  }
  // The test's folder joins the usual data and asset folders and does not replace them, because
  // the shop windows' own templates are loaded through the same resources.
  void useExtra() {
    world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{
        extra.string(), HL_SOURCE_DIR "/tests/game/player/data", HL_SOURCE_DIR "/assets"}));
  }
  // Writes the two files that make up a skin: a material and, under the same name, a template
  // holding its record. The folder must end with a slash, as the name is appended directly. Fields
  // not written here, such as strength and jump, keep the defaults of the record type.
  void skin(const std::string& folder, const std::string& name, int price, int level = 0, int lifes = 3, float speed = 4) {
    file(folder + name + ".mat.json", R"({"color": "#336699"})");
    file(folder + name + ".tpl.json", R"({"name": "s", "components": [{"type": "SkinData", "fields": {"moneyToUnlock": )" +
                                          std::to_string(price) + R"(, "minLevel": )" + std::to_string(level) +
                                          R"(, "lifes": )" + std::to_string(lifes) + R"(, "speed": )" +
                                          std::to_string(speed) + "}}]}");
  }
  SkinsShop* openSkins(const std::string& path = "Skins/Players/") {
    auto t = world.resources().load<engine::Template>(SkinsShop::kTemplate);
    auto* shop = world.instantiate(*t)->getComponent<SkinsShop>();
    // The path is set between creating the window and running its first frame, so the list is
    // built from this folder.
    shop->_path = path;
    shop->_SetupFull = true;
    seconds(0.4f);  // the first entry is selected after 0.3 s
    return shop;
  }
  // Opens the shop on its default path. A test with its own hats has to create the window itself,
  // because the path must be changed before time runs.
  CanvasHats* openHats() {
    auto t = world.resources().load<engine::Template>(CanvasHats::kTemplate);
    auto* shop = world.instantiate(*t)->getComponent<CanvasHats>();
    seconds(0.2f);
    return shop;
  }
  std::vector<std::string> skinPaths(SkinsShop& s) {
    std::vector<std::string> out;
    for (const auto& c : s._SkinItems) out.push_back(c->_PrefabMaterialPath);
    return out;
  }
  std::vector<game::CanvasHatsItem*> hatCells(CanvasHats& h) {
    return h._content->getComponentsInChildren<game::CanvasHatsItem>();
  }
  // Counts the reported problems that contain the given text, so a test can demand that something
  // is told once or not at all.
  int told(const std::string& what) {
    return int(std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(what) != std::string::npos; }));
  }
};

TEST_F(Shops, SkinsAreListedByTheirLeadingNumberAndAFreeSkinNeedsNoPurchase) {
  // The skin "x" costs nothing and the numbered ones cost 100 each.
  for (const char* n : {"10", "2", "1", "x"}) skin("Test/Skins/", n, std::string(n) == "x" ? 0 : 100);
  file("Test/Skins/1_.mat.json", R"({"color": "#ffcc99"})");  // a head material is no entry
  file("Test/Skins/9.mat.json", R"({"color": "#000000"})");   // a material without a record is told, not offered
  useExtra();
  SkinsShop* shop = openSkins("Test/Skins/");
  // "x" has no leading number and counts as 0, so it comes before 1. The numeric order puts 2
  // ahead of 10, where a plain text sort would give 1, 10, 2, x.
  EXPECT_EQ(skinPaths(*shop), (std::vector<std::string>{"Test/Skins/x", "Test/Skins/1", "Test/Skins/2", "Test/Skins/10"}));
  EXPECT_EQ(told("for 9"), 1);
  // The free one is selected first: no lock, no price, Use offered.
  game::PanelSkinItem* free = shop->_SkinItems[0].get();
  EXPECT_EQ(shop->_SelectHero, "Test/Skins/x");
  EXPECT_FALSE(free->_ImageLock->gameObject().activeSelf());
  EXPECT_TRUE(shop->_ButtonUse->activeSelf());
  EXPECT_FALSE(shop->_ButtonBuy->activeSelf());
  shop->_SkinItems[1]->_Click();
  EXPECT_TRUE(shop->_ButtonBuy->activeSelf());
  EXPECT_EQ(shop->_TextPrice->text, "Price:  100");
  // Level, lives and speed are the values skin() wrote; strength, cooldown and jump were left out
  // of the file and show the record's defaults.
  EXPECT_EQ(shop->_TextDesk->text, "Level: 0\nLives: 3\nSpeed: 4\nStrength: 10\nCooldown: 4\nJump: 7");
  // The shop keeps the window rules.
  EXPECT_TRUE(Vostrel::_GamePause);
  // The open shop is one entry in the list of windows and holds the game paused. Closing it has to
  // undo both, or the game would stay paused with nothing on screen.
  EXPECT_EQ(Vostrel::_openedWindows.size(), 1u);
  shop->_Close();
  frames(2);
  EXPECT_TRUE(Vostrel::_openedWindows.empty());
  EXPECT_FALSE(Vostrel::_GamePause);
}

TEST_F(Shops, BuyingASkinNeedsTheLevelAndTheCoinsThenUsingItDressesThePlayerWithItsStatistics) {
  skin("Test/Skins/", "0", 0);
  skin("Test/Skins/", "1", 500, 2, 5, 6.5f);
  useExtra();
  // The player starts with a locked entry for this skin, so that buying has to find and change it.
  Vostrel::_SkinDictionary = {std::make_shared<game::SkinClasses>(game::SkinClasses{"Test/Skins/1", false})};
  SkinsShop* shop = openSkins("Test/Skins/");
  shop->_SkinItems[1]->_Click();
  struct Case {
    int level, money;
    // All messages since the start of the test, as the list is not cleared between cases. The last
    // row repeats the one before it because a successful purchase shows no message.
    std::vector<std::string> shown;
    int moneyAfter;
    bool owned;
  } cases[] = {
      {1, 1000, {"Your level is not suitable"}, 1000, false},
      {2, 499, {"Your level is not suitable", "Not enough coins"}, 499, false},
      {2, 500, {"Your level is not suitable", "Not enough coins"}, 0, true},  // exactly enough buys
  };
  // The skin needs level 2 and 500 coins. The first case has money enough but is one level short,
  // the second is one coin short, and the third meets both limits exactly and ends with 0 coins.
  for (const Case& c : cases) {
    Vostrel::_LevelPlayer = c.level;
    Vostrel::_Money = c.money;
    shop->_BuySkin();
    EXPECT_EQ(messages.shown, c.shown);
    EXPECT_EQ(Vostrel::_Money, c.moneyAfter);
    EXPECT_EQ(shop->_SkinItems[1]->_Unlocked, c.owned);
    if (shop->_MessageWindow) shop->_MessageWindow->destroy();  // the notice goes
    frames(1);
  }
  // The locked entry already in the list is updated, not doubled, and saved.
  ASSERT_EQ(Vostrel::_SkinDictionary.size(), 1u);
  EXPECT_TRUE(Vostrel::_SkinDictionary[0]->stateUnlock);
  // The fallback is -1, so reading 0 proves that the spent balance was really saved.
  EXPECT_EQ(game::SPlayerPrefs::GetInt("_Money", -1), 0);
  EXPECT_TRUE(shop->_ButtonUse->activeSelf());
  EXPECT_NE(world.findObjectOfType<game::ImageGift>(), nullptr);

  shop->_UseSelectSkin();
  // Using the skin takes effect over time, so the checks wait until the shop has closed and the
  // player is dressed.
  seconds(1.2f);
  EXPECT_EQ(MySkin::_PrefabPlayer, "Test/Skins/1");
  // The 5 lives and the speed of 6.5 come from the skin's record, which shows that the choice
  // changes how the player performs as well as the looks.
  EXPECT_EQ(Vostrel::_Lifes, 5);
  auto* stats = player()->gameObject().getComponent<game::PlayerUpgrades>();
  EXPECT_FLOAT_EQ(stats->_Speed, 6.5f);
  EXPECT_EQ(game::SPlayerPrefs::GetString("_PrefabPlayer", ""), "Test/Skins/1");
  EXPECT_EQ(SkinsShop::instance.get(), nullptr);
  auto* look = world.findObjectOfType<MySkin>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->_SkinnedMeshBody->sharedMaterial()->name, "Test/Skins/1");
}

TEST_F(Shops, AHatIsBoughtWornAndSavedAndAHatPricedZeroStillNeedsBuying) {
  // A hat is a template plus a second one with "_data" added to its name, which holds the price.
  // That second file must not appear in the shop as a hat of its own, hence the single cell
  // expected below.
  file("Test/Hats/Free.tpl.json", R"({"name": "Free", "children": [{"name": "Brim"}]})");
  file("Test/Hats/Free_data.tpl.json", R"({"name": "d", "components": [{"type": "HatData", "fields": {"moneyToUnlock": 0}}]})");
  file("Test/Hats/Lost.tpl.json", R"({"name": "Lost"})");  // no record: not offered
  useExtra();
  auto t = world.resources().load<engine::Template>(CanvasHats::kTemplate);
  auto* hats = world.instantiate(*t)->getComponent<CanvasHats>();
  hats->_path = "Test/Hats/";
  seconds(0.2f);
  ASSERT_EQ(hatCells(*hats).size(), 1u);
  EXPECT_EQ(told("Test/Hats/Lost_data"), 1);
  EXPECT_TRUE(hats->_ButtonBuy->activeSelf());  // free, but locked until bought
  // With no coins at all, a price of zero can still be paid, but the purchase has to be made
  // before the hat unlocks.
  Vostrel::_Money = 0;
  hats->_BuyHat();
  EXPECT_FALSE(hatCells(*hats)[0]->_Lock);
  ASSERT_EQ(Vostrel::_HatDictionary.size(), 1u);
  EXPECT_EQ(Vostrel::_HatDictionary[0]->_PrefabPath, "Test/Hats/Free");
  hats->_UseSelectSkin();
  frames(2);
  EXPECT_EQ(MySkin::_PrefabPlayerHat, "Test/Hats/Free");
  EXPECT_EQ(game::SPlayerPrefs::GetString("_PrefabPlayerHat", ""), "Test/Hats/Free");
  // The saved form is the hat's path, a colon, the unlocked state and a closing semicolon.
  EXPECT_EQ(game::SPlayerPrefs::GetString("_HatDictionary", ""), "Test/Hats/Free:True;");
  auto* look = world.findObjectOfType<MySkin>();
  ASSERT_TRUE(look->_Hat);
  EXPECT_EQ(look->_Hat->transform().parent(), &look->_pointHat->transform());
  // The hat takes over the layer of the point it hangs from, so it is treated like the rest of the
  // head.
  EXPECT_EQ(look->_Hat->layer(), look->_pointHat->layer());
  // No hat chosen afterwards: the old one stays on until the scene ends.
  MySkin::_PrefabPlayerHat = "";
  look->ChangeMySkin({});
  frames(1);
  EXPECT_TRUE(look->_Hat);
}

TEST_F(Shops, TheRealShopsListSixSkinsOverTwoCharactersAndSixHatsThatPlayDifferently) {
  SkinsShop* skins = openSkins();
  ASSERT_EQ(skins->_SkinItems.size(), 6u);
  // Each skin's lives, speed and strength form one set member. Two skins with the same three
  // values would merge and leave fewer than six.
  std::set<std::tuple<int, float, float>> stats;
  int men = 0;
  for (const auto& c : skins->_SkinItems) {
    stats.insert({c->_SkinData->lifes, c->_SkinData->speed, c->_SkinData->power});
    // The flag adds 1 for a man and 0 otherwise, so the bounds below ask for at least two skins of
    // each character among the six.
    men += c->_SkinData->isMan;
  }
  EXPECT_EQ(stats.size(), 6u);
  EXPECT_GE(men, 2);
  EXPECT_LE(men, 4);
  skins->_OpenHats();
  frames(12);
  ASSERT_TRUE(CanvasHats::instance);
  EXPECT_EQ(hatCells(*CanvasHats::instance).size(), 6u);
  // No reported problem may mention the shops, the hats, the appearance or a skin path, so a
  // broken asset fails here even when the list has the right length.
  EXPECT_EQ(told("Shop") + told("Hats") + told("MySkin") + told("Skins/"), 0);
}

TEST_F(Shops, TheSkinPathFallsBackToTheDefaultAndASecondHairReplacesTheFirst) {
  auto* look = world.findObjectOfType<MySkin>();
  ASSERT_NE(look, nullptr);
  MySkin::_PrefabPlayer = "Skins/Players/nosuch";
  look->ChangeMySkin({});
  // The second call repeats the failed lookup, yet the missing skin is reported a single time.
  look->ChangeMySkin({});
  EXPECT_EQ(look->_SkinnedMeshBody->sharedMaterial()->name, "Skins/Players/0");
  EXPECT_EQ(told("MySkin: the skin \"Skins/Players/nosuch\""), 1);
  for (const char* s : {"Skins/Players/2", "Skins/Players/5"}) {
    MySkin::_PrefabPlayer = s;
    look->ChangeMySkin({});
    // A frame passes after each change so that the replaced hair has left the scene before the
    // children are counted.
    frames(1);
  }
  EXPECT_EQ(look->_pointHair->transform().childCount(), 1);
  EXPECT_EQ(look->_Hair->name(), "NurseHair");
  EXPECT_TRUE(look->_SkinnedMeshHeadWoo->gameObject().activeSelf());
  MySkin::_PrefabPlayer = "Skins/Players/4";  // a man without hair: the hair stays, the man's head shows
  look->ChangeMySkin({});
  EXPECT_TRUE(look->_SkinnedMeshHeadMan->gameObject().activeSelf());
  EXPECT_FALSE(look->_SkinnedMeshHeadWoo->gameObject().activeSelf());
  // The hands wear the body material. The skin parts wear the head material, whose name is the
  // skin's path with an underscore added.
  EXPECT_EQ(look->_Hands[0]->sharedMaterial()->name, "Skins/Players/4");
  EXPECT_EQ(look->_SkinParts[0]->sharedMaterial()->name, "Skins/Players/4_");
}

TEST_F(Shops, TheTenthCoinsCallAndEveryLaterOneAddTenThousand) {
  SkinsShop* shop = openSkins();
  Vostrel::_Money = 0;
  for (int i = 1; i <= 12; ++i) {
    shop->_AddCheatMoney();
    // Calls 1 to 9 leave the money at 0. Call 10 gives (10 - 9) * 10000 = 10000, and call 12
    // brings the total to 30000.
    EXPECT_EQ(Vostrel::_Money, i < 10 ? 0 : (i - 9) * 10000) << i;
  }
}

TEST_F(Shops, TheMirrorOpensOneShopAtATime) {
  standAt({0.8f, 0, -3.8f});
  frames(3);
  ASSERT_TRUE(SkinsShop::instance);
  // The player leaves the mirror and returns while the first shop is still open, and this second
  // entry must not stack another window on top.
  standAt({0, 0, 0});
  standAt({0.8f, 0, -3.8f});
  EXPECT_EQ(world.findObjectsOfType<SkinsShop>().size(), 1u);
}

// --- rewards -----------------------------------------------------------------------------------

TEST_F(Shops, TheMoneyChestOffersOnceAndWithoutAVideoStaysAndSaysSo) {
  standAt({3.3f, 0, -3.6f});
  frames(3);
  auto offers = world.findObjectsOfType<game::CanvasReward>();
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(game::ADSVostrel::RewardNumber, 1);
  EXPECT_EQ(offers[0]->_Description->text, "Watch a video to receive a reward! +1490 Coins");
  EXPECT_TRUE(Vostrel::_GamePause);
  // Stepping away and back with the offer still open must not create a second one.
  standAt({3.3f, 0, -2.f});
  standAt({3.3f, 0, -3.6f});
  EXPECT_EQ(world.findObjectsOfType<game::CanvasReward>().size(), 1u);
  // This build has no video to show: the chest stays and the player is told.
  const int money = Vostrel::_Money;
  offers[0]->_ShowAD();
  frames(5);
  EXPECT_EQ(messages.shown.back(), "No video is available right now");
  EXPECT_EQ(Vostrel::_Money, money);
  EXPECT_NE(world.find("MoneyChest"), nullptr);
  offers[0]->_Close();
  frames(2);
  EXPECT_FALSE(Vostrel::_GamePause);
  // The player has to leave the chest and come back for a new offer, as the offer is made on
  // arrival and not while standing there.
  standAt({3.3f, 0, -2.f});
  standAt({3.3f, 0, -3.6f});
  EXPECT_EQ(world.findObjectsOfType<game::CanvasReward>().size(), 1u);  // offered again
}

TEST_F(Shops, TheRewardNoticePausesAndItsOkClosesTheOfferToo) {
  auto t = world.resources().load<engine::Template>(game::CanvasReward::kTemplate);
  world.instantiate(*t);
  frames(1);
  // The recording service returns no object for a gift notice, so the real one is put in just for
  // this call. It is a local object, and the recorder is put back before it goes out of scope.
  game::ui::InterfaceService interface;  // the game's own notices
  game::provideUiService(&interface);
  engine::GameObject* notice = Vostrel::_MessageGiftReward("+1490 Coins", "");
  game::provideUiService(&messages);
  ASSERT_NE(notice, nullptr);
  frames(2);
  auto* n = notice->getComponent<game::CanvasMessageReward>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->_textTmp->text, "+1490 Coins");
  EXPECT_TRUE(Vostrel::_GamePause);
  // One press has to close both the notice and the offer below it. The pause ends once neither
  // window is left.
  n->_Close();
  frames(2);
  EXPECT_FALSE(game::CanvasReward::instance);
  EXPECT_FALSE(game::CanvasMessageReward::instance);
  EXPECT_FALSE(Vostrel::_GamePause);
}

TEST_F(Shops, TheRatingRequestAsksOnceAndOpensNoStorePage) {
  struct Case {
    int stars;
    int stored;
    bool thanked;
  } cases[] = {{3, 123, false}, {5, 45, true}, {0, 123, false}};
  for (const Case& c : cases) {
    // A stored answer makes the request close by itself, so each case starts from 0.
    game::SPlayerPrefs::SetInt(game::CanvasRate::kSaveKey, 0);
    messages.shown.clear();
    engine::GameObject* o = world.createObject("Rate");
    auto* rate = o->addComponent<game::CanvasRate>();
    for (int i = 0; i < 5; ++i) rate->_Stars.emplace_back(world.createObject("Star", o)->addComponent<engine::Image>());
    frames(1);
    if (c.stars) rate->_Rate(c.stars);
    // The fifth star is lit at full opacity for a rating of 5. With 3 stars, or none chosen, it
    // stays faint at 0.1.
    EXPECT_FLOAT_EQ(rate->_Stars[4]->color.a, c.stars == 5 ? 1.f : 0.1f);
    rate->_ButtonRate();
    frames(1);
    // Five stars store 45 and bring a thank-you. Three stars and no choice at all both store 123
    // and show nothing.
    EXPECT_EQ(game::SPlayerPrefs::GetInt(game::CanvasRate::kSaveKey, 0), c.stored);
    EXPECT_EQ(!messages.shown.empty(), c.thanked);
    // Once rated, the request closes at once.
    engine::GameObject* again = world.createObject("Rate");
    again->addComponent<game::CanvasRate>();
    frames(2);
    EXPECT_TRUE(world.findObjectsOfType<game::CanvasRate>().empty());
  }
}

TEST_F(Shops, TheRatingRequestWithNoScreenToShowOnDoesNoHarm) {
  // Placed on a bare object (no canvas above it, a star missing), and
  // pressed the way buttons would press it, twice within one frame.
  game::SPlayerPrefs::SetInt(game::CanvasRate::kSaveKey, 0);
  messages.shown.clear();
  problems.clear();
  engine::GameObject* o = world.createObject("Rate");
  auto* rate = o->addComponent<game::CanvasRate>();
  // An empty reference stands in the list where a star image is expected.
  rate->_Stars.emplace_back();
  frames(2);
  // Ratings outside the range, above and below, come first and must do no harm; the valid 5 after
  // them is the one that counts.
  rate->_Rate(9);
  rate->_Rate(-3);
  rate->_Rate(5);
  rate->_ButtonRate();
  // The second press and the later button arrive before the object is gone. They must not thank
  // again, replace the stored 45 or set the flag against showing.
  rate->_ButtonRate();
  rate->_ButtonLater();
  frames(2);
  EXPECT_EQ(messages.shown.size(), 1u);  // thanked once
  EXPECT_EQ(game::SPlayerPrefs::GetInt(game::CanvasRate::kSaveKey, 0), 45);
  EXPECT_FALSE(game::CanvasRate::_DontShow);
  EXPECT_TRUE(world.findObjectsOfType<game::CanvasRate>().empty());
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
