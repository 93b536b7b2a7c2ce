// Markers and the two spawn behaviours: a random marker of a named kind, and
// an item that drops, lands and stays (or falls out of the world and goes).
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/rigidbody.h"
#include "game/items/spawn/markers.h"
#include "game/items/spawn/object_find_spawn.h"
#include "game/items/spawn/rigidbody_object_spawn.h"
#include "items_fixture.h"

namespace {

using test::Items;

constexpr engine::Vec3 kMarkers[3] = {{5, 0, -2}, {6, 0, -3}, {7, 0, -4}};

// The sandbox's item room has key markers of its own; these tests use wheel markers.
engine::GameObject* wheelPoint(engine::World& w, engine::Vec3 at) {
  engine::GameObject* o = w.createObject("wheelPoint");
  o->transform().setPosition(at);
  o->addComponent<game::wheelPoint>();
  return o;
}

TEST_F(Items, AWheelLandsOnEachOfThreeMarkersAboutAThirdOfTheTime) {
  // 600 level loads: each marker gets between 28% and 39% of the keys (a
  // fair pick lies outside that band about once in a thousand runs).
  constexpr int kLoads = 600;
  std::array<int, 3> hits{};
  for (const engine::Vec3& m : kMarkers) wheelPoint(world, m);
  for (int i = 0; i < kLoads; ++i) {
    game::Objects* key = spawn("wheel", {0, -40, 0});
    const engine::Quat turned = engine::fromEuler({0, 37, 0});
    key->transform().setRotation(turned);
    key->gameObject().addComponent<game::ObjectFindSpawn>()->_nameSpawnPoint = "wheelPoint";
    frames(1);
    const engine::Vec3 at = key->transform().position();
    int which = -1;
    for (int m = 0; m < 3; ++m)
      if (glm::length(at - kMarkers[m]) < 1e-4f) which = m;
    ASSERT_GE(which, 0) << "landed off every marker";
    ++hits[size_t(which)];
    EXPECT_LT(engine::angleBetween(key->transform().rotation(), turned), 0.01f);  // the rotation is kept
    key->gameObject().destroy();
  }
  for (int m = 0; m < 3; ++m) {
    EXPECT_GE(hits[size_t(m)], int(0.28 * kLoads)) << "marker " << m;
    EXPECT_LE(hits[size_t(m)], int(0.39 * kLoads)) << "marker " << m;
  }
}

TEST_F(Items, AKindWithNoMarkerOrNoMarkerKindLeavesTheObjectWhereItIs) {
  wheelPoint(world, kMarkers[0]);
  for (const char* kind : {"RedCardPoint", "FPSController", "noSuchKind", ""}) {
    game::Objects* item = spawn("wheel", {3, -40, 3});
    item->gameObject().addComponent<game::ObjectFindSpawn>()->_nameSpawnPoint = kind;
    frames(1);
    EXPECT_EQ(item->transform().position(), engine::Vec3(3, -40, 3)) << kind;
  }
  // Only the three names that are no marker kind are told.
  const auto told = std::count_if(problems.begin(), problems.end(),
                                  [](const std::string& p) { return p.find("is no marker kind") != std::string::npos; });
  EXPECT_EQ(told, 3);
}

TEST_F(Items, ADroppedItemStopsWhereItTouchesLiftedAndStays) {
  // Over the open floor (its top at y = 0), 2 m up.
  game::Objects* ball = spawn("football", {6, 2, 6});
  auto* drop = ball->gameObject().addComponent<game::RigidbodyObjectSpawn>();
  frames(1);
  ASSERT_TRUE(drop->_Rigidbody);
  float lowest = 10;
  for (int i = 0; i < 64 * 3; ++i) {
    frames(1);
    lowest = std::min(lowest, ball->transform().position().y);
  }
  // Its trigger reaches 0.1 m below it: it touches the floor with its origin
  // at most 0.1 m up, and is put 0.3 m higher than that.
  const float y = ball->transform().position().y;
  EXPECT_LT(lowest, 1.f) << "it fell";
  EXPECT_GE(y, game::RigidbodyObjectSpawn::kLift);
  EXPECT_LE(y, game::RigidbodyObjectSpawn::kLift + 0.1f + 1e-3f);
  EXPECT_EQ(ball->gameObject().getComponent<game::RigidbodyObjectSpawn>(), nullptr);
  EXPECT_TRUE(ball->gameObject().getComponent<engine::Rigidbody>()->isKinematic);
  seconds(4);  // past the five seconds of life
  EXPECT_TRUE(ball->gameObject().activeSelf());
  EXPECT_NEAR(ball->transform().position().y, y, 1e-4f);
}

TEST_F(Items, AnItemThatFallsOutOfTheWorldIsRemovedAfterFiveSeconds) {
  // Above the pit: nothing below it.
  game::Objects* ball = spawn("football", {0, 1, 64});
  ball->gameObject().addComponent<game::RigidbodyObjectSpawn>();
  // A handle, not the pointer: the memory of a removed object is used again.
  const engine::Ref<engine::GameObject> held(&ball->gameObject());
  seconds(4.9f);
  EXPECT_TRUE(held->activeSelf());
  EXPECT_LT(held->transform().position().y, -20.f);
  seconds(0.2f);
  EXPECT_FALSE(held && held->activeSelf());
  frames(1);
  EXPECT_FALSE(held) << "destroyed";
}

}  // namespace
