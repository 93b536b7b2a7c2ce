// The backpack window: what it lists, selecting and using, the keys that
// open and close it, saving on close, the HUD button's pulse, the class-wide
// removal, and the owned-item rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/interaction/world_pointer.h"
#include "game/core/event_manager.h"
#include "game/core/s_player_prefs.h"
#include "game/items/backpack/back_pack.h"
#include "game/items/backpack/back_pack_once.h"
#include "game/items/backpack/item_back_pack.h"
#include "game/items/backpack/object_is_back_pack.h"
#include "items_fixture.h"

namespace {

using game::BackPack;
using game::ItemBackPack;
using game::Vostrel;
using test::Carried;

// Drives the real window through key presses and world steps, then reads the result back from the
// widgets, the game statics and the save. The helpers look the window up through
// BackPack::instance on each call, so they stay valid after it closes, while pointers from open()
// and cells() do not.
struct Backpack : test::Items {
  game::BackPackOnce* button() { return world.findObjectOfType<game::BackPackOnce>(); }
  // The press and the release each get a world step of their own, so code that reacts to either
  // edge sees it. Setting both before one step would hide the press.
  void tapKey(const char* name) {
    key(name, true);
    frames(1);
    key(name, false);
    frames(1);
  }
  // Returns null when the key was refused, which TheKeyOpensOnlyWhenNoWindowIsOpenAndClosesItsOwn
  // relies on. The two extra steps give the window time to appear and fill its list before a test
  // reads it.
  BackPack* open() {
    tapKey("I");
    frames(2);
    return BackPack::instance.get();
  }
  // Gives the cells in child order, which is the list order the tests index by. With no window the
  // result is empty rather than an error, so check the window first where an empty list would pass
  // by accident.
  std::vector<ItemBackPack*> cells() {
    std::vector<ItemBackPack*> out;
    if (BackPack* w = BackPack::instance.get())
      for (int i = 0; i < w->_Content->transform().childCount(); ++i)
        out.push_back(w->_Content->transform().child(i)->gameObject().getComponent<ItemBackPack>());
    return out;
  }
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (ItemBackPack* c : cells()) out.push_back(c->_Object->_Name + ":" + c->_Count->text);
    return out;
  }
};

// Six entries go in and three cells come out: banana at 0 and key_blue at -1 are skipped for their
// counts, nosuch for its missing template. The indices below therefore count cells and not
// entries, so cells()[1] is glock_17 although it is the third entry carried.
TEST_F(Backpack, OpensPausedWithACellForEachEntryAboveZeroInListOrder) {
  carry({{"apple", 2}, {"banana", 0}, {"glock_17", 1}, {"nosuch", 3}, {"key_blue", -1}, {"wheel", 1}});
  BackPack* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Vostrel::_GamePause);
  ASSERT_EQ(Vostrel::_openedWindows.size(), 1u);
  // What gets registered is the window's own object, directly under the canvas, not a wrapper or
  // one of its children.
  EXPECT_EQ(Vostrel::_openedWindows[0].get(), &w->gameObject());
  EXPECT_EQ(&w->transform().parent()->gameObject(), Vostrel::_Canvas.get());
  EXPECT_EQ(listed(), (std::vector<std::string>{"apple:2", "glock_17:1", "wheel:1"}));
  EXPECT_EQ(cells()[1]->_TypeObject, "Weapons");
  EXPECT_EQ(cells()[0]->_Ico->picture, "Icons/Objects/apple");
  EXPECT_EQ(cells()[0]->_Desc, "Satisfies hunger");
  // The unknown name is told once, with its path, and stays in the list.
  const auto told = std::count_if(problems.begin(), problems.end(),
                                  [](const std::string& p) { return p.find("nosuch") != std::string::npos; });
  EXPECT_EQ(told, 1);
  // Nothing selected: no picture, no description, no buttons.
  EXPECT_FALSE(w->_ImageSelect->gameObject().activeSelf());
  EXPECT_FALSE(w->_ButtonSelect->activeSelf());
  EXPECT_FALSE(w->_UpdateButton->activeSelf());
  EXPECT_TRUE(w->_InfoItem->text.empty());

  tapKey("Escape");
  frames(1);
  EXPECT_FALSE(BackPack::instance);
  EXPECT_FALSE(Vostrel::_GamePause);
  EXPECT_TRUE(Vostrel::_openedWindows.empty());
  // Closing saved: the unknown name is kept in the save, untouched.
  EXPECT_EQ(game::SPlayerPrefs::GetString("_BackPack", ""), "apple:2;glock_17:1;nosuch:3;wheel:1;");
  // Only the saved string drops the entries at or below zero. The list in memory keeps all six, so
  // saving must not be taken for a clean-up of the carried items.
  EXPECT_EQ(carried().size(), 6u);
}

TEST_F(Backpack, ATemplateWithoutAnItemBehaviourIsToldOnceAndShowsNoCell) {
  namespace fs = std::filesystem;
  const fs::path extra = fs::path(HL_BINARY_DIR) / "test_data" / "items_broken";
  fs::create_directories(extra / "Objects");
  std::ofstream(extra / "Objects/lamp_broken.tpl.json") << R"({"name": "lamp_broken", "components": [{"type": "MeshRenderer"}]})";
  // The extra folder is added to the usual roots instead of replacing them, so apple still
  // resolves beside the broken template. The swap comes before the first open, when the window
  // looks its templates up.
  world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{
      extra.string(), HL_SOURCE_DIR "/tests/game/player/data", HL_SOURCE_DIR "/assets"}));
  carry({{"lamp_broken", 2}, {"apple", 1}});
  // Two rounds are needed to prove "once": a message repeated at each opening would make the count
  // 2.
  for (int i = 0; i < 2; ++i) {
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"apple:1"}));
    BackPack::instance->_Close();
    frames(1);
  }
  const auto told = std::count_if(problems.begin(), problems.end(),
                                  [](const std::string& p) { return p.find("Objects/lamp_broken") != std::string::npos; });
  EXPECT_EQ(told, 1);
  // The entry without a cell keeps its count of 2 in the save, so a broken template costs the
  // player nothing.
  EXPECT_EQ(game::SPlayerPrefs::GetString("_BackPack", ""), "lamp_broken:2;apple:1;");
}

// One window is kept open through all three clicks, so each case also checks that the state left
// by the cell before it is replaced: the use button goes on, off and on again.
TEST_F(Backpack, SelectingShowsThePictureTheTextAndUseOnlyWhereTheItemAllowsIt) {
  carry({{"apple", 1}, {"tv", 1}, {"glock_17", 1}});
  BackPack* w = open();
  ASSERT_EQ(cells().size(), 3u);
  struct Case {
    int cell;
    bool use;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
    cells()[size_t(c.cell)]->_Click();
    EXPECT_EQ(w->_ButtonSelect->activeSelf(), c.use) << c.cell;
    EXPECT_TRUE(w->_ImageSelect->gameObject().activeSelf());
    EXPECT_EQ(w->_ImageSelect->picture, cells()[size_t(c.cell)]->_Ico->picture);
    EXPECT_EQ(w->_SelectItemBackPack.get(), cells()[size_t(c.cell)]);
    EXPECT_TRUE(cells()[size_t(c.cell)]->_Frame->activeSelf());
    // The upgrade screen's button shows for the firearm only.
    EXPECT_EQ(w->_UpdateButton->activeSelf(), c.cell == 2) << c.cell;
  }
  // The last click was on cell 2, so the frame that cell 0 got in the first round must have been
  // taken away by a later selection.
  EXPECT_FALSE(cells()[0]->_Frame->activeSelf());
}

TEST_F(Backpack, TheUpgradeButtonShowsForAFirearmOnceTheUpgradeScreenIsInTheBuild) {
  namespace fs = std::filesystem;
  const fs::path extra = fs::path(HL_BINARY_DIR) / "test_data" / "items_upgrade";
  fs::create_directories(extra / "Engine/Backpack");
  std::ofstream(extra / "Engine/Backpack/WeaponUpdate.tpl.json") << R"({"name": "WeaponUpdate"})";
  world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{
      extra.string(), HL_SOURCE_DIR "/tests/game/player/data", HL_SOURCE_DIR "/assets"}));
  carry({{"apple", 1}, {"ak47", 1}});
  BackPack* w = open();
  ASSERT_EQ(cells().size(), 2u);
  // Firearm first, apple second: the button has to appear and then go away again, which the
  // opposite order would not show.
  cells()[1]->_Click();
  EXPECT_TRUE(w->_UpdateButton->activeSelf());
  cells()[0]->_Click();
  EXPECT_FALSE(w->_UpdateButton->activeSelf());
}

TEST_F(Backpack, UsingTheLastAppleWritesZeroClosesAndItIsNotListedAgain) {
  carry({{"apple", 1}, {"banana", 2}});
  Vostrel::_Food = 50;
  open();
  cells()[0]->_Click();
  // The cell is fetched before the use and its text read before the next step, because the window
  // closes on using the item and its cells go with it.
  ItemBackPack* cell = cells()[0];
  BackPack::instance->_SelectUse();
  EXPECT_EQ(cell->_Count->text, "0");
  // An apple is worth 2 food here, 50 to 52.
  EXPECT_EQ(Vostrel::_Food, 52);
  frames(1);
  EXPECT_FALSE(BackPack::instance);
  // The apple now at zero is left out of the saved string, and the second open shows that it gets
  // no cell either.
  EXPECT_EQ(game::SPlayerPrefs::GetString("_BackPack", ""), "banana:2;");
  open();
  EXPECT_EQ(listed(), (std::vector<std::string>{"banana:2"}));
}

TEST_F(Backpack, KeysAndThePadMoveTheSelectionAndUseIt) {
  // Seven entries give one full row of five and a second row of two, so the cell below index 1
  // exists: 1 + 5 = 6. With fewer than seven the Down step would have no such target.
  carry({{"apple", 1}, {"banana", 1}, {"burger01", 1}, {"hotdog01", 1}, {"tv", 1}, {"pan", 1}, {"sandwich01", 1}});
  Vostrel::_Food = 10;
  BackPack* w = open();
  tapKey("Right");  // nothing selected yet: the first cell
  EXPECT_EQ(w->_SelectItemBackPack.get(), cells()[0]);
  tapKey("Right");
  EXPECT_EQ(w->_SelectItemBackPack.get(), cells()[1]);
  tapKey("Down");  // five cells a row
  EXPECT_EQ(w->_SelectItemBackPack.get(), cells()[6]);
  input.setGamepadConnected(true);
  input.setGamepadButton(engine::GamepadButton::DpadUp, true);
  frames(1);
  input.setGamepadButton(engine::GamepadButton::DpadUp, false);
  frames(1);
  EXPECT_EQ(w->_SelectItemBackPack.get(), cells()[1]);
  tapKey("Return");  // eats the banana
  frames(1);
  // The banana at index 1 adds 4, 10 to 14. The amount also proves which cell was used, as an
  // apple would have given 2.
  EXPECT_EQ(Vostrel::_Food, 14);
  EXPECT_FALSE(BackPack::instance);
}

TEST_F(Backpack, AnEmptyBackpackOpensAnEmptyListAndUseDoesNothing) {
  BackPack* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(cells().empty());
  // Use is tried by the key and by a direct call, since both have to cope with nothing being
  // selected.
  tapKey("Return");
  w->_SelectUse();
  EXPECT_TRUE(BackPack::instance);
}

TEST_F(Backpack, TheKeyOpensOnlyWhenNoWindowIsOpenAndClosesItsOwn) {
  engine::GameObject* other = world.createObject("Trader");
  // Any object in the list of opened windows is enough to block the key; it need not be a real
  // window.
  Vostrel::_openedWindows.emplace_back(other);
  EXPECT_EQ(open(), nullptr);
  Vostrel::_openedWindows.clear();
  ASSERT_NE(open(), nullptr);
  button()->_ShowBackPack();  // the button while it is open: still one window
  frames(2);
  EXPECT_EQ(world.findObjectsOfType<BackPack>().size(), 1u);
  tapKey("I");
  frames(1);
  EXPECT_FALSE(BackPack::instance);
  EXPECT_NE(open(), nullptr);  // and the next press opens it again
}

TEST_F(Backpack, ATapOnTheWorldRightAfterClosingDoesNothing) {
  standAt({4, 0, 2});
  game::Objects* apple = spawn("apple", position() + engine::Vec3(1, 0.5f, 0));
  open();
  BackPack::instance->_Close();
  frames(1);
  // The two taps bracket the pause after closing: the first comes a little over 0.2 s after it and
  // is ignored, the second at about 0.6 s and is accepted. Changing a wait here can move a tap
  // across that limit.
  seconds(0.2f);  // 0.25 s after the close (with the 0.05 s of the tap)
  engine::deliverPointer(apple->gameObject(), true);
  engine::deliverPointer(apple->gameObject(), false);
  seconds(0.1f);
  EXPECT_EQ(count("apple"), -1);
  seconds(0.3f);
  engine::deliverPointer(apple->gameObject(), true);
  engine::deliverPointer(apple->gameObject(), false);
  seconds(0.1f);
  EXPECT_EQ(count("apple"), 1);
}

TEST_F(Backpack, TheButtonPulsesOnceAndDropsTheChangesDuringAPulse) {
  game::BackPackOnce* b = button();
  ASSERT_NE(b, nullptr);
  engine::Transform& picture = b->_image->transform();
  // The first event carries an item name and the later ones carry nothing; a pulse starts either
  // way.
  game::EventManager::TriggerEvent("updateBackPack", game::EventPayload::of(std::string("apple")));
  EXPECT_TRUE(b->isAnimating);
  seconds(0.3f);
  EXPECT_NEAR(picture.localScale().x, 1.2f, 0.02f);
  game::EventManager::TriggerEvent("updateBackPack");  // dropped
  // This brings the total to 1.5 s, enough for the pulse to end. The further 0.3 s below would
  // find the picture near 1.2 again if the dropped event had been queued.
  seconds(1.2f);
  EXPECT_FALSE(b->isAnimating);
  EXPECT_FLOAT_EQ(picture.localScale().x, 1.f);
  seconds(0.3f);
  EXPECT_FLOAT_EQ(picture.localScale().x, 1.f);  // no second pulse
  game::EventManager::TriggerEvent("updateBackPack");
  EXPECT_TRUE(b->isAnimating);
}

// The duplicate apple shows that only the first match changes: 5 - 2 = 3 while the 7 stays. With
// `all` the count of 9 is ignored and the entry becomes 0. Without it nothing stops at zero, so
// key_blue goes 1 - 3 = -2. Names match by case, and an unknown name changes nothing.
TEST_F(Backpack, DeleteItemLowersOrClearsTheFirstEntryAndNeverRemovesIt) {
  struct Case {
    const char* name;
    int count;
    bool all;
    Carried after;
  };
  const Case cases[] = {
      {"apple", 2, false, {{"apple", 3}, {"key_blue", 1}, {"apple", 7}}},
      {"apple", 9, true, {{"apple", 0}, {"key_blue", 1}, {"apple", 7}}},
      {"key_blue", 3, false, {{"apple", 5}, {"key_blue", -2}, {"apple", 7}}},
      {"Apple", 1, false, {{"apple", 5}, {"key_blue", 1}, {"apple", 7}}},
      {"nosuch", 1, true, {{"apple", 5}, {"key_blue", 1}, {"apple", 7}}},
  };
  for (const Case& c : cases) {
    // The list is set again for each case because the call before it changed it.
    carry({{"apple", 5}, {"key_blue", 1}, {"apple", 7}});
    BackPack::_DeleteItem(c.name, c.count, c.all);
    EXPECT_EQ(carried(), c.after) << c.name;
  }
}

TEST_F(Backpack, AnItemThePlayerCarriesIsNotOfferedAgain) {
  struct Case {
    bool destroyIfHave;
    int carriedCount;  // -1: no entry
    bool stays;
  };
  // Only a count above zero makes the item owned: an entry left at 0 counts the same as no entry.
  // The last case shows that the flag must also be set.
  for (const Case& c : {Case{true, 1, false}, Case{true, 0, true}, Case{true, -1, true}, Case{false, 1, true}}) {
    if (c.carriedCount < 0) carry({});
    else carry({{"key_green", c.carriedCount}});
    game::Objects* key = spawn("key_green");
    key->gameObject().addComponent<game::ObjectIsBackPack>()->_DestroyIfHave = c.destroyIfHave;
    // The reference turns empty when the object is destroyed, so it can be tested after the step,
    // where the raw `key` pointer could dangle.
    const engine::Ref<engine::GameObject> object(&key->gameObject());
    frames(1);
    EXPECT_EQ(bool(object), c.stays) << c.destroyIfHave << " " << c.carriedCount;
  }
}

}  // namespace
