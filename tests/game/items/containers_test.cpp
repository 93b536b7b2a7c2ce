// Containers and their window: what each kind holds, the buttons each
// shows, taking, buying, money items, random contents within their limits,
// a list naming a missing item, the one-window rule and the keys.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/event_manager.h"
#include "game/core/s_player_prefs.h"
#include "game/items/containers/canvas_object_to_open.h"
#include "game/items/containers/object_to_open.h"
#include "items_fixture.h"

namespace {

using game::CanvasObjectToOpen;
using game::CanvasObjectToOpenItem;
using game::Vostrel;

// Opens containers by calling their action directly, then works the one shared window through its
// cells, buttons and keys. Contents come either from containers already in the world or from
// make(), which builds one with a chosen list.
struct Containers : test::Items {
  // Returns whichever window is open after the six steps, or null, so a refused open can hand back
  // an earlier container's window. Close that one and step before opening another.
  CanvasObjectToOpen* open(game::ObjectToOpen* c) {
    c->_Action();
    frames(6);
    return CanvasObjectToOpen::instance.get();
  }
  std::vector<CanvasObjectToOpenItem*> cells() {
    std::vector<CanvasObjectToOpenItem*> out;
    if (CanvasObjectToOpen* w = CanvasObjectToOpen::instance.get()) {
      engine::Transform& t = w->_Content->transform();
      // A cell that was just emptied is still a child until the world steps. Leaving out those
      // waiting to be destroyed lets a test call listed() right after _Buy() or _Give().
      for (int i = 0; i < t.childCount(); ++i)
        if (auto* c = t.child(i)->gameObject().getComponent<CanvasObjectToOpenItem>(); c && !c->gameObject().destroyPending())
          out.push_back(c);
    }
    return out;
  }
  // The cell's text differs by kind: "apple x 2" where things are taken, "cupCola01 100 x 5" where
  // they are sold, with the price before the count.
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (auto* c : cells()) out.push_back(c->_Name + " " + c->_Text->text);
    return out;
  }
  // A name that is not listed clicks nothing and reports nothing, so the selection stays as it
  // was.
  void pick(const std::string& name) {
    for (auto* c : cells())
      if (c->_Name == name) c->_Click();
  }
  // A reference that is empty counts as not shown, so a false result does not prove that the
  // button exists.
  bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  void pressKey(const char* name) {
    key(name, true);
    frames(1);
    key(name, false);
    frames(2);
  }
  /// A container of `T` with these contents, on the floor near the start.
  template <class T>
  T* make(const std::vector<std::string>& names, const std::vector<std::int32_t>& cols, bool random = false) {
    engine::GameObject* o = world.createObject("Made");
    auto* c = o->addComponent<T>();
    // Vending machines take their contents in other fields and have no random switch here, so
    // `random` is ignored for them.
    if constexpr (std::is_same_v<T, game::Vendings>) {
      c->_Objects = names;
      c->_Cols = cols;
    } else {
      c->_ObjectsRandom = names;
      c->_ColsRandom = cols;
      c->_Random = random;
    }
    // The contents are set before this step and the container's own list is ready after it;
    // RandomContentsStayWithinTheirLimits reads that list without opening a window.
    frames(1);
    return c;
  }
};

TEST_F(Containers, AVendingMachineSellsAndACabinetGivesAndNeitherOffersEverything) {
  CanvasObjectToOpen* w = open(world.findObjectOfType<game::Vendings>());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(listed(), (std::vector<std::string>{"cupCola01 100 x 5", "drinkSmall 50 x 5", "chocolateBar01 90 x 3",
                                                "sandwich01 80 x 3"}));
  EXPECT_TRUE(shown(w->_buttonBuy));
  EXPECT_FALSE(shown(w->_buttonGive));
  EXPECT_FALSE(shown(w->_buttonGiveAll));
  EXPECT_TRUE(Vostrel::_GamePause);
  EXPECT_EQ(Vostrel::_openedWindows.size(), 1u);
  EXPECT_TRUE(w->_ObjectRender) << "the preview copy of the machine";
  w->_Close();
  // The closed window has to be gone before the cabinet opens, since only one may be open at a
  // time.
  frames(2);

  w = open(world.findObjectOfType<game::FileCabinet>());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(listed(), (std::vector<std::string>{"first_aid_box x 2", "ammo_pistols x 2", "cash_doll x 4"}));
  EXPECT_FALSE(shown(w->_buttonBuy));
  EXPECT_TRUE(shown(w->_buttonGive));
  EXPECT_FALSE(shown(w->_buttonGiveAll));
}

TEST_F(Containers, BuyingTakesThePriceAndPutsOneUnitInTheBackpack) {
  Vostrel::_Money = 125;
  CanvasObjectToOpen* w = open(world.findObjectOfType<game::Vendings>());
  // Nothing is selected yet, so this press only asks for a selection; the money is still 125 for
  // the purchase below, which leaves 25.
  w->_Buy();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Select item"});
  pick("cupCola01");
  w->_Buy();
  EXPECT_EQ(Vostrel::_Money, 25);
  EXPECT_EQ(count("cupCola01"), 1);
  EXPECT_EQ(listed()[0], "cupCola01 100 x 4");
  EXPECT_EQ(game::SPlayerPrefs::GetInt("_Money", -1), 25) << "a purchase saves";
  // A real message goes after its 2 s even in a paused game; the recording
  // one counts only unpaused time, so it is taken away here.
  w->_message->destroy();
  frames(1);
  // No second pick is needed because the selection outlives the purchase. The refusal must leave
  // the money, the backpack and the machine's stock alone.
  w->_Buy();  // 25 is not enough for 100
  EXPECT_EQ(messages.shown.back(), "Not enough coins");
  EXPECT_EQ(Vostrel::_Money, 25);
  EXPECT_EQ(count("cupCola01"), 1);
  EXPECT_EQ(listed()[0], "cupCola01 100 x 4");
}

TEST_F(Containers, BuyingTheLastUnitEmptiesTheEntryAndExactMoneyIsEnough) {
  auto* machine = make<game::Vendings>({"apple"}, {1});
  // With exactly the price in hand the purchase must pass and leave 0, so the check has to accept
  // equality.
  Vostrel::_Money = 20;  // an apple's price
  CanvasObjectToOpen* w = open(machine);
  pick("apple");
  w->_Buy();
  EXPECT_EQ(Vostrel::_Money, 0);
  EXPECT_EQ(count("apple"), 1);
  EXPECT_TRUE(listed().empty());
  EXPECT_FALSE(shown(w->_buttonBuy)) << "nothing left to buy";
}

// Unlike buying, which moves one unit, each _Give() empties the whole entry. Coins and cash_doll
// are worth 50 a unit, so 3 and 2 of them make 250, and only the apples reach the backpack.
TEST_F(Containers, CollectTakesEveryUnitAndMoneyGoesStraightToTheMoney) {
  auto* cabinet = make<game::FileCabinet>({"coin", "cash_doll", "apple"}, {3, 2, 4});
  Vostrel::_Money = 0;
  CanvasObjectToOpen* w = open(cabinet);
  for (const char* name : {"coin", "cash_doll", "apple"}) {
    pick(name);
    w->_Give();
    frames(1);
  }
  EXPECT_EQ(Vostrel::_Money, 3 * 50 + 2 * 50);
  EXPECT_EQ(carried(), (test::Carried{{"apple", 4}})) << "no backpack entry for money";
  w->_Give();  // the selection stays: a second press takes nothing
  EXPECT_EQ(count("apple"), 4);
  EXPECT_TRUE(listed().empty());
  EXPECT_FALSE(shown(w->_buttonGive));
  EXPECT_EQ(w->_SelectItemIco->color, (engine::Color{0, 0, 0, 1})) << "the picture goes black";
  // ... into the empty slot it sits in, so the window shows an empty slot
  // and not a black square over the panel.
  engine::Transform* slot = w->_SelectItemIco->transform().parent()->find("SelectWell/Inside");
  ASSERT_NE(slot, nullptr);
  // The two colours are compared with each other, so a new panel colour has to be given to both
  // the slot and the emptied picture.
  EXPECT_EQ(slot->gameObject().getComponent<engine::Image>()->color, w->_SelectItemIco->color);
  w->_Close();
  frames(2);
  EXPECT_FALSE(Vostrel::_GamePause);
  EXPECT_EQ(game::SPlayerPrefs::GetString("_BackPack", ""), "apple:4;") << "closing saves";

  w = open(cabinet);
  ASSERT_NE(w, nullptr) << "an emptied container still opens";
  EXPECT_TRUE(listed().empty());
  EXPECT_FALSE(shown(w->_buttonGive));
  EXPECT_FALSE(shown(w->_buttonBuy));
}

TEST_F(Containers, RandomContentsStayWithinTheirLimits) {
  struct Case {
    bool cabinet;
    int listed;
    std::set<int> possible;
  };
  // The listed number is an inclusive limit for a bin and an exclusive one for a cabinet: 2 gives
  // 0 to 2 in the bin but 0 or 1 in the cabinet, and a cabinet listing 1 always holds 0.
  for (const Case& c : {Case{false, 2, {0, 1, 2}}, Case{true, 2, {0, 1}}, Case{true, 1, {0}}}) {
    std::map<int, int> seen;
    // The sets must match exactly, so every possible count has to turn up. With three about
    // equally likely values, 150 draws miss one with a chance of roughly 1 in 10^26.
    for (int i = 0; i < 150; ++i) {
      game::ObjectToOpen* made = c.cabinet ? static_cast<game::ObjectToOpen*>(make<game::FileCabinet>({"apple"}, {c.listed}, true))
                                           : make<game::RubbishBin>({"apple"}, {c.listed}, true);
      // An entry that drew 0 stays in the list with a count of 0 instead of being removed, so
      // front() is valid on each round.
      ASSERT_EQ(made->_ObjectsInObjectToOpen->size(), 1u);
      ++seen[made->_ObjectsInObjectToOpen->front()._Cols];
      made->gameObject().destroy();
    }
    std::set<int> counts;
    for (const auto& [n, times] : seen) counts.insert(n);
    EXPECT_EQ(counts, c.possible) << (c.cabinet ? "cabinet " : "bin ") << c.listed;
  }
}

TEST_F(Containers, AListedNameWithoutATemplateIsLeftOutAndToldOnce) {
  // A second container naming the same missing item, which stays unopened, shows that the message
  // is given once for the name and not once per container.
  make<game::RubbishBin>({"nosuch"}, {1});
  CanvasObjectToOpen* w = open(make<game::RubbishBin>({"nosuch", "apple"}, {1, 2}));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(listed(), std::vector<std::string>{"apple x 2"});
  const auto told = std::count_if(problems.begin(), problems.end(),
                                  [](const std::string& p) { return p.find("nosuch") != std::string::npos; });
  EXPECT_EQ(told, 1);
}

TEST_F(Containers, TheTestChestHoldsTheBlueKeyAndTheShells) {
  auto* chest = world.findObjectOfType<game::UniversalOpenObject>();
  ASSERT_NE(chest, nullptr);
  open(chest);
  EXPECT_EQ(listed(), (std::vector<std::string>{"key_blue x 1", "ammo_shotguns x 21"}));
}

TEST_F(Containers, OneWindowAtATimeEvenWhenTwoOpenInOneFrame) {
  auto* a = world.findObjectOfType<game::FileCabinet>();
  auto* b = world.findObjectOfType<game::Vendings>();
  // All three calls come before any step, so no window has had a frame to appear and block the
  // next. The test fixes the number of windows, not which container wins.
  a->_Action();
  a->_Action();
  b->_Action();
  frames(6);
  EXPECT_EQ(world.findObjectsOfType<CanvasObjectToOpen>().size(), 1u);
  EXPECT_EQ(Vostrel::_openedWindows.size(), 1u);
  // The backpack key does nothing while it is open.
  pressKey("I");
  EXPECT_EQ(Vostrel::_openedWindows.size(), 1u);
}

TEST_F(Containers, KeysAndThePadSelectTakeAndClose) {
  auto* cabinet = make<game::FileCabinet>({"apple", "banana"}, {1, 2});
  CanvasObjectToOpen* w = open(cabinet);
  // Read before any key is pressed, so the stamp comes from the open window itself and not from a
  // selection.
  const float stamped = Vostrel::_ClickUiTime;
  EXPECT_NEAR(stamped, float(world.time().time), 0.05f) << "every frame stamps the click time";
  auto* in = world.service<engine::InputState>();
  EXPECT_FALSE(in->cursorLocked());
  pressKey("Right");
  EXPECT_EQ(w->_SelectObject, "apple") << "the first key press selects the first cell";
  pressKey("Right");
  EXPECT_EQ(w->_SelectObject, "banana");
  // Return does what the button of this kind of container does: here it takes the whole banana
  // entry, both units.
  pressKey("Return");
  EXPECT_EQ(count("banana"), 2);
  pressKey("Escape");
  EXPECT_FALSE(CanvasObjectToOpen::instance);
  EXPECT_TRUE(Vostrel::_openedWindows.empty());
  EXPECT_FALSE(Vostrel::_GamePause);
}

}  // namespace
