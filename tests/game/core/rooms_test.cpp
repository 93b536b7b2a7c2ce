// Rooms bits of what moves and what is placed: the bits of a place from the
// indoor and doorway volumes, and the renderers under a follower, a placed
// object and a held item taking them.
#include <gtest/gtest.h>

#include <string>

#include "core_fixture.h"
#include "engine/render/render_scene.h"
#include "game/core/rooms.h"

using game::kEveryRoom;
using game::kIndoors;
using game::kOutdoors;
using game::RoomsBox;

namespace {

TEST(RoomsAt, InsideOutsideAndInADoorway) {
  // a house x -15..15, z -10..10, two floors; its front doorway straddles the wall at z -10
  const RoomsBox boxes[] = {{{-15, -0.5f, -10}, {15, 7, 10}, kIndoors},
                            {{-1.2f, -0.5f, -11}, {1.2f, 2.5f, -9}, kIndoors | kOutdoors}};
  struct Case {
    engine::Vec3 at;
    std::uint32_t rooms;
  };
  for (const Case c : {Case{{0, 0, 0}, kIndoors},                 // the hall
                       Case{{-14.9f, 3.5f, 9.9f}, kIndoors},      // an upper corner
                       Case{{0, 0, -20}, kOutdoors},              // the drive
                       Case{{0, 8, 0}, kOutdoors},                // on the roof
                       Case{{5, 0, -10.5f}, kOutdoors},           // against the front wall, off the door
                       Case{{0, 0, -10.6f}, kIndoors | kOutdoors},  // on the porch in the doorway
                       Case{{0.5f, 0, -9.5f}, kIndoors | kOutdoors},  // just in
                       Case{{0, 0, -8.5f}, kIndoors}}) {          // past the doorway
    SCOPED_TRACE(std::to_string(c.at.x) + " " + std::to_string(c.at.y) + " " + std::to_string(c.at.z));
    EXPECT_EQ(game::roomsAt(c.at, boxes), c.rooms);
  }
  EXPECT_EQ(game::roomsAt({0, 0, 0}, {}), kEveryRoom);  // a level without indoor volumes: lit as before
}

struct Rooms : test::Core {
  // a body with a renderer on it and one on a child, below an inactive child's
  engine::GameObject* figure(const char* name, engine::Vec3 at) {
    engine::GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    o->addComponent<engine::MeshRenderer>();
    engine::GameObject* arm = world.createObject("Arm", o);
    arm->addComponent<engine::MeshRenderer>();
    engine::GameObject* off = world.createObject("Off", arm);
    off->setActive(false);
    off->addComponent<engine::MeshRenderer>();
    return o;
  }
  static std::uint32_t rooms(engine::GameObject& o, const char* path = nullptr) {
    engine::GameObject& at = path ? o.transform().find(path)->gameObject() : o;
    return at.getComponent<engine::MeshRenderer>()->rooms;
  }
};

TEST_F(Rooms, AFollowerTakesTheBitsOfWhereItStandsAndGivesThemToWhatItHolds) {
  engine::GameObject* house = world.createObject("House");
  house->setActive(false);  // enabled with its fields set, as a template places it
  house->transform().setPosition({0, 3, 0});
  house->addComponent<game::RoomsVolume>()->size = {30, 7, 20};
  house->setActive(true);

  engine::GameObject* walker = figure("Walker", {0, 0, -20});
  game::RoomsFollower::follow(*walker);
  game::RoomsFollower::follow(*walker);  // once only
  ASSERT_EQ(walker->getComponents<game::RoomsFollower>().size(), 1u);
  world.step(1 / 60.f);
  for (const char* part : {static_cast<const char*>(nullptr), "Arm", "Arm/Off"}) EXPECT_EQ(rooms(*walker, part), kOutdoors);

  walker->transform().setPosition({2, 0, 2});
  world.step(1 / 60.f);
  for (const char* part : {static_cast<const char*>(nullptr), "Arm", "Arm/Off"}) EXPECT_EQ(rooms(*walker, part), kIndoors);

  // an item hung in its hand takes the holder's bits; one under nobody keeps its own
  engine::GameObject* knife = figure("Knife", {0, 0, 0});
  knife->transform().setParent(walker->transform().find("Arm"), false);
  game::RoomsFollower::takeHoldersRooms(*knife);
  EXPECT_EQ(rooms(*knife, "Arm"), kIndoors);
  engine::GameObject* loose = figure("Loose", {0, 0, 0});
  game::RoomsFollower::takeHoldersRooms(*loose);
  EXPECT_EQ(rooms(*loose), kEveryRoom);

  // the volume gone (the level unloaded): every bit again
  house->destroy();
  world.step(1 / 60.f);
  world.step(1 / 60.f);
  EXPECT_EQ(rooms(*walker, "Arm"), kEveryRoom);
}

TEST_F(Rooms, APlacedObjectGivesItsBitsToEveryRendererUnderIt) {
  engine::registerRenderTypes();
  std::string error;
  auto placed = engine::Template::parseText(R"({"name": "Cupboard",
      "components": [{"type": "MeshRenderer"}, {"type": "Rooms", "fields": {"rooms": 3}}],
      "children": [{"name": "Door", "children": [{"name": "Knob", "active": false, "components": [{"type": "MeshRenderer"}]}]}]})",
                                            "test", nullptr, error);
  ASSERT_TRUE(placed) << error;
  engine::GameObject* cupboard = world.instantiate(*placed);
  EXPECT_EQ(rooms(*cupboard), kIndoors | kOutdoors);
  EXPECT_EQ(rooms(*cupboard, "Door/Knob"), kIndoors | kOutdoors);
}

}  // namespace
