// The mansion's navigation mesh as the hunters use it: from the lair every
// patrol point, spawn and companion point of both sets is reachable through
// the doorways, and the window openings and the gate stay shut to paths.
// Beside it, the rooms bits the level gives its doors, props and the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"
#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/rooms.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "../player/scene_wiring.h"

namespace {

class MansionNav : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    test::registerTypes();
    game::resetAll();
    world.setResources(std::make_shared<engine::Resources>(
        std::vector<std::string>{HL_SOURCE_DIR "/tests/e2e/assets", HL_SOURCE_DIR "/assets"}));
    world.setService(&input);
    test::addSceneSystems(world);
    ASSERT_TRUE(world.loadSceneNow(GetParam()));
    for (int i = 0; i < 3; ++i) world.step(1 / 60.f);
  }
  void TearDown() override { world.clear(); }

  /// The path from `from` to `to`; its length, or -1 when it does not arrive.
  float walk(engine::Vec3 from, engine::Vec3 to) {
    engine::nav::Path p;
    if (!engine::navCalculatePath(world, from, to, p) || p.status != engine::nav::PathStatus::Complete) return -1;
    if (glm::distance(p.corners.back(), to) > 0.6f) return -1;
    return p.length();
  }

  engine::World world;
  engine::InputState input;
};

const engine::Vec3 kLair{0, 0, 63};

TEST_P(MansionNav, EveryPointOfTheBeatIsReachableFromTheLair) {
  const std::vector<std::pair<const char*, engine::Vec3>> points = {
      {"hall", {0, 0, -4}},          {"living room", {-10, 0, -5}}, {"kitchen", {9, 0, 6}},
      {"gallery", {-1, 3.2f, -6}},   {"master bedroom", {-10, 3.2f, -4}}, {"forecourt", {8, 0, -26}},
      {"greenhouse door", {-22, 0, 28}}, {"garage front", {-40, 0, -24}}, {"gazebo", {0, 0.2f, 30}},
      {"behind the shed", {33, 0, 35}}, {"chapel porch", {39, 0, -13}}, {"rear terrace", {8, 0, 12}},
      {"chapel altar", {39, 0, 0}},  {"van rear", {-4, 0, -30}},   {"porch", {0, 0, -12}},
      {"lodge", {10, 0, -65}},       {"garage", {-40, 0, -14}},    {"cellar", {-10, -3.2f, 4}},
      {"study", {-10, 3.2f, 5}},     {"nursery", {10, 3.2f, 8}},   {"shed", {33, 0, 29}},
      {"vestry", {42, 0, 2}}};
  for (const auto& [name, at] : points) EXPECT_GT(walk(kLair, at), 0.f) << name << " is cut off from the lair";
}

TEST_P(MansionNav, WindowsAndTheChainedGateKeepPathsOut) {
  // through the pantry's French window it is 3 m; round by the kitchen door it is far more
  const float pantry = walk({17, 0, 8}, {13.5f, 0, 8});
  EXPECT_GT(pantry, 8.f) << "a path goes through the pantry window";
  // the road outside is reached only through the lodge, never through the gate
  const float road = walk({0, 0, -66}, {0, 0, -74});
  EXPECT_TRUE(road < 0 || road > 15.f) << "a path goes through the gate";
}

// An outdoor lantern must not light what stands inside through a wall: a door
// in an inner wall is on the inside's bit only, the front door's leaves on
// both, a cupboard in a shed on the outside's; the player's body takes the
// bits of where it stands.
TEST_P(MansionNav, DoorsPropsAndThePlayerTakeTheRoomsBitsOfWhereTheyStand) {
  auto roomsOf = [](engine::GameObject* o) { return o->getComponentInChildren<engine::MeshRenderer>(true)->rooms; };
  using game::kIndoors, game::kOutdoors;
  for (const auto& [name, rooms] : std::vector<std::pair<const char*, std::uint32_t>>{
           {"LivingDoor", kIndoors}, {"MasterDoor", kIndoors}, {"FrontDoorR", kIndoors | kOutdoors},
           {"KitchenEastDoor", kIndoors | kOutdoors}, {"HideMasterWardrobe", kIndoors}, {"HidePottingCabinet", kOutdoors}}) {
    engine::GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(roomsOf(o), rooms) << name;
  }
  // the blue key on one of its markers in the house, Oliver in his cage in the cellar, and (2 s in)
  // the medkit shown on the kitchen's stand by the yard lantern
  const bool olivia = std::string(GetParam()) == "LobbyAchiv0";
  for (int i = 0; i < 130; ++i) world.step(1 / 60.f);
  for (const char* name : {olivia ? "key_blue" : "Oliver", "KitchenStand/first_aid_box"}) {
    engine::GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(roomsOf(o), kIndoors) << name;
  }
  game::FPSController* player = game::Vostrel::_FPSController.get();
  ASSERT_NE(player, nullptr);
  engine::GameObject* torso = &player->transform().find("Model/Hips/Spine/Torso")->gameObject();
  EXPECT_EQ(roomsOf(torso), kOutdoors);  // at the spawn on the drive
  for (const auto& [at, rooms] : std::vector<std::pair<engine::Vec3, std::uint32_t>>{
           {{0, 0, -4}, kIndoors}, {{0, 0, -10.3f}, kIndoors | kOutdoors}, {{0, 0, -14}, kOutdoors}}) {
    player->_TeleporteT(at);
    for (int i = 0; i < 2; ++i) world.step(1 / 60.f);
    EXPECT_EQ(roomsOf(torso), rooms) << at.x << " " << at.y << " " << at.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, MansionNav, ::testing::Values("LobbyAchiv0", "LobbyAchiv2"));

}  // namespace
