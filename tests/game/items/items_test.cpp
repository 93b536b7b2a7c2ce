// Picking items up and using them from the backpack: merging by name, the
// kinds' effects and their limits, the messages that are shown once, the
// crate, the coin, and the keyboard hint.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/held_items.h"
#include "game/items/box.h"
#include "game/items/key_help.h"
#include "game/player/player_upgrades.h"
#include "game/items/item_holder.h"
#include "items_fixture.h"

namespace {

using game::Vostrel;
using test::Carried;
using test::Items;

// Names raised with "updateBackPack" ("" for none).
struct EventLog {
  std::vector<std::string> names;
  // The callback holds a pointer to this log, so the log has to stay at the same address for as
  // long as the event can be raised. The listener is tied to a component in the world, whose huge
  // time left keeps it from expiring during a test.
  void listen(engine::World& world, const char* event) {
    auto* owner = world.createObject("EventLog")->addComponent<game::DestroyObject>();
    owner->_TimeLeft = 1e9f;
    game::EventManager::StartListening(event, game::EventManager::listen(owner, [this](const game::EventPayload& p) {
      const std::string* name = p.get<std::string>();
      names.push_back(name ? *name : "");
    }));
  }
};

TEST_F(Items, PickingUpAddsToTheEntryOfTheSameNameOrAppendsOne) {
  EventLog events;
  events.listen(world, "updateBackPack");
  carry({{"banana", 1}});
  game::Objects* a = spawn("apple");
  game::Objects* b = spawn("ammo_pistols");
  game::Objects* c = spawn("apple");
  game::Objects* raspberries = spawn("raspberries01");
  a->_Action();
  b->_Action();
  c->_Action();
  raspberries->_Action();
  // The second apple joins the entry the first one made, 1 + 1 = 2, and that entry keeps its place
  // behind the banana. One pick-up of ammunition gives 12 and one of raspberries gives 3, so the
  // amount comes from the item and is not fixed at one.
  EXPECT_EQ(carried(), (Carried{{"banana", 1}, {"apple", 2}, {"ammo_pistols", 12}, {"raspberries01", 3}}));
  EXPECT_EQ(events.names, (std::vector<std::string>{"apple", "ammo_pistols", "apple", "raspberries01"}));
  EXPECT_FALSE(a->gameObject().activeSelf());
  // The reference is taken while the item still exists and turns false once it is destroyed. The
  // plain pointer must not be used after the next frame.
  const engine::Ref<engine::GameObject> picked(&a->gameObject());
  frames(1);
  EXPECT_FALSE(picked);  // the item left the scene

  // A template with a pick-up count of 0 makes an entry of 0.
  game::Objects* none = spawn("apple");
  // The new name keeps this item from merging into the apple entry, which already holds 2. As
  // count() gives -1 for a missing entry, the 0 below proves that an entry was made.
  none->_Name = "applecore";
  none->_Count = 0;
  none->_Action();
  EXPECT_EQ(count("applecore"), 0);
}

TEST_F(Items, WalkingIntoAnItemPicksItUpOnlyWhenItAsksForIt) {
  standAt({4, 0, 2});
  const std::int32_t money = Vostrel::_Money;
  // All three items lie 0.2 m from the player, within touch, so distance cannot explain why the
  // apple stays. The coin pays out 50 at once, the ammunition lands in the backpack, and the apple
  // would need a tap.
  spawn("coin", position() + engine::Vec3(0, 0, 0.2f));
  spawn("ammo_smgs", position() + engine::Vec3(0.2f, 0, 0));
  game::Objects* apple = spawn("apple", position() + engine::Vec3(-0.2f, 0, 0));
  frames(4);
  EXPECT_EQ(Vostrel::_Money, money + 50);
  EXPECT_EQ(count("ammo_smgs"), 30);
  EXPECT_EQ(count("apple"), -1);
  EXPECT_TRUE(apple->gameObject().activeSelf());
}

TEST_F(Items, FoodDrinksAndTheMedkitApplyUpToFullThenConsumeOne) {
  struct Case {
    const char* item;
    int food, water, health;     // before
    int foodAfter, waterAfter, healthAfter;
    // One of the three watched events is expected for each item; the other two must stay silent.
    float boostSpeed;            // after; 0: none
    const char* event;
  };
  // The first row shows the cap: food at 99 ends at 100. The medkit rows show both sides of the
  // limit: 30 + 40 gives 70, while 70 + 40 is cut to 100. Sweets and drinks also set a speed
  // boost, and the plain foods leave it at 0.
  const Case cases[] = {
      {"burger01", 99, 50, 60, 100, 50, 60, 0, "changeFood"},
      {"apple", 40, 50, 60, 42, 50, 60, 0, "changeFood"},
      {"chocolateBar01", 40, 50, 60, 48, 50, 60, 2, "changeFood"},
      {"cupCola01", 40, 95, 60, 40, 100, 60, 2, "changeWater"},
      {"energy_drink1plus", 40, 50, 60, 40, 64, 60, 1.3f, "changeWater"},
      {"first_aid_box", 40, 50, 70, 40, 50, 100, 0, "changeLifes"},
      {"first_aid_box", 40, 50, 30, 40, 50, 70, 0, "changeLifes"},
  };
  game::PlayerUpgrades* stats = player()->_PlayerUpgrades.get();
  ASSERT_NE(stats, nullptr);
  // A map keeps each log at a fixed address while others are added, which the listeners' stored
  // pointers depend on. A growing vector would move the logs.
  std::map<std::string, EventLog> events;
  for (const char* e : {"changeFood", "changeWater", "changeLifes"}) events[e].listen(world, e);
  for (const Case& c : cases) {
    // The logs keep growing through the whole table, so each case compares against the sizes it
    // started with.
    std::map<std::string, size_t> before;
    for (auto& [name, log] : events) before[name] = log.names.size();
    Vostrel::_Food = c.food;
    Vostrel::_Water = c.water;
    Vostrel::_LifesFull = c.health;
    // Without this reset the boost of 1.3 from the energy drink would still be there in the medkit
    // cases, which expect 0.
    stats->_SpeedBoost = 0;
    stats->_SpeedBoostTime = 0;
    carry({{c.item, 2}});
    game::Objects* item = spawn(c.item);
    // The return value is what is left in the entry: two carried, one consumed, one remaining.
    EXPECT_EQ(item->_ActionInBackpack(), 1) << c.item;
    EXPECT_EQ(count(c.item), 1) << c.item;
    EXPECT_EQ(Vostrel::_Food, c.foodAfter) << c.item;
    EXPECT_EQ(Vostrel::_Water, c.waterAfter) << c.item;
    EXPECT_EQ(Vostrel::_LifesFull, c.healthAfter) << c.item;
    EXPECT_FLOAT_EQ(stats->_SpeedBoost, c.boostSpeed) << c.item;
    for (auto& [name, log] : events)
      EXPECT_EQ(log.names.size() - before[name], name == c.event ? 1u : 0u) << c.item << " raised " << name;
  }
  // Without an entry the effect still comes first; nothing is counted.
  carry({});
  Vostrel::_Food = 10;
  // Food goes from 10 to 14 although the backpack is empty, and the returned 0 stands for the
  // missing entry.
  EXPECT_EQ(spawn("banana")->_ActionInBackpack(), 0);
  EXPECT_EQ(Vostrel::_Food, 14);
  EXPECT_TRUE(carried().empty());
}

TEST_F(Items, OutOfStockIsShownOnceWhileTheMessageIsOnScreen) {
  carry({{"hammer", 0}});
  game::Objects* item = spawn("hammer");
  // The qualified name runs the Objects version itself, whatever override the hammer's own class
  // may have. The second call comes while the first message object is still alive, so it adds no
  // text to the list.
  EXPECT_EQ(item->game::Objects::_ActionInBackpack(), 0);
  EXPECT_EQ(item->game::Objects::_ActionInBackpack(), 0);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Item out of stock"}));
  seconds(2.2f);  // the message has closed itself
  item->game::Objects::_ActionInBackpack();
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(Items, AmmunitionBoostsOnlyWhenNoBoostRuns) {
  game::PlayerUpgrades* stats = player()->_PlayerUpgrades.get();
  carry({{"ammo_shotguns", 3}});
  game::Objects* ammo = spawn("ammo_shotguns");
  stats->_SpeedBoost = 0;
  // Three carried and one consumed returns 2. The next call also returns 2, because a refused use
  // leaves the entry as it was.
  EXPECT_EQ(ammo->_ActionInBackpack(), 2);
  EXPECT_FLOAT_EQ(stats->_SpeedBoost, 2.f);
  EXPECT_FLOAT_EQ(stats->_SpeedBoostTime, 10.f);
  EXPECT_EQ(ammo->_ActionInBackpack(), 2);  // the boost runs: nothing consumed
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Item already in use"}));
  EXPECT_EQ(count("ammo_shotguns"), 2);
}

TEST_F(Items, DescriptionsComeFromTheInterfaceTable) {
  // An item with two effects gets both texts joined without a separator. Items with nothing to
  // describe return an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"apple", "Satisfies hunger"},
      {"chocolateBar01", "Increases speedSatisfies hunger"},
      {"energy_drink0", "Increases speedSatisfies thirst"},
      {"first_aid_box", "Medkit"},
      {"binokol", "Binoculars"},
      {"ammo_snipers", "Snipers"},
      {"ammo_assaults", "Assault Rifles"},
      {"glock_17", ""},
      {"key_blue", ""},
      {"tv", ""},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(spawn(name)->_GetInfoAboutItem(), text) << name;
}

TEST_F(Items, TakingAnItemInHandWithoutAHolderHoldsNothingAndSaysSoOnce) {
  game::provideItemHolder(nullptr);  // the stand-in, as in a build without the combat module
  std::vector<std::string> lines;
  engine::log::setSink([&lines](engine::log::Level, std::string_view, std::string_view m) {
    if (m.find("taken in hand") != std::string_view::npos) lines.emplace_back(m);
  });
  carry({{"glock_17", 1}, {"key_green", 1}, {"sniper1", 1}});
  // Taking an item in hand does not consume it, so each call returns the unchanged count of 1.
  // Three attempts still write a single log line.
  EXPECT_EQ(spawn("glock_17")->_ActionInBackpack(), 1);
  EXPECT_EQ(spawn("key_green")->_ActionInBackpack(), 1);
  EXPECT_EQ(spawn("sniper1")->_ActionInBackpack(), 1);
  EXPECT_EQ(carried(), (Carried{{"glock_17", 1}, {"key_green", 1}, {"sniper1", 1}}));
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(player()->_valueTool->_name.empty());
}

TEST_F(Items, TheCrateBreaksOnlyUnderTheAxe) {
  game::PlayerUpgrades* stats = player()->_PlayerUpgrades.get();
  stats->_Power = 20.7f;
  auto* crate = static_cast<game::box*>(spawn("box"));
  ASSERT_NE(crate, nullptr);
  crate->_Action();
  EXPECT_EQ(crate->_Lifes, 50);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Need an axe"}));

  // A blow is the player's strength (0.5 to 2 times its base), cut to an integer.
  player()->_valueTool->_name = "axe";
  crate->_Action();
  // With a strength of 20.7 the weakest blow is 10.35, cut to 10, and the strongest is 41.4, cut
  // to 41. Each blow therefore takes at least 10 of the 50 lives, and the loop below is sure to
  // end.
  EXPECT_GE(crate->_damage, 10);
  EXPECT_LE(crate->_damage, 41);
  EXPECT_EQ(crate->_Lifes, 50 - crate->_damage);
  while (crate->_Lifes > 0) crate->_Action();
  EXPECT_FALSE(crate->gameObject().activeSelf());
  EXPECT_TRUE(carried().empty());  // a crate never goes into the backpack
}

TEST_F(Items, ACoinAddsFiftyAndKeepsNothing) {
  EventLog events;
  events.listen(world, "changeMoney");
  Vostrel::_Money = 100;
  spawn("coin")->_Action();
  EXPECT_EQ(Vostrel::_Money, 150);
  EXPECT_EQ(events.names.size(), 1u);
  EXPECT_TRUE(carried().empty());
}

TEST_F(Items, TheKeyboardHintGoesAwayOnAPhone) {
  for (const char* device : {"mobile", "desktop"}) {
    // The device is set before the hint is created, so the hint's first frame already sees it.
    Vostrel::_Device = device;
    const engine::Ref<engine::GameObject> hint(world.createObject("Hint"));
    hint->addComponent<game::KeyHelp>();
    frames(1);
    EXPECT_EQ(bool(hint), std::string(device) != "mobile") << device;
  }
}

}  // namespace
