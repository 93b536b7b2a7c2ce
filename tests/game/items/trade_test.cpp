// The trader (prices, its configuration, the two-sided window), the trade
// stands and the price label.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/core/s_player_prefs.h"
#include "game/items/backpack/back_pack.h"
#include "game/items/trade/setup_trader.h"
#include "game/items/trade/trade_objects.h"
#include "game/items/trade/trader.h"
#include "items_fixture.h"

namespace {

using game::SetupTrader;
using game::SetupTraderConfig;
using game::Trader;
using game::TradeItemTrader;
using game::TraderItem;
using game::Vostrel;
using test::Carried;

// The percentage is taken from the untruncated quotient and only the end result is cut: 100 / 3 is
// 33.33, of which 90 percent is 30, while 90 percent of the already cut 33 would give 29. A price
// of 1 at 90 percent therefore pays 0.
TEST(TradePrices, UnitAndTraderPricesTruncateAndRefuseItemsWithoutAUnitPrice) {
  struct Case {
    int price, count, percent;
    // Empty means "has no price", which is not the same as a price of 0: price 0 with count 1
    // gives 0 for both, while a negative price or a count of 0 gives no value at all.
    std::optional<int> unit, pays;
  } cases[] = {
      {100, 1, 90, 100, 90},
      {100, 3, 90, 33, 30},  // 100 / 3 / 100 * 90 is 30, not 29
      {20, 1, 90, 20, 18},
      {200, 30, 90, 6, 6},
      {1, 1, 90, 1, 0},
      {0, 1, 90, 0, 0},
      {150, 1, 50, 150, 75},
      {100, 0, 90, std::nullopt, std::nullopt},  // no pick-up count: no unit price
      {-5, 1, 90, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since both checks below are shared by every case.
    SCOPED_TRACE(std::to_string(c.price) + "/" + std::to_string(c.count));
    EXPECT_EQ(game::unitPrice(c.price, c.count), c.unit);
    EXPECT_EQ(game::traderPays(c.price, c.count, c.percent), c.pays);
  }
}

/// The behaviours of type T on the live children of `content`, in order.
template <class T>
std::vector<T*> cellsOf(const engine::GameObject* content) {
  std::vector<T*> out;
  // No window open means an empty list, so the helpers that pass a null content need no check of
  // their own.
  if (!content) return out;
  // A child marked for destruction can still hang on its parent, so it is passed over here;
  // otherwise a cell just removed could be counted as shown.
  for (int i = 0; i < content->transform().childCount(); ++i)
    if (auto* c = content->transform().child(i)->gameObject().getComponent<T>(); c && !c->gameObject().destroyPending())
      out.push_back(c);
  return out;
}

// The helpers look up Trader::instance anew on each call instead of keeping a pointer, so they
// follow whichever window is open and give empty lists when there is none.
struct Trade : test::Items {
  static constexpr engine::Vec3 kTraderVolume{8, 0, -2.8f};  // the sandbox's booth
  static constexpr engine::Vec3 kClear{0, 0, 0};

  // Gives null when no window opened within the two frames, so callers assert on the result before
  // they use it.
  Trader* walkIn() {
    standAt(kTraderVolume);
    frames(2);
    return Trader::instance.get();
  }
  void walkOut() { standAt(kClear); }
  std::vector<TraderItem*> playerCells() {
    return cellsOf<TraderItem>(Trader::instance ? Trader::instance->_PlayerTransform.get() : nullptr);
  }
  std::vector<TradeItemTrader*> offers() {
    return cellsOf<TradeItemTrader>(Trader::instance ? Trader::instance->_TraderTransform.get() : nullptr);
  }
  // Each cell becomes name:count@price, for example "apple:2@18", so that a single comparison
  // checks the order, the counts and the price labels together.
  std::vector<std::string> playerSide() {
    std::vector<std::string> out;
    for (TraderItem* c : playerCells()) out.push_back(c->_Name + ":" + std::to_string(c->_Count) + "@" + c->_Text->text);
    return out;
  }
  /// Writes extra item templates and puts them in front of the store.
  void extraItems(const std::vector<std::pair<std::string, std::string>>& files) {
    namespace fs = std::filesystem;
    const fs::path extra = fs::path(HL_BINARY_DIR) / "test_data" / "trade_items";
    // An ofstream creates the file but not its folder, so the folder has to exist before the loop.
    fs::create_directories(extra / "Objects");
    // Each stream is a temporary that closes at the end of its statement, so the files are fully
    // written before the new store is made below.
    for (const auto& [name, json] : files) std::ofstream(extra / ("Objects/" + name + ".tpl.json")) << json;
    // This replaces the whole store, so the usual test data and asset folders are listed again;
    // without them the ordinary items such as the apple could not be found.
    world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{
        extra.string(), HL_SOURCE_DIR "/tests/game/player/data", HL_SOURCE_DIR "/assets"}));
  }
  // Counts the reported problems that contain the text anywhere, so a short text also matches
  // longer messages.
  int told(const std::string& what) {
    return int(std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(what) != std::string::npos; }));
  }
};

// Offers carry the full unit price, 20 for an apple, unlike the player's side, where the same
// apple shows the 18 the trader would pay.
TEST_F(Trade, TheStartUpBuildsApplesFromLevelZeroAndTheWindowOffersThemByLevel) {
  ASSERT_EQ(SetupTrader::_Config.size(), 1u);
  EXPECT_EQ(SetupTrader::_Config[0].Level, 0);
  EXPECT_EQ(SetupTrader::_Config[0].Items, (std::vector<std::string>{"apple"}));
  EXPECT_EQ(told("SetupTrader"), 0);
  EXPECT_EQ(told("no SetupTrader"), 0);

  // Goods open from a level on: a level-2 group shows only to a level-2 player.
  SetupTrader::_Config = {{0, {"apple"}, {}}, {2, {"first_aid_box", "banana"}, {}}};
  struct Case {
    int level;
    std::vector<std::string> shown;
  } cases[] = {{0, {"apple@20"}}, {1, {"apple@20"}}, {2, {"apple@20", "first_aid_box@150", "banana@30"}}};
  // The level is set before walking in, and each round closes its window and steps out again, so
  // every case looks at a freshly opened window. Level 1 still shows only the apple, because the
  // second group asks for level 2.
  for (const Case& c : cases) {
    Vostrel::_LevelPlayer = c.level;
    ASSERT_NE(walkIn(), nullptr);
    std::vector<std::string> shown;
    for (TradeItemTrader* o : offers()) shown.push_back(o->_Name + "@" + o->_Text->text);
    EXPECT_EQ(shown, c.shown) << "level " << c.level;
    Trader::instance->_Close();
    frames(1);
    walkOut();
  }
}

// Both extra templates load properly and fail only on their numbers: one has a price of -10, the
// other a count of 0, the two inputs for which unitPrice gives no value.
TEST_F(Trade, AConfigurationDropsNamesWithoutATemplateOrAUnitPriceAndSaysSo) {
  extraItems({{"free_lunch", R"({"name": "free_lunch", "components": [{"type": "apple", "fields": {"_Name": "free_lunch", "_Count": 1, "price": -10, "_Trade": true}}]})"},
              {"no_count", R"({"name": "no_count", "components": [{"type": "apple", "fields": {"_Name": "no_count", "_Count": 0, "price": 10, "_Trade": true}}]})"}});
  // The missing name stands twice in the first group and once in the second, so the single report
  // expected below covers repeats within a group and across groups.
  const auto built = SetupTrader::checked({{0, {"apple", "nosuch", "free_lunch", "no_count", "nosuch"}, {}}, {3, {"nosuch"}, {}}});
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[0].Items, (std::vector<std::string>{"apple"}));
  // A group that loses all its names stays in the list as an empty group, which is why two groups
  // are still expected above.
  EXPECT_TRUE(built[1].Items.empty());
  EXPECT_EQ(told("Objects/nosuch"), 1);  // once, however often it is named
  EXPECT_EQ(told("\"free_lunch\" is not offered"), 1);
  EXPECT_EQ(told("\"no_count\" is not offered"), 1);
}

TEST_F(Trade, WalkingInOpensOnePausedWindowListingOnlyTradeableItemsAtTheTradersPrice) {
  // Of these five entries only the apple and the tv reach the window: the key, the banana with a
  // count of 0 and the name without a template are left out. The remaining cells keep the
  // backpack's order.
  carry({{"apple", 2}, {"key_blue", 1}, {"tv", 1}, {"banana", 0}, {"nosuch", 4}});
  Trader* w = walkIn();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Vostrel::_GamePause);
  ASSERT_EQ(Vostrel::_openedWindows.size(), 1u);
  EXPECT_EQ(w->_PriceModificator, 90);
  EXPECT_EQ(playerSide(), (std::vector<std::string>{"apple:2@18", "tv:1@225"}));
  EXPECT_TRUE(w->_TextPlayerSelect->text.empty());

  // Standing in the volume again while the window is open opens no second one.
  walkOut();
  walkIn();
  EXPECT_EQ(world.findObjectsOfType<Trader>().size(), 1u);
  EXPECT_EQ(Vostrel::_openedWindows.size(), 1u);

  // Closed: saved, running again, and the entrance opens anew on the next entry.
  Vostrel::_Money = 77;
  w->_Close();
  frames(2);
  EXPECT_FALSE(Vostrel::_GamePause);
  EXPECT_TRUE(Vostrel::_openedWindows.empty());
  EXPECT_EQ(game::SPlayerPrefs::GetInt("_Money", 0), 77);
  walkOut();
  EXPECT_NE(walkIn(), nullptr);
}

TEST_F(Trade, BuyingMovesOneUnitAtListPriceIntoANewOrExistingEntry) {
  carry({{"tv", 1}});
  // 45 coins pay for two apples at 20 each and leave 5, so the third attempt falls short.
  Vostrel::_Money = 45;
  Trader* w = walkIn();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(offers().size(), 1u);
  w->_Buy();  // nothing selected: told once while the notice is up
  w->_Buy();
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Select item"}));
  // One click serves all the purchases that follow: buying does not clear the selection.
  offers()[0]->_Click();
  EXPECT_EQ(w->_TextTraderSelect->text, "Satisfies hunger");
  w->_Buy();
  frames(1);
  EXPECT_EQ(carried(), (Carried{{"tv", 1}, {"apple", 1}}));  // appended at the end
  EXPECT_EQ(Vostrel::_Money, 25);
  EXPECT_EQ(playerSide(), (std::vector<std::string>{"tv:1@225", "apple:1@18"}));  // shown at once
  w->_Buy();
  frames(1);
  EXPECT_EQ(carried(), (Carried{{"tv", 1}, {"apple", 2}}));  // into the same entry
  EXPECT_EQ(Vostrel::_Money, 5);
  w->_Buy();  // 5 coins for a 20-coin apple: nothing happens, nothing is said
  frames(1);
  EXPECT_EQ(Vostrel::_Money, 5);
  EXPECT_EQ(carried(), (Carried{{"tv", 1}, {"apple", 2}}));
  // Still only the earlier "Select item", so the purchase that failed for lack of coins added no
  // message.
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(Trade, SellingTheLastUnitRemovesTheCellBlackensThePictureAndKeepsTheEntryAtZero) {
  carry({{"apple", 2}});
  Vostrel::_Money = 0;
  Trader* w = walkIn();
  ASSERT_NE(w, nullptr);
  w->_Sell();
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Select item"}));
  playerCells()[0]->_Click();
  EXPECT_EQ(w->_TextPlayerSelect->text, "Quantity: 2. Satisfies hunger");
  // No frame runs before the next checks, so the sale itself must refresh the text, the count and
  // the money. Each apple brings 18, hence 18 and then 36.
  w->_Sell();
  EXPECT_EQ(w->_TextPlayerSelect->text, "Quantity: 1. Satisfies hunger");
  EXPECT_EQ(playerCells()[0]->_TextCount->text, "1");
  EXPECT_EQ(Vostrel::_Money, 18);
  w->_Sell();
  frames(1);
  EXPECT_EQ(Vostrel::_Money, 36);
  // The entry remains in the backpack data with a count of 0 although its cell is gone, so code
  // that reads the carried list must test the count and not just the name.
  EXPECT_EQ(carried(), (Carried{{"apple", 0}}));
  EXPECT_TRUE(playerCells().empty());
  EXPECT_FALSE(w->_TraderItemSelect);
  EXPECT_TRUE(w->_ImagePlayer->picture.empty());
  EXPECT_EQ(w->_ImagePlayer->color, engine::Color(0, 0, 0, 1));
  EXPECT_TRUE(w->_TextPlayerSelect->text.empty());
  // Nothing selected any more: a further Sell sells nothing.
  w->_Sell();
  EXPECT_EQ(Vostrel::_Money, 36);
}

// --- trade stands ---------------------------------------------------------------------

struct Stands : Trade {
  game::TradeObjects* stand(const std::string& item, int count, bool oneCopy) {
    auto t = world.resources().load<engine::Template>("Services/TradeStand");
    engine::GameObject* o = world.instantiate(*t, engine::Vec3(-3, 0, -3), engine::Quat(1, 0, 0, 0));
    auto* s = o->getComponent<game::TradeObjects>();
    // The fields are filled in before the first frame runs, so the price that a test reads right
    // after this call belongs to the chosen item.
    s->_nameObject = item;
    s->_Count = count;
    s->_oneCopy = oneCopy;
    frames(1);
    return s;
  }
};

TEST_F(Stands, AStandShowsItsItemWithThePriceAboveAndSellsAgainAndAgain) {
  game::TradeObjects* s = stand("ammo_assaults", 30, false);
  EXPECT_EQ(s->_Price, 200);  // known from the start
  // The price is there after one frame but the model is not; it has to appear within the 2.1
  // seconds that follow.
  EXPECT_FALSE(s->_Display);
  seconds(2.1f);
  ASSERT_TRUE(s->_Display);
  // The shown copy has neither the item behaviour nor box colliders, so it is only something to
  // look at.
  EXPECT_EQ(s->_Display->getComponent<game::Objects>(), nullptr);
  EXPECT_TRUE(s->_Display->getComponents<engine::BoxCollider>().empty());
  auto* label = s->gameObject().getComponentInChildren<game::text3Dprice>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->_RichText->text, "200");
  EXPECT_EQ(label->transform().localPosition(), engine::Vec3(0, 1, 0));

  // 450 coins cover two purchases at 200 and leave 50. The carried count goes from 5 to 65, as the
  // price of 200 is for the whole lot of 30.
  Vostrel::_Money = 450;
  carry({{"ammo_assaults", 5}});
  s->_ActionC();
  s->_ActionC();
  EXPECT_EQ(carried(), (Carried{{"ammo_assaults", 65}}));  // 30 per purchase
  EXPECT_EQ(Vostrel::_Money, 50);
  EXPECT_EQ(game::SPlayerPrefs::GetInt("_Money", 0), 50);  // each purchase saves
  s->_ActionC();
  s->_ActionC();
  EXPECT_EQ(Vostrel::_Money, 50);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Not enough coins"}));  // one at a time
}

TEST_F(Stands, AOneCopyStandRefusesWhileOwnedSellsAtZeroAndNeverWithTheBackpackOpen) {
  game::TradeObjects* s = stand("key_blue", 1, true);
  Vostrel::_Money = 1000;
  struct Case {
    Carried before;
    Carried after;
    // A running total, since the messages are not cleared between cases: the two refusals bring it
    // to 2 and the two purchases leave it there. The order of the rows therefore matters.
    int shownAfter;
  } cases[] = {
      {{{"key_blue", 1}}, {{"key_blue", 1}}, 1},
      {{{"key_blue", 1}}, {{"key_blue", 1}}, 2},  // told on every tap
      {{{"key_blue", 0}}, {{"key_blue", 1}}, 2},  // a count of 0 is not owning
      {{}, {{"key_blue", 1}}, 2},
  };
  for (const Case& c : cases) {
    carry(c.before);
    s->_ActionC();
    EXPECT_EQ(carried(), c.after);
    EXPECT_EQ(int(messages.shown.size()), c.shownAfter);
  }
  EXPECT_EQ(messages.shown[0], "You already have this item");
  // With nothing carried, owning the key can no longer be the reason for a refusal, which leaves
  // the open backpack as the cause.
  carry({});
  auto t = world.resources().load<engine::Template>("Engine/Backpack/BackPack");
  world.instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  frames(1);
  ASSERT_TRUE(game::BackPack::instance);
  const int money = Vostrel::_Money;
  s->_ActionC();
  EXPECT_EQ(Vostrel::_Money, money);
  EXPECT_TRUE(carried().empty());
}

}  // namespace
