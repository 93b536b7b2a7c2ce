// The neighbour's farm as the level builder writes it, with its scripts:
// the openings, the cans and keys of Olivia's set, the van out of gas, the
// companions' remarks, and Liam's set (the hidden van and companions, the
// moved spawn, the gun safe and the reminder once the maniac is dead).
#include <gmock/gmock.h>

#include "game/bots/bots_name.h"
#include "game/bots/sn_maniac.h"
#include "game/bots/walkers.h"
#include "game/core/event_manager.h"
#include "game/core/object_id.h"
#include "game/items/doors/door.h"
#include "game/items/containers/object_to_open.h"
#include "game/levels/farm_level.h"
#include "game/levels/level_common.h"
#include "game/ui/canvas_message_dialog.h"
#include "game/ui/message.h"
#include "levels_fixture.h"

namespace test {
namespace {

using game::Vostrel;

struct Farm : LevelsYard {
  void SetUp() override {
    LevelsYard::SetUp();
    withLocationLevels();
  }
  /// The set's level already in, as its loader would put it (no maniac).
  void enter(const char* set) {
    ASSERT_TRUE(world.loadSceneNow(std::string("GameHorror2") + set));
    frames(2);
    ASSERT_NE(player(), nullptr);
  }
  template <class T>
  T* first() const {
    return world.findObjectOfType<T>();
  }
  /// The numbered containers that hold `item`.
  std::vector<int> holders(const std::string& item, int from, int to) const {
    std::vector<int> out;
    for (int id = from; id <= to; ++id) {
      engine::GameObject* o = game::ObjectId::GetObjectById(id);
      auto* c = o ? o->getComponent<game::ObjectToOpen>() : nullptr;
      if (!c) continue;
      for (const auto& e : *c->_ObjectsInObjectToOpen)
        if (e._Name == item && e._Cols > 0) out.push_back(id);
    }
    return out;
  }
};

TEST_F(Farm, OliviasOpeningTheCansAndTheKeys) {
  enter("Achiv1");
  EXPECT_FALSE(controlsShown()) << "the opening hides the controls";
  frames(3);
  game::ui::CanvasMessageDialog* bubble = first<game::ui::CanvasMessageDialog>();
  ASSERT_NE(bubble, nullptr) << "the bubble from the first frame";
  EXPECT_THAT(bubble->_SendText, ::testing::HasSubstr("no gas left"));
  // one can on one marker of each of the three kinds
  for (const char* marker : {"fuelCanisterPoint", "fuelCanisterPoint1", "fuelCanisterPoint2"}) {
    int found = 0;
    for (engine::GameObject* m : game::markersOf(world, marker))
      for (int i = 0; i < m->transform().childCount(); ++i) found += m->transform().child(i)->gameObject().name() == "fuelCanister";
    EXPECT_EQ(found, 1) << marker;
  }
  EXPECT_EQ(holders("key_blue", 10, 21).size(), 1u);
  EXPECT_THAT(holders("key_blue", 10, 21), ::testing::Each(::testing::Le(17)));
  ASSERT_EQ(holders("key_green", 10, 21).size(), 1u);
  EXPECT_GE(holders("key_green", 10, 21)[0], 18) << "the green key is in the cellar";
  seconds(8.2f);
  EXPECT_TRUE(controlsShown()) << "back after 8 s";
  EXPECT_EQ(first<game::StartGameHorror2>(), nullptr) << "the opening and its camera are gone";
}

// Three uses with a can in hand pour three cans (a use without one only
// counts); each pour shows its count, however quick, in the one message of
// the van; the next use wins and the van leaves the level.
TEST_F(Farm, TheVanTakesThreeCansAndTheFourthUseWins) {
  enter("Achiv1");
  auto* van = first<game::CarHippieVanGame2>();
  ASSERT_NE(van, nullptr);
  EXPECT_EQ(game::ObjectId::GetObjectById(5), &van->gameObject());
  auto use = [&](const char* tool) {
    hold(tool);
    van->_Action();
    frames(4);
  };
  auto shown = [&] {
    std::vector<std::string> texts;
    for (auto* m : world.findObjectsOfType<game::ui::Message>()) texts.push_back(m->text());
    return texts;
  };
  use("axe");
  EXPECT_EQ(van->_State_CarBenzin, 0);
  EXPECT_THAT(shown(), ::testing::ElementsAre("Need gas 0/3"));
  use("axe");
  EXPECT_THAT(shown(), ::testing::ElementsAre("Need gas 0/3")) << "a use without a can adds no message";
  give("fuelCanister", 3);
  for (int can = 1; can <= 3; ++can) {
    use("fuelCanister");
    EXPECT_EQ(van->_State_CarBenzin, can);
    EXPECT_EQ(inBackpack("fuelCanister"), 3 - can);
    EXPECT_EQ(Vostrel::_StatePlayer, "normal");
    EXPECT_THAT(shown(), ::testing::ElementsAre("Need gas " + std::to_string(can) + "/3"));
  }
  use("axe");
  EXPECT_EQ(Vostrel::_StatePlayer, "win");
  EXPECT_TRUE(game::achievementRecord(1)->_Completed);
  EXPECT_FALSE(van->gameObject().activeSelf());
  EXPECT_NE(object("PromoWin"), nullptr);
}

// The cellar door opens to a hunter at its own doorway, from the pantry or
// from the stair's landing, and shuts again after him; standing open, it
// stays open when one comes in by the back door, in the hall behind the
// wall beside its hinge.
TEST_F(Farm, TheCellarDoorAnswersOnlyHuntersAtItsOwnDoorway) {
  enter("Achiv4");
  auto* door = object("CellarDoor")->getComponent<game::Door>();
  ASSERT_NE(door, nullptr);
  struct Case {
    const char* where;
    bool openBefore;
    engine::Vec3 at;
    bool openSoon, openLater;  // 0.3 s after he steps there, and 0.5 s after he has gone again
  };
  const Case cases[] = {
      {"in the pantry before the shut door", false, {0.8f, 1, 4.0f}, true, false},
      {"on the landing behind the shut door", false, {0.9f, 1, 5.15f}, true, false},
      {"in the hall by the back door, the door open", true, {-0.5f, 1, 5.6f}, true, true},
      {"in the hall by the back door, the door shut", false, {-0.5f, 1, 5.6f}, false, false},
  };
  for (const Case& c : cases) {
    if (door->Open != c.openBefore) c.openBefore ? door->_OpenDoor() : door->_CloseDoor();
    engine::GameObject* body = world.createObject("Hunter");
    body->setTag("BotEnemy");
    body->transform().setPosition({-0.5f, 1, 9});  // outside the back door
    body->addComponent<engine::BoxCollider>()->size = {0.46f, 1.8f, 0.46f};  // a maniac's capsule
    body->addComponent<engine::Rigidbody>()->isKinematic = true;
    frames(20);
    ASSERT_EQ(door->Open, c.openBefore) << c.where;
    body->transform().setPosition(c.at);
    seconds(0.3f);
    EXPECT_EQ(door->Open, c.openSoon) << c.where;
    body->transform().setPosition({-0.5f, 1, 9});
    seconds(0.5f);
    EXPECT_EQ(door->Open, c.openLater) << c.where;
    body->destroy();
  }
}

// Ava, standing at the van's rear, makes one of her two remarks there; Emma
// says nothing in Ava's volume; once the hunt starts both volumes fall silent.
TEST_F(Farm, TheCompanionsRemarkInTheirOwnVolumesUntilTheHuntStarts) {
  enter("Achiv1");
  seconds(1);
  auto* say1 = first<game::SNTriggerSay1>();
  ASSERT_NE(say1, nullptr);
  ASSERT_TRUE(say1->_BotAnyDialog) << "Ava starts in her volume";
  game::BotAnyDialog* remark = say1->_BotAnyDialog.get();
  EXPECT_THAT(remark->_IDtranslate, ::testing::AnyOf(15, 16));
  EXPECT_EQ(remark->gameObject().name(), "MyNewObject");
  EXPECT_EQ(remark->transform().parent(), &object("Ava")->transform());
  // Emma walked into Ava's volume: nothing
  engine::GameObject* emma = object("Emma");
  game::BotAnyDialog* before = say1->_BotAnyDialog.get();
  emma->transform().setPosition({-2, 0, -35});
  frames(3);
  EXPECT_EQ(say1->_BotAnyDialog.get(), before);
  seconds(5.2f);
  EXPECT_EQ(object("MyNewObject"), nullptr) << "a remark goes after 5 s";
  game::EventManager::TriggerEvent("StartEnemyGame");
  EXPECT_EQ(say1->_State, 1);
  EXPECT_EQ(first<game::SNTriggerSay0>()->_State, 1);
}

// Ava likes the quiet once, after the opening and before the maniac comes;
// once the hunt is on she never says it, also when it starts before her line.
TEST_F(Farm, AvaLikesTheQuietOnceAndOnlyBeforeTheHunt) {
  auto calmLines = [&] {
    int n = 0;
    for (auto* d : world.findObjectsOfType<game::BotAnyDialog>()) n += d->_IDtranslate == 17 ? d->spoken : 0;
    return n;
  };
  enter("Achiv1");
  seconds(9);
  EXPECT_EQ(calmLines(), 0) << "not over the opening";
  seconds(3);
  EXPECT_EQ(calmLines(), 1);
  seconds(80);
  EXPECT_EQ(calmLines(), 1) << "once";
  game::EventManager::TriggerEvent("StartEnemyGame");
  frames(2);
  EXPECT_EQ(object("CalmLine"), nullptr) << "the line goes with the calm";

  enter("Achiv1");
  seconds(3);
  game::EventManager::TriggerEvent("StartEnemyGame");
  seconds(80);
  EXPECT_EQ(calmLines(), 0) << "a hunt from 3 s on";
}

// Liam's set: the van and both companions are gone, he stands on the east
// field; the glock is in the gun safe; with no maniac alive the reminder
// comes every 30 s of game time, and not while one lives.
TEST_F(Farm, LiamsSetHidesTheVanAndCompanionsAndRemindsOnceTheManiacIsDead) {
  enter("Achiv4");
  for (int id : {5, 22, 23}) {
    engine::GameObject* o = game::ObjectId::GetObjectById(id);
    ASSERT_NE(o, nullptr) << id;
    EXPECT_FALSE(o->activeSelf()) << id;
  }
  EXPECT_NEAR(player()->transform().position().x, 48, 0.1f);
  EXPECT_NEAR(player()->transform().position().z, -5, 0.1f);
  EXPECT_THAT(holders("glock_17", 10, 21), ::testing::ElementsAre(21));
  EXPECT_EQ(holders("key_blue", 10, 21).size(), 1u);
  EXPECT_TRUE(holders("key_green", 10, 21).empty());
  auto* script = first<game::ScNeLevel2Achiv4>();
  ASSERT_NE(script, nullptr);
  game::ManiacList::ListManiacs.push_back("Jason");
  seconds(40);
  EXPECT_EQ(script->StateShowMessage, 0.f) << "no reminder while Jason lives";
  game::ManiacList::ListManiacs.clear();
  frames(2);
  const float first = script->StateShowMessage;
  EXPECT_GT(first, 40.f);
  seconds(29);
  EXPECT_EQ(script->StateShowMessage, first);
  seconds(1.5f);
  EXPECT_NEAR(script->StateShowMessage, first + 30, 0.1f);
}

}  // namespace
}  // namespace test
