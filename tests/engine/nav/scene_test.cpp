// Navigation through scene objects: the bake from the scene's colliders,
// agents moving their objects, doors as obstacles, triggers seen by agents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/nav/nav_scene.h"
#include "engine/physics/physics_scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
// Runs navigation through a real World: the fixture registers the component types, adds the
// physics and navigation subsystems, and builds floors, walls, a door and bots out of box and
// capsule colliders. A test bakes a mesh from those colliders, by calling bakeNow, loading a
// scene, or asking for a bake that the next frame carries out. It then queries paths straight away
// or steps frames and reads the objects' transforms. Time advances 1/30 s per frame, so frames(30)
// is one simulated second.
constexpr float kFrame = 1.f / 30.f;

class EnterCounter : public Behaviour {
  HL_COMPONENT(EnterCounter, Behaviour)
 public:
  int enters = 0;
  void onTriggerEnter(Collider& other) override {
    // The tag filter keeps the count to colliders of objects made by bot(), which sets "Bot";
    // floor, wall and door boxes carry no such tag.
    if (other.gameObject().compareTag("Bot")) ++enters;
  }
};

class NavScene : public ::testing::Test {
 public:
  // Type registration comes before the subsystems are added and before any test makes an object or
  // loads a scene.
  void SetUp() override {
    registerSceneTypes();
    registerPhysicsTypes();
    registerNavTypes();
    registerClass<EnterCounter>();
    physics = world.addSubsystem(std::make_unique<PhysicsSystem>());
    navigation = world.addSubsystem(std::make_unique<NavigationSystem>());
  }

  // The position is the centre of the box, so a floor 0.2 m thick placed at y = -0.1 has its top
  // at y = 0, where agents walk.
  GameObject* box(const std::string& name, Vec3 at, Vec3 size, GameObject* parent = nullptr) {
    GameObject* o = world.createObject(name, parent);
    o->transform().setPosition(at);
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
  }
  /// A 20 x 10 m floor and a wall along x = 0 with a 1.2 m doorway at z = 0
  /// holding a door (a collider and an obstacle).
  GameObject* doorway() {
    box("Floor", {0, -0.1f, 0}, {20, 0.2f, 10});
    // The wall is 4.4 m long and centred at z = -2.8, so it runs from -5.0 to -0.6. Its twin runs
    // from 0.6 to 5.0, which leaves the 1.2 m gap and no way round at the floor's edges.
    box("WallSouth", {0, 1, -2.8f}, {0.3f, 2, 4.4f});
    box("WallNorth", {0, 1, 2.8f}, {0.3f, 2, 4.4f});
    GameObject* door = box("Door", {0, 1, 0}, {0.1f, 2, 1.2f});
    // The obstacle matches the collider's size and fills the doorway from wall to wall.
    door->addComponent<NavObstacle>()->size = {0.1f, 2, 1.2f};
    return door;
  }
  // The object's origin is at the feet: the capsule is 1.8 m high and centred 0.9 m up. Agent and
  // collider share radius and height, so physics sees the same body that navigation steers.
  GameObject* bot(Vec3 at) {
    GameObject* o = world.createObject("Walker");
    o->setTag("Bot");
    o->transform().setPosition(at);
    auto* a = o->addComponent<NavAgent>();
    a->radius = 0.4f;
    a->height = 1.8f;
    a->speed = 3.f;
    auto* c = o->addComponent<CapsuleCollider>();
    c->radius = 0.4f;
    c->height = 1.8f;
    c->center = {0, 0.9f, 0};
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }

  World world;
  // Plain pointers for the tests' convenience; the subsystems were handed over to the world as
  // unique_ptrs.
  PhysicsSystem* physics = nullptr;
  NavigationSystem* navigation = nullptr;
};

TEST_F(NavScene, DoorsAreObstaclesNotWalls) {
  GameObject* door = doorway();
  frames(1);
  ASSERT_TRUE(navigation->bakeNow(world));
  nav::Path p;
  navCalculatePath(world, {-5, 0, 0}, {5, 0, 0}, p);
  EXPECT_EQ(p.status, nav::PathStatus::Partial) << "the closed door blocks";
  // No frame runs between the switch and the query, so turning an obstacle on or off has to show
  // in the very next path.
  door->getComponent<NavObstacle>()->setEnabled(false);
  navCalculatePath(world, {-5, 0, 0}, {5, 0, 0}, p);
  EXPECT_EQ(p.status, nav::PathStatus::Complete) << "its collider was not baked as a wall";
  door->getComponent<NavObstacle>()->setEnabled(true);
  navCalculatePath(world, {-5, 0, 0}, {5, 0, 0}, p);
  EXPECT_EQ(p.status, nav::PathStatus::Partial);
  // A sliding door: the mesh follows once the door has come to rest.
  for (int i = 1; i <= 10; ++i) {
    // Ten frames of 0.2 m bring the door to z = 2, where it spans 1.4 to 2.6 and lies wholly
    // within the north wall. The doorway is clear by then, yet the path stays partial until the
    // door has rested.
    door->transform().setPosition({0, 1, 0.2f * float(i)});
    frames(1);
  }
  navCalculatePath(world, {-5, 0, 0}, {5, 0, 0}, p);
  EXPECT_EQ(p.status, nav::PathStatus::Partial) << "not rebuilt while it moves";
  frames(20);
  navCalculatePath(world, {-5, 0, 0}, {5, 0, 0}, p);
  EXPECT_EQ(p.status, nav::PathStatus::Complete);
}

TEST_F(NavScene, AgentMovesAndTurnsItsObjectAndEntersTriggers) {
  GameObject* door = doorway();
  // Opens the doorway for navigation alone. The door's collider remains, and the agent is still
  // expected to get through to x = 6.
  door->getComponent<NavObstacle>()->setEnabled(false);
  GameObject* zone = world.createObject("HuntZone");
  zone->transform().setPosition({3, 1, 0});
  auto* volume = zone->addComponent<BoxCollider>();
  // The volume spans x from 2.5 to 3.5 across the straight way from the doorway to the goal. It
  // exists before the bake, so the walk also shows that a trigger does not become a wall.
  volume->setSize({1, 2, 3});
  volume->setIsTrigger(true);
  auto* counter = zone->addComponent<EnterCounter>();
  navigation->bakeNow(world);

  GameObject* b = bot({-5, 0, 0});
  auto* agent = b->getComponent<NavAgent>();
  EXPECT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->setDestination({6, 0, 0}));
  // One second at 3 m/s is at most 3 m; asking for more than 1 m leaves room for speeding up and
  // turning.
  frames(30);
  EXPECT_GT(b->transform().position().x, -5.f + 1.f);
  EXPECT_NEAR(b->transform().eulerAngles().y, 90.f, 10.f) << "it faces +X, where it walks";
  // Together with the first 30 frames this makes 4.5 s, while 11 m at 3 m/s takes about 3.7 s. The
  // agent has therefore arrived, and arriving clears its path.
  frames(105);
  EXPECT_NEAR(b->transform().position().x, 6.f, 0.2f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(counter->enters, 1) << "the agent's collider follows it into the volume";
  nav::Path back;
  EXPECT_TRUE(agent->calculatePath({-5, 0, 0}, back));
  EXPECT_EQ(back.status, nav::PathStatus::Complete);
}

TEST_F(NavScene, ScriptPlacementWarpAndDisable) {
  doorway();
  navigation->bakeNow(world);
  GameObject* b = bot({-5, 0, -4});
  auto* agent = b->getComponent<NavAgent>();
  agent->setDestination({-5, 0, 4});
  frames(5);
  // Moved by a script: the agent goes with it and keeps its destination.
  b->transform().setPosition({-8, 0, -4});
  frames(1);
  EXPECT_NEAR(b->transform().position().x, -8.f, 0.2f);
  EXPECT_TRUE(agent->hasPath());
  // About 8.5 m remain, just under 3 s at 3 m/s; 5 s are given.
  frames(150);
  EXPECT_NEAR(glm::length(b->transform().position() - Vec3(-5, 0, 4)), 0.f, 0.3f);

  // A warp places the object at once, with no frame in between, and drops the path, unlike the
  // scripted move above, which kept it.
  EXPECT_TRUE(agent->warp({-2, 0, -3}));
  EXPECT_NEAR(b->transform().position().x, -2.f, 1e-3f);
  EXPECT_FALSE(agent->hasPath());
  agent->setEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->setDestination({-5, 0, 0}));
  b->transform().setPosition({-7, 0, 2});
  // Enabling takes the position from the object, which was moved while the agent was off, and not
  // the warp point the agent last knew.
  agent->setEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(b->transform().position().x, -7.f, 0.2f);
}

TEST_F(NavScene, SceneLoadBakesWithTheScenesSettings) {
  const fs::path root = fs::path(HL_BINARY_DIR) / "test_data" / "nav_scene";
  fs::create_directories(root / "Scenes");
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the scene is loaded.
  std::ofstream(root / "Scenes/Yard.scene.json") << R"({
    "settings": {"navigation": {"agentRadius": 0.8}},
    "objects": [
      {"name": "Floor", "position": [0, -0.1, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [20, 0.2, 10]}}]},
      {"name": "Pillar", "position": [0, 1, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [1, 2, 1]}}]},
      {"name": "Walker", "position": [-5, 0, 0], "components": [{"type": "NavAgent"}]}]})";
  world.setResources(std::make_shared<Resources>(std::vector<std::string>{root.string()}));
  ASSERT_TRUE(world.loadSceneNow("Yard"));
  EXPECT_TRUE(navigation->server().baked());
  EXPECT_FLOAT_EQ(navigation->server().settings().agentRadius, 0.8f);
  // The pillar is kept 0.8 m clear: its mesh edge is 1.3 m from its centre.
  EXPECT_FALSE(navNearestPoint(world, {1.f, 0, 0}, 0.2f).has_value());
  EXPECT_TRUE(navNearestPoint(world, {1.5f, 0, 0}, 0.2f).has_value());
  auto* agent = world.find("Walker")->getComponent<NavAgent>();
  EXPECT_TRUE(agent->isOnNavMesh()) << "agents made before the bake are placed by it";
}

TEST_F(NavScene, RebakeOnRequestCoversLevelGeometryThatCameLater) {
  box("Floor", {0, -0.1f, 0}, {20, 0.2f, 10});
  navigation->bakeNow(world);
  nav::Path p;
  navCalculatePath(world, {-5, 0, 0}, {5, 0, 0}, p);
  EXPECT_EQ(p.status, nav::PathStatus::Complete);
  box("Wall", {0, 1, 0}, {0.3f, 2, 10});  // a level template's wall, across the whole floor
  // The request is carried out by the next step, so one frame is enough before asking for the path
  // again.
  navRequestBake(world);
  frames(1);
  navCalculatePath(world, {-5, 0, 0}, {5, 0, 0}, p);
  EXPECT_EQ(p.status, nav::PathStatus::Partial);
}

// An agent starts facing where its object faced, and a script's turn of a
// standing bot holds; walking turns it from there.
TEST_F(NavScene, AgentsKeepTheHeadingTheirObjectWasGiven) {
  box("Floor", {0, -0.1f, 0}, {20, 0.2f, 10});
  navigation->bakeNow(world);
  GameObject* b = world.createObject("Walker");
  // The rotation is set before the agent is added, because the agent takes its starting heading
  // from the object.
  b->transform().setPositionAndRotation({-5, 0, 0}, fromEuler({0, 90, 0}));
  auto* agent = b->addComponent<NavAgent>();
  frames(3);
  EXPECT_NEAR(b->transform().eulerAngles().y, 90.f, 0.1f) << "placed facing +X";
  b->transform().setRotation(fromEuler({0, 200, 0}));
  frames(3);
  EXPECT_NEAR(b->transform().eulerAngles().y, 200.f, 0.1f) << "a script's turn holds";
  agent->setDestination({-5, 0, 4});  // due north: the shorter turn goes on past 360
  frames(2);
  const float y = b->transform().eulerAngles().y;
  // Two frames at 120 degrees a second turn it 8 degrees, to about 208. Turning the other way
  // would give less than 200.
  EXPECT_TRUE(y > 200.f && y < 260.f) << y << ": turning from 200 at 120 degrees a second";
}

TEST_F(NavScene, LevelGeometryThatArrivesWithARebakeMarkerIsBakedNextFrame) {
  box("Floor", {0, -0.1f, 0}, {20, 0.2f, 10});
  navigation->bakeNow(world);
  GameObject* walker = bot({-5, 0, 0});
  auto* agent = walker->getComponent<NavAgent>();
  // The level arrives in one piece: a wall across the floor and, east of it,
  // a platform the old mesh never had.
  GameObject* level = world.createObject("Level");
  box("Wall", {0, 1, 0}, {0.3f, 2, 10}, level);
  // The deck covers x from 10 to 20 and meets the floor's edge at x = 10, so its centre is 5 m
  // beyond the old mesh.
  box("Deck", {15, -0.1f, 0}, {10, 0.2f, 10}, level);
  // The marker asks for the bake, which waits for the next frame; the path query just below still
  // sees the mesh without the wall.
  level->addComponent<NavRebake>();
  nav::Path p;
  navCalculatePath(world, {-5, 0, 0}, {5, 0, 0}, p);
  EXPECT_EQ(p.status, nav::PathStatus::Complete) << "nothing is baked within the frame it came";
  frames(1);
  navCalculatePath(world, {-5, 0, 0}, {5, 0, 0}, p);
  EXPECT_EQ(p.status, nav::PathStatus::Partial) << "the wall is in the mesh";
  EXPECT_TRUE(navNearestPoint(world, {15, 0, 0}, 0.5f).has_value()) << "so is the deck";
  EXPECT_TRUE(agent->isOnNavMesh()) << "agents stay on the new mesh";
  // Deactivating and activating the level again asks for nothing more.
  level->setActive(false);
  level->setActive(true);
  frames(1);
  EXPECT_TRUE(navigation->server().baked());
}

}  // namespace
}  // namespace engine
