// The weapon-upgrade screen: prices by level, buying with exactly or too few
// coins, the last level, the values it shows, saving on close, and the held
// weapon taking the bought levels.
#include <gtest/gtest.h>

#include "game/combat/weapon_update.h"
#include "game/core/held_items.h"
#include "game/core/s_player_prefs.h"
#include "game/items/backpack/back_pack.h"
#include "game/items/backpack/item_back_pack.h"
#include "items_fixture.h"

namespace {

using game::Vostrel;
using game::WeaponUpdate;
using Stat = WeaponUpdate::Stat;

// The weapon's price is divided first, by 2, 3 or 4 depending on the value, then multiplied by
// level + 1. The order shows in the magazine row: 100 / 3 is 33, times 3 is 99 and not 100. A
// weapon priced 1 gives 1 / 2, so its first damage level costs 0.
TEST(UpgradePrices, EachLevelCostsMoreAndFollowsTheWeaponsPrice) {
  struct Case {
    Stat stat;
    int P, level, price;
  } cases[] = {
      {Stat::Damage, 100, 0, 50},      {Stat::Damage, 100, 1, 100},     {Stat::Damage, 100, 2, 150},
      {Stat::Magazine, 100, 0, 33},    {Stat::Magazine, 100, 2, 99},    {Stat::Critical, 100, 1, 100},
      {Stat::SpeedShoot, 100, 0, 25},  {Stat::SpeedShoot, 601, 1, 300}, {Stat::SpeedReload, 1800, 2, 1800},
      {Stat::Damage, 1, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WeaponUpdate::price(c.stat, c.P, c.level), c.price) << int(c.stat) << " " << c.P << " " << c.level;
}

struct Upgrades : test::Items {
  WeaponUpdate* open(const std::string& weapon) {
    auto t = world.resources().load<engine::Template>(WeaponUpdate::kTemplate);
    auto* screen = world.instantiate(*t)->getComponent<WeaponUpdate>();
    // The weapon is named before any frame runs, so the two frames below already work with it and
    // the labels can be read on return.
    screen->showWeapon(weapon);
    frames(2);
    return screen;
  }
  // Same order as in prices below: damage, magazine, critical, shooting speed, reload speed. The
  // expected lists in the tests rely on it.
  std::vector<std::string> values(WeaponUpdate& w) {
    return {w._Damage->text, w._Magazine->text, w._Critical->text, w._SpeedShoot->text, w._SpeedReload->text};
  }
  std::vector<std::string> prices(WeaponUpdate& w) {
    return {w._Damage_Price->text, w._Magazine_Price->text, w._Critical_Price->text, w._SpeedShoot_Price->text,
            w._SpeedReload_Price->text};
  }
};

TEST_F(Upgrades, TheScreenShowsTheWeaponsValuesAndPricesAndAddsItsRecord) {
  WeaponUpdate* w = open("glock_17");  // price 600; 17 rounds, 0.25 s, 1.4 s, damage 12
  ASSERT_NE(w, nullptr);
  // Nothing was bought, so opening the screen alone adds the weapon's record. The assert guards
  // the index on the next line.
  ASSERT_EQ(Vostrel::_weaponsUpgrade.size(), 1u);
  EXPECT_EQ(Vostrel::_weaponsUpgrade[0]->_Name, "glock_17");
  EXPECT_EQ(values(*w), (std::vector<std::string>{"12", "17", "0%", "0.25", "1.4"}));
  // All at level 0 from a price of 600: 600 / 2 for damage and critical, 600 / 3 for magazine and
  // reload, 600 / 4 for shooting speed.
  EXPECT_EQ(prices(*w), (std::vector<std::string>{"300", "200", "300", "150", "200"}));
  EXPECT_TRUE(Vostrel::_GamePause);
  ASSERT_TRUE(w->_Weapon);
  EXPECT_EQ(w->_Weapon->getComponent<game::Objects>(), nullptr);  // only the model turns there
}

TEST_F(Upgrades, BuyingNeedsThePriceTakesItAndStopsAtTheThirdLevel) {
  WeaponUpdate* w = open("glock_17");
  Vostrel::_Money = 299;
  w->_upgradeDamage();  // one coin short: told once, nothing bought
  w->_upgradeDamage();
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Not enough coins"}));
  EXPECT_EQ(Vostrel::_weaponsUpgrade[0]->_Damage, 0);
  // The first three terms are the prices of the three damage levels. The 5000 on top would pay for
  // a fourth, so finding it untouched shows that the level limit stops the purchase and not a lack
  // of coins.
  Vostrel::_Money = 300 + 600 + 900 + 5000;
  for (int i = 0; i < 4; ++i) w->_upgradeDamage();  // exactly the price buys; the fourth does nothing
  EXPECT_EQ(Vostrel::_weaponsUpgrade[0]->_Damage, 3);
  EXPECT_EQ(Vostrel::_Money, 5000);
  EXPECT_EQ(w->_Damage->text, "24");  // 12 + 3 x (12 / 3)
  EXPECT_EQ(w->_Damage_Price->text, "Max");
  for (int i = 0; i < 3; ++i) w->_upgradeSpeedShoot();  // 150 + 300 + 450
  EXPECT_EQ(w->_SpeedShoot->text, "0.16");  // 0.25 - 0.25 x 0.375 = 0.15625
  w->_upgradeCritical();
  EXPECT_EQ(w->_Critical->text, "10%");
  // At the third level every damage pip is lit, while critical, bought once, still has its second
  // pip grey.
  for (auto& pip : w->_imgDamage) EXPECT_EQ(pip->color, engine::Color(200 / 255.f, 200 / 255.f, 0, 1));
  EXPECT_EQ(w->_imgCritical[1]->color, engine::Color(161 / 255.f, 161 / 255.f, 161 / 255.f, 1));
  // Nothing is saved until the screen closes.
  EXPECT_EQ(game::SPlayerPrefs::GetString("_weaponUpgrade", ""), "");
  w->_Close();
  frames(2);
  // The two zeros are magazine and reload, which were not bought, and the closing 1 is critical.
  // The saved order thus differs from the order on the screen, where critical comes third.
  EXPECT_EQ(game::SPlayerPrefs::GetString("_weaponUpgrade", ""), "glock_17:3:0:0:3:1;");
  EXPECT_FALSE(Vostrel::_GamePause);
}

TEST_F(Upgrades, TheBackpacksButtonOpensTheScreenAndTheHeldWeaponTakesTheMagazineLevel) {
  carry({{"glock_17", 1}});
  auto t = world.resources().load<engine::Template>("Engine/Backpack/BackPack");
  world.instantiate(*t);
  frames(2);
  game::BackPack* pack = game::BackPack::instance.get();
  ASSERT_NE(pack, nullptr);
  // The glock is the only item carried, so the first cell is the weapon; the click selects it, and
  // the upgrade button and the use further down act on that selection.
  pack->_Content->transform().child(0)->gameObject().getComponent<game::ItemBackPack>()->_Click();
  EXPECT_TRUE(pack->_UpdateButton->activeSelf());
  pack->_UpgradeWeapon();
  frames(2);
  WeaponUpdate* w = world.findObjectOfType<WeaponUpdate>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->_Name, "glock_17");
  // Enough for both magazine levels, which cost 200 and 400 for a weapon priced 600.
  Vostrel::_Money = 1000;
  w->_upgradeMagazinCount();
  w->_upgradeMagazinCount();
  w->_Close();
  frames(2);
  // Taken in hand again: 17 + 2 x (17 / 4) = 25 rounds.
  pack->_SelectUse();
  frames(3);
  auto* held = player()->gameObject().getComponent<game::valueWeapon>();
  ASSERT_NE(held, nullptr);
  // 17 / 4 is cut to 4 before it is doubled, giving 17 + 8; working with 4.25 would come to 25.5.
  EXPECT_EQ(held->_magazinCount, 25);
}

}  // namespace
