// Doors, locks and windows of the Sandbox's house corner: swinging both
// ways and back, a bot's passage, the navigation mesh through a shut and an
// open door, the key in the hand against the key in the backpack, and a
// pane broken by one blow or two.
#include <gtest/gtest.h>

#include "engine/nav/nav_scene.h"
#include "engine/physics/physics_scene.h"
#include "game/combat/damage.h"
#include "game/items/doors/door.h"
#include "game/items/doors/lock_by_key.h"
#include "game/items/doors/windows_break.h"
#include "items_fixture.h"

namespace {

using game::Vostrel;

struct Doors : test::Items {
  /// A fresh sandbox for the next case of a table.
  void reload() {
    TearDown();
    SetUp();
  }
  game::Door* door() { return world.findObjectOfType<game::Door>(); }
  game::LockByKey* lock() { return world.findObjectOfType<game::LockByKey>(); }
  void hold(const std::string& name) {
    test::holdItems(*player(), false, false);
    player()->_valueTool->_name = name;
  }
  bool pathInto() {
    engine::nav::Path path;
    // From the porch to the middle of the room: the door is the only way in
    // (the window's opening is closed to the mesh).
    return engine::navCalculatePath(world, {8.5f, 0, 15.5f}, {9.f, 0, 21.5f}, path) &&
           path.status == engine::nav::PathStatus::Complete;
  }
};

TEST_F(Doors, ATapSwingsTheLeafOpenAndShutAgainAboutItsClosedYaw) {
  struct Case {
    float angle;
    float openYaw;
  };
  for (const Case c : {Case{90, 270}, Case{-90, 90}}) {
    game::Door* d = door();
    ASSERT_NE(d, nullptr);
    d->Angle = c.angle;
    EXPECT_NEAR(d->AngleY, 180, 0.01f);
    d->_Action();
    seconds(0.3f);
    EXPECT_TRUE(d->Open);
    EXPECT_NEAR(d->yaw(), c.openYaw, 0.01f) << "Angle " << c.angle;
    EXPECT_TRUE(d->_boxCollider->enabled()) << "the leaf is solid again after the swing";
    d->_Action();
    seconds(0.3f);
    EXPECT_FALSE(d->Open);
    EXPECT_NEAR(d->yaw(), 180, 0.01f) << "Angle " << c.angle;
  }
}

TEST_F(Doors, ASwingTurnsTheShortWayAcrossNorth) {
  game::Door* d = door();
  d->transform().setRotation(engine::fromEuler({0, 270, 0}));
  d->AngleY = 270;
  d->Angle = 90;  // open at 360: the leaf turns 90 degrees, never 270
  d->_Action();
  float widest = 0;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    const float turned = std::fabs(std::remainder(d->yaw() - 270.f, 360.f));
    widest = std::max(widest, turned);
  }
  EXPECT_NEAR(std::remainder(d->yaw(), 360.f), 0, 0.01f);
  EXPECT_LE(widest, 90.5f);
}

TEST_F(Doors, ATapIsRefusedWhileAWindowIsOpen) {
  engine::GameObject* other = world.createObject("SomeWindow");
  Vostrel::_openedWindows.emplace_back(other);
  door()->_Action();
  seconds(0.3f);
  EXPECT_FALSE(door()->Open);
  EXPECT_NEAR(door()->yaw(), 180, 0.01f);
}

TEST_F(Doors, ABotWalkingThroughOpensTheDoorAndLeavesItShut) {
  game::Door* d = door();
  d->_Action();  // the player left it open: the bot leaves it shut all the same
  seconds(0.3f);
  ASSERT_TRUE(d->Open);
  engine::GameObject* bot = world.createObject("Bot");
  bot->setTag("Bot");
  bot->addComponent<engine::BoxCollider>()->size = {0.5f, 1.8f, 0.5f};
  bot->addComponent<engine::Rigidbody>()->isKinematic = true;
  // Closed first, so the walk-in has a shut door to open.
  d->_CloseDoor();
  seconds(0.3f);
  bool opened = false;
  for (float z = 14.f; z < 22.f; z += 3.f * kFrame) {  // 3 m/s through the doorway
    bot->transform().setPosition({8.5f, 1, z});
    frames(1);
    opened = opened || d->Open;
  }
  seconds(1.f);
  EXPECT_TRUE(opened) << "it opened for the bot";
  EXPECT_FALSE(d->Open);
  EXPECT_NEAR(d->yaw(), 180, 0.01f);
}

TEST_F(Doors, OnlyBotsAndPetsOpenTheDoorByWalkingIn) {
  for (const char* tag : {"Untagged", "Player", "Pet", "BotEnemy"}) {
    reload();
    engine::GameObject* body = world.createObject("Body");
    body->setTag(tag);
    body->transform().setPosition({8.5f, 1, 14});
    body->addComponent<engine::BoxCollider>()->size = {0.5f, 1.8f, 0.5f};
    body->addComponent<engine::Rigidbody>()->isKinematic = true;
    frames(2);
    body->transform().setPosition({8.5f, 1, 17.3f});
    seconds(0.2f);
    const bool opens = std::string(tag) == "Pet" || std::string(tag) == "BotEnemy";
    EXPECT_EQ(door()->Open, opens) << tag;
  }
}

TEST_F(Doors, AShutDoorClosesThePathAndAnOpenOneLetsItThrough) {
  frames(2);
  EXPECT_FALSE(pathInto()) << "shut";
  door()->_Action();
  seconds(0.3f);
  EXPECT_TRUE(pathInto()) << "open";
  door()->_Action();
  seconds(0.3f);
  EXPECT_FALSE(pathInto()) << "shut again";
}

TEST_F(Doors, TheLockAnswersTheKeyInTheHandOnly) {
  struct Case {
    const char* what;
    std::string inHand;
    test::Carried carried;
    std::string message;  // "" : the lock opens
  };
  const std::vector<Case> cases = {
      {"no key at all", "", {}, "Locked. Need the right key"},
      {"the key in the backpack only", "", {{"key_blue", 1}}, "The key is in the backpack. Take it in your hands."},
      {"a used-up key in the backpack", "", {{"key_blue", 0}}, "Locked. Need the right key"},
      {"another key in the hand, the right one in the backpack", "key_green", {{"key_blue", 1}, {"key_green", 1}},
       "The key is in the backpack. Take it in your hands."},
      {"the right key in the hand", "key_blue", {{"key_blue", 1}}, ""},
  };
  for (const Case& c : cases) {
    if (&c != &cases.front()) reload();
    standAt({8.5f, 0, 21.f});  // in the room: the falling pieces are cleaned up only far from the player
    messages.shown.clear();
    carry(c.carried);
    hold(c.inHand);
    game::LockByKey* l = lock();
    ASSERT_NE(l, nullptr);
    l->_Action();
    l->_Action();  // a second tap: no second message, nothing more while unlocking
    if (c.message.empty()) {
      EXPECT_TRUE(messages.shown.empty()) << c.what;
      EXPECT_TRUE(l->_Key->activeSelf()) << c.what << ": the key shows in the padlock";
      seconds(1.2f);
      EXPECT_EQ(lock(), nullptr) << c.what << ": the lock is gone";
      engine::GameObject* padlock = world.find("Padlock");
      ASSERT_NE(padlock, nullptr) << c.what;
      EXPECT_EQ(padlock->transform().parent(), nullptr) << "the padlock falls on its own";
      EXPECT_NE(padlock->getComponent<engine::Rigidbody>(), nullptr);
      EXPECT_EQ(count("key_blue"), 1) << "the key is not used up";
    } else {
      EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.what;
      EXPECT_FALSE(l->_Key->activeSelf());
      seconds(1.5f);
      EXPECT_EQ(lock(), l) << c.what << ": still locked";
    }
  }
}

TEST_F(Doors, ALockWhoseKeyIsNoItemSaysSoOnceAndStaysShut) {
  lock()->_name = "key_nowhere";
  hold("key_blue");
  lock()->_Action();
  frames(200);
  lock()->_Action();
  const auto told = std::count_if(problems.begin(), problems.end(),
                                  [](const std::string& p) { return p.find("key_nowhere") != std::string::npos; });
  EXPECT_EQ(told, 1);
  EXPECT_EQ(lock()->_State, 0);
}

TEST_F(Doors, APaneBreaksWhenItsLivesAreSpentByOneBlowOrMore) {
  struct Case {
    std::vector<float> blows;
    bool broken;
  };
  const std::vector<Case> cases = {{{10}, true}, {{5, 5}, true}, {{5}, false}, {{9.9f}, false}};
  for (const Case& c : cases) {
    if (&c != &cases.front()) reload();
    auto* pane = world.findObjectOfType<game::windowsBreak>();
    ASSERT_NE(pane, nullptr);
    auto* box = pane->getComponent<game::Damage>();
    ASSERT_NE(box, nullptr);
    for (float blow : c.blows) box->_SetDamage(blow, {});
    frames(2);
    EXPECT_EQ(world.findObjectOfType<game::windowsBreak>() == nullptr, c.broken);
    EXPECT_EQ(world.find("WindowsBreak") != nullptr, c.broken);
  }
}

}  // namespace
