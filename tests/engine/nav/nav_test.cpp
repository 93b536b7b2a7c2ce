// Navigation mesh, paths, obstacles and agents on small built levels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav.h"

namespace engine::nav {
namespace {

// Gives each test its own empty navigation world and collects the warnings logged while it runs. A
// test bakes a level, adds agents or obstacles, then advances time with run or update.
class NavTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The sink holds a pointer to this fixture, so TearDown has to remove it before the fixture is
    // destroyed. Messages below Warning are dropped, which lets tests count warnings exactly.
    log::setSink([this](log::Level level, std::string_view where, std::string_view message) {
      if (level >= log::Level::Warning) warnings.push_back(std::string(where) + ": " + std::string(message));
    });
  }
  void TearDown() override { log::setSink({}); }

  /// A 20 x 20 m floor (top at y = 0) split by a wall along z = 0 that leaves
  /// a gap at x = 6..10, and a closed 4 x 4 m room at x = -8..-4, z = 4..8.
  Geometry hall() {
    Geometry g;
    g.addBox({0, -0.1f, 0}, {20, 0.2f, 20});
    // Centred at x = -2 and 16 m long, the wall covers -10 to 6 and leaves the last 4 m of the
    // floor open.
    g.addBox({-2, 1, 0}, {16, 2, 0.4f});
    // The room's walls are 4.3 m long for a 4 m room, so they overlap at the corners: -6 ± 2.15
    // reaches the outer faces of the 0.3 m walls at -8 and -4. Shorter walls could leave openings.
    g.addBox({-6, 1, 4}, {4.3f, 2, 0.3f});
    g.addBox({-6, 1, 8}, {4.3f, 2, 0.3f});
    g.addBox({-8, 1, 6}, {0.3f, 2, 4.3f});
    g.addBox({-4, 1, 6}, {0.3f, 2, 4.3f});
    return g;
  }

  /// A 20 x 10 m floor with a wall along x = 0 and a 1.2 m doorway at z = 0.
  Geometry doorway() {
    Geometry g;
    g.addBox({0, -0.1f, 0}, {20, 0.2f, 10});
    // Centred 2.8 m out and 4.4 m long, each half covers 0.6 to 5 m from the middle. Together they
    // leave the 1.2 m doorway.
    g.addBox({0, 1, -2.8f}, {0.3f, 2, 4.4f});
    g.addBox({0, 1, 2.8f}, {0.3f, 2, 4.4f});
    return g;
  }

  // The radius matches the 0.4 m the path tests expect the mesh to keep from walls. The name is
  // what the bad-input test looks for in the log.
  AgentId walker(Vec3 at, float speed = 3.5f) {
    AgentDesc d;
    d.name = "Bots/Walker";
    d.position = at;
    d.radius = 0.4f;
    d.height = 1.8f;
    d.speed = speed;
    return nav.addAgent(d);
  }

  // Advances in fixed steps, about 30 a second by default; a run of 0.5 s is some 15 updates.
  void run(float seconds, float dt = 1.f / 30.f) {
    for (float t = 0.f; t < seconds; t += dt) nav.update(dt);
  }

  World nav;
  std::vector<std::string> warnings;
};

TEST_F(NavTest, PathsAroundWallsAndIntoClosedRooms) {
  ASSERT_TRUE(nav.bake(hall()));
  EXPECT_GT(nav.polygonCount(), 0);
  struct Case {
    const char* label;
    Vec3 from, to;
    PathStatus status;
    float minLength, maxLength;
  };
  // The lengths are checked only for complete paths. Around the wall the ends are 6 m apart, but
  // the way through the gap is at least 11 m along x in each direction, so the path comes to over
  // 22 m.
  const Case cases[] = {
      {"same side, straight", {-5, 0, -5}, {5, 0, -5}, PathStatus::Complete, 9.9f, 10.1f},
      {"around the wall through the gap", {-5, 0, -3}, {-5, 0, 3}, PathStatus::Complete, 24.f, 30.f},
      {"into the closed room", {0, 0, -5}, {-6, 0, 6}, PathStatus::Partial, 0.f, 1e9f},
      {"start off the mesh", {0, 30, 0}, {5, 0, -5}, PathStatus::Invalid, 0.f, 0.f},
      {"end outside the level", {5, 0, -5}, {40, 0, 40}, PathStatus::Invalid, 0.f, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Path p;
    // A partial path still counts as found; only an invalid one returns false.
    EXPECT_EQ(nav.calculatePath(c.from, c.to, p), c.status != PathStatus::Invalid);
    EXPECT_EQ(p.status, c.status);
    if (c.status == PathStatus::Invalid) {
      EXPECT_TRUE(p.corners.empty());
      // An invalid path has no corners, so front and back below must not be reached.
      continue;
    }
    ASSERT_GE(p.corners.size(), 2u);
    EXPECT_NEAR(p.corners.front().x, c.from.x, 0.3f);
    EXPECT_NEAR(p.corners.front().z, c.from.z, 0.3f);
    if (c.status == PathStatus::Complete) {
      EXPECT_NEAR(p.corners.back().x, c.to.x, 0.3f);
      EXPECT_NEAR(p.corners.back().z, c.to.z, 0.3f);
      EXPECT_GE(p.length(), c.minLength);
      EXPECT_LE(p.length(), c.maxLength);
    } else {
      // Ends at the reachable point nearest the room, outside its walls.
      EXPECT_GT(glm::length(p.corners.back() - c.to), 2.f);
    }
  }
  // Every turn of the path around the wall keeps off it by the agent radius.
  const Path around = nav.findPath({-5, 0, -3}, {-5, 0, 3});
  for (const Vec3& c : around.corners) {
    // Corners beside the wall must clear its half thickness, 0.2, plus the 0.4 m radius, less 1 cm
    // for rounding. Those from x = 6 on lie in the gap, where z may be anything.
    if (c.x < 6.f) {
      EXPECT_GT(std::fabs(c.z), 0.2f + 0.39f);
    }
  }
}

TEST_F(NavTest, StepsUpToTheClimbAndRampsReachPlatforms) {
  struct Case {
    const char* label;
    float height;
    bool ramp;
    PathStatus status;
  };
  // The default climb lies between the two step heights. The third case keeps the height that
  // fails and adds a ramp, so only the ramp can explain its success.
  const Case cases[] = {
      {"0.3 m step", 0.3f, false, PathStatus::Complete},
      {"0.5 m step", 0.5f, false, PathStatus::Partial},
      {"0.5 m platform with a ramp", 0.5f, true, PathStatus::Complete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Geometry g;
    g.addBox({0, -0.1f, 0}, {20, 0.2f, 20});
    // Centred at half its height, the platform stands on the floor; it covers x = 3 to 7.
    g.addBox({5, c.height * 0.5f, 0}, {4, c.height, 4});
    if (c.ramp) {
      // 3 m long, its top face rising from the floor at x = 0 to the platform at x = 3 (turned, so triangles).
      const float a = std::atan2(c.height, 3.f);
      const float len = std::sqrt(9.f + c.height * c.height);
      // The middle of the top face should be at (1.5, height / 2). The centre lies half the
      // thickness, 0.1 m, below that along the tilted normal, hence the sine and cosine terms. For
      // 0.5 m the angle is about 9.5 degrees and the length 3.04 m.
      g.addBox({1.5f + 0.1f * std::sin(a), c.height * 0.5f - 0.1f * std::cos(a), 0}, {len, 0.2f, 2},
               glm::angleAxis(a, Vec3(0, 0, 1)));
      EXPECT_EQ(g.boxes.size(), 2u) << "the turned ramp goes in as triangles";
    }
    // A new world for each case, so no mesh carries over from the last one.
    World w;
    ASSERT_TRUE(w.bake(g));
    const Path p = w.findPath({-5, 0, 0}, {5, c.height, 0});
    EXPECT_EQ(p.status, c.status);
  }
}

TEST_F(NavTest, NearestPointWithinADistance) {
  ASSERT_TRUE(nav.bake(hall()));
  const auto onFloor = nav.nearestPoint({3, 0.5f, -5}, 1.f);
  ASSERT_TRUE(onFloor.has_value());
  // The query point is 0.5 m up, and the answer must be on the floor. The tolerance allows for the
  // mesh height not being exact.
  EXPECT_NEAR(onFloor->y, 0.f, 0.15f);
  // Inside the wall: the mesh edge is 0.6 m away, beyond 0.5 but within 1.
  EXPECT_FALSE(nav.nearestPoint({-2, 0, 0}, 0.5f).has_value());
  const auto beside = nav.nearestPoint({-2, 0, 0}, 1.f);
  ASSERT_TRUE(beside.has_value());
  // The wall's half thickness of 0.2 plus the 0.4 m radius; either side of the wall will do, hence
  // the absolute value.
  EXPECT_NEAR(std::fabs(beside->z), 0.6f, 0.15f);
  EXPECT_FALSE(nav.nearestPoint({0, 20, 0}, 1.f).has_value());
}

TEST_F(NavTest, ClosedDoorBlocksAndOpenDoorLetsThrough) {
  ASSERT_TRUE(nav.bake(doorway()));
  const Vec3 west{-5, 0, 0}, east{5, 0, 0};
  EXPECT_EQ(nav.findPath(west, east).status, PathStatus::Complete);
  // As wide as the doorway, 1.2 m, so no gap is left beside it. No update runs in this test: each
  // obstacle change must take effect by the next path query.
  const ObstacleId door = nav.addObstacle({0, 1, 0}, {0.1f, 2, 1.2f});
  EXPECT_EQ(nav.findPath(west, east).status, PathStatus::Partial);
  nav.setObstacleBlocking(door, false);
  EXPECT_EQ(nav.findPath(west, east).status, PathStatus::Complete);
  nav.setObstacleBlocking(door, true);
  EXPECT_EQ(nav.findPath(west, east).status, PathStatus::Partial);
  // A door swung open along the wall clears the doorway too.
  nav.setObstaclePose(door, {0.7f, 1, 0.6f}, 90.f);
  EXPECT_EQ(nav.findPath(west, east).status, PathStatus::Complete);
  nav.removeObstacle(door);
  // A removed id may still be asked about, and answers that it doesn't block.
  EXPECT_FALSE(nav.obstacleBlocking(door));
  EXPECT_EQ(nav.findPath(west, east).status, PathStatus::Complete);
}

TEST_F(NavTest, AgentWaitsAtAClosedDoorAndGoesThroughWhenItOpens) {
  ASSERT_TRUE(nav.bake(doorway()));
  const ObstacleId door = nav.addObstacle({0, 1, 0}, {0.1f, 2, 1.2f});
  const AgentId bot = walker({-5, 0, 0});
  ASSERT_TRUE(nav.setDestination(bot, {5, 0, 0}));
  run(5.f);
  // The destination is accepted though only a partial path exists, and the agent stays on its own
  // side.
  EXPECT_LT(nav.position(bot).x, 0.f);
  nav.setObstacleBlocking(door, false);
  // The destination isn't set again: the agent must notice the open door and plan anew by itself.
  run(6.f);
  EXPECT_NEAR(nav.position(bot).x, 5.f, 0.2f);
}

TEST_F(NavTest, AgentReachesItsDestinationAndStops) {
  ASSERT_TRUE(nav.bake(hall()));
  const AgentId bot = walker({-5, 0, -3});
  EXPECT_TRUE(nav.onMesh(bot));
  ASSERT_TRUE(nav.setDestination(bot, {-5, 0, 3}));
  EXPECT_TRUE(nav.hasPath(bot));
  run(0.5f);
  // The whole way is at least 24 m, and half a second at 3.5 m/s uses up less than 2 of them.
  EXPECT_GT(nav.remainingDistance(bot), 20.f);
  EXPECT_GT(glm::length(nav.velocity(bot)), 1.f);
  // 14.5 s in all at 3.5 m/s is enough for about 50 m, so the agent has time to arrive and come to
  // rest.
  run(14.f);
  EXPECT_NEAR(glm::length(nav.position(bot) - Vec3(-5, 0, 3)), 0.f, 0.2f);
  // Arriving clears the path, which is how a caller can tell that the walk is over.
  EXPECT_FALSE(nav.hasPath(bot));
  EXPECT_LT(glm::dot(nav.velocity(bot), nav.velocity(bot)), 0.1f);
  EXPECT_LT(nav.remainingDistance(bot), 0.2f);
}

TEST_F(NavTest, StoppingDistanceStoppedAndResetPath) {
  ASSERT_TRUE(nav.bake(hall()));
  const AgentId near = walker({-5, 0, -5});
  nav.setStoppingDistance(near, 2.f);
  nav.setDestination(near, {5, 0, -5});
  run(6.f);
  // The destination is x = 5, and a stopping distance of 2 ends the walk at 3.
  EXPECT_NEAR(nav.position(near).x, 3.f, 0.35f);

  // The three agents use separate lanes, z = -5, -8 and -2, so they don't disturb each other.
  const AgentId held = walker({-5, 0, -8});
  nav.setDestination(held, {5, 0, -8});
  run(1.f);
  nav.setStopped(held, true);
  // A second to brake before the position is sampled; without it the slowing down would count as
  // movement.
  run(1.f);
  const float heldAt = nav.position(held).x;
  run(1.f);
  EXPECT_NEAR(nav.position(held).x, heldAt, 0.01f);
  EXPECT_TRUE(nav.hasPath(held)) << "a stopped agent keeps its path";
  // No new destination is given, so moving on proves that the old one was kept.
  nav.setStopped(held, false);
  run(6.f);
  EXPECT_NEAR(nav.position(held).x, 5.f, 0.2f);

  const AgentId idle = walker({-5, 0, -2});
  nav.setDestination(idle, {5, 0, -2});
  run(1.f);
  nav.resetPath(idle);
  // The path is gone at once, without an update, while the agent still gets a second to lose its
  // speed.
  EXPECT_FALSE(nav.hasPath(idle));
  run(1.f);
  const float idleAt = nav.position(idle).x;
  run(1.f);
  EXPECT_NEAR(nav.position(idle).x, idleAt, 0.01f);
}

TEST_F(NavTest, WarpMovesAtOnceAndForgetsTheDestination) {
  ASSERT_TRUE(nav.bake(hall()));
  const AgentId bot = walker({-5, 0, -5});
  nav.setDestination(bot, {5, 0, -5});
  run(0.5f);
  // The target lies across the wall from the agent, and it takes effect without an update.
  EXPECT_TRUE(nav.warp(bot, {2, 0.5f, 5}));
  EXPECT_NEAR(nav.position(bot).x, 2.f, 1e-3f);
  EXPECT_NEAR(nav.position(bot).z, 5.f, 1e-3f);
  EXPECT_FALSE(nav.hasPath(bot));
  // Staying put over this second shows that the old destination is really dropped, not just hidden
  // from hasPath.
  run(1.f);
  EXPECT_NEAR(nav.position(bot).x, 2.f, 0.05f);
  // A warp to a point with no mesh nearby fails and leaves the agent where it was.
  EXPECT_FALSE(nav.warp(bot, {0, 30, 0}));
  EXPECT_NEAR(nav.position(bot).x, 2.f, 0.05f);
}

TEST_F(NavTest, TwoAgentsPassEachOther) {
  ASSERT_TRUE(nav.bake(hall()));
  const AgentId a = walker({-6, 0, -5});
  const AgentId b = walker({6, 0, -5});
  nav.setDestination(a, {6, 0, -5});
  nav.setDestination(b, {-6, 0, -5});
  float closest = 1e9f;
  // Eight seconds for a walk of 12 m, which takes about 3.4 s at full speed, so there is ample
  // time for the detour.
  for (int frame = 0; frame < 30 * 8; ++frame) {
    nav.update(1.f / 30.f);
    closest = std::min(closest, glm::length(nav.position(a) - nav.position(b)));
  }
  // The two radii add up to 0.8 m; the limit of 0.6 allows a slight overlap while passing.
  EXPECT_GT(closest, 0.6f) << "they steer around each other";
  EXPECT_NEAR(glm::length(nav.position(a) - Vec3(6, 0, -5)), 0.f, 0.3f);
  EXPECT_NEAR(glm::length(nav.position(b) - Vec3(-6, 0, -5)), 0.f, 0.3f);
}

// A faster agent that keeps heading for a slower one: steering around others
// (with Detour's separation, which pushes from metres away) it trails at the
// other's pace; told to stop avoiding others it closes in until they touch,
// as a hunter must to strike.
TEST_F(NavTest, AnAgentThatStopsAvoidingOthersClosesOnTheOneItFollows) {
  ASSERT_TRUE(nav.bake(hall()));
  struct Case {
    bool avoids;
    float nearest, farthest;
  };
  // An avoiding hunter must end more than 1.5 m away, with no upper limit that matters. One that
  // doesn't avoid must end within 1.2 m, near the 0.8 m at which the two circles touch.
  for (const Case& c : {Case{true, 1.5f, 1e9f}, Case{false, 0.f, 1.2f}}) {
    const AgentId prey = walker({-9, 0, -4}, 2.f);
    // Starts 5 m behind and is 1 m/s faster. In six seconds the prey covers at most 12 of its 18
    // m, so it is still walking when the gap is judged.
    const AgentId hunter = walker({-9, 0, -9}, 3.f);
    nav.setAvoidOthers(hunter, c.avoids);
    EXPECT_EQ(nav.avoidOthers(hunter), c.avoids);
    nav.setDestination(prey, {9, 0, -4});
    float gap = 1e9f;
    for (int frame = 0; frame < 30 * 6; ++frame) {
      // Aimed again each frame, since the prey's position is a moving target.
      nav.setDestination(hunter, nav.position(prey));
      nav.update(1.f / 30.f);
      // Overwritten each frame, so the checks below judge only the last one.
      gap = glm::length(nav.position(prey) - nav.position(hunter));
    }
    EXPECT_GT(gap, c.nearest) << (c.avoids ? "avoiding" : "not avoiding");
    EXPECT_LT(gap, c.farthest) << (c.avoids ? "avoiding" : "not avoiding");
    EXPECT_GT(nav.position(prey).x, -4.f) << "the prey kept walking";
    // Both leave before the next case, or the old pair would get in the way of the new one.
    nav.removeAgent(prey);
    nav.removeAgent(hunter);
  }
}

TEST_F(NavTest, AgentTurnsTowardsItsMotionAtItsAngularSpeed) {
  ASSERT_TRUE(nav.bake(hall()));
  const AgentId bot = walker({0, 0, -5});
  nav.setAngularSpeed(bot, 90.f);
  nav.setDestination(bot, {8, 0, -5});  // +X: yaw 90
  // One single step: 0.5 s at 90 degrees a second turns the agent from 0 to 45.
  nav.update(0.5f);
  EXPECT_NEAR(nav.yaw(bot), 45.f, 1.f);
  // Time for another 90 degrees when only 45 are needed, so the turn must stop at the heading and
  // not run past it.
  run(1.f);
  EXPECT_NEAR(nav.yaw(bot), 90.f, 1.f);
}

TEST_F(NavTest, DisabledAgentLeavesTheCrowdAndKeepsItsPlace) {
  ASSERT_TRUE(nav.bake(hall()));
  const AgentId bot = walker({-5, 0, -5});
  nav.setDestination(bot, {5, 0, -5});
  run(1.f);
  nav.setEnabled(bot, false);
  const Vec3 at = nav.position(bot);
  run(1.f);
  // Exact equality, as a disabled agent must not be moved at all, not even to brake.
  EXPECT_EQ(nav.position(bot), at);
  EXPECT_FALSE(nav.onMesh(bot));
  // Refused, and it must not replace the stored destination: the agent later goes on to x = 5, not
  // to 0.
  EXPECT_FALSE(nav.setDestination(bot, {0, 0, -5}));
  nav.setEnabled(bot, true);
  run(5.f);
  EXPECT_NEAR(nav.position(bot).x, 5.f, 0.2f) << "it resumes its destination";
}

TEST_F(NavTest, RebakeKeepsAgentsAndObstacles) {
  const AgentId early = walker({-5, 0, 0});  // before any mesh: waits silently
  EXPECT_FALSE(nav.onMesh(early));
  EXPECT_TRUE(warnings.empty());
  ASSERT_TRUE(nav.bake(doorway()));
  // The bake itself puts the waiting agent on the mesh; no update or warp is needed.
  EXPECT_TRUE(nav.onMesh(early));
  const ObstacleId door = nav.addObstacle({0, 1, 0}, {0.1f, 2, 1.2f});
  // The second bake replaces the mesh, so agents must be placed on it and obstacles applied to it
  // again. The partial path below shows that the door really blocks and isn't just remembered.
  ASSERT_TRUE(nav.bake(doorway()));
  EXPECT_TRUE(nav.onMesh(early));
  EXPECT_TRUE(nav.obstacleBlocking(door));
  EXPECT_EQ(nav.findPath({-5, 0, 0}, {5, 0, 0}).status, PathStatus::Partial);
}

TEST_F(NavTest, BadInputIsLoggedAndChangesNothing) {
  Geometry empty;
  EXPECT_FALSE(nav.bake(empty));
  EXPECT_FALSE(nav.baked());
  ASSERT_TRUE(nav.bake(doorway()));
  const int polys = nav.polygonCount();
  // A failed bake must leave the earlier mesh in use, which the unchanged polygon count confirms.
  EXPECT_FALSE(nav.bake(empty));
  BakeSettings flat;
  flat.agentHeight = 0.f;
  EXPECT_FALSE(nav.bake(doorway(), flat));
  EXPECT_EQ(nav.polygonCount(), polys);
  // One warning for each failed bake: two with empty geometry and one with a zero agent height.
  EXPECT_EQ(warnings.size(), 3u);

  warnings.clear();
  // A refused obstacle or agent returns an id that tests as false. Here one side of the box is
  // zero.
  EXPECT_FALSE(nav.addObstacle({0, 1, 0}, {0, 2, 1}));
  AgentDesc tiny;
  tiny.radius = -1.f;
  EXPECT_FALSE(nav.addAgent(tiny));
  // Sound values at a bad place, 40 m up: unlike the negative radius, this still creates the
  // agent, only off the mesh.
  const AgentId lost = walker({0, 40, 0});
  EXPECT_TRUE(nav.contains(lost));
  EXPECT_FALSE(nav.onMesh(lost));
  EXPECT_FALSE(nav.setDestination(lost, {5, 0, 0}));
  EXPECT_FALSE(nav.nearestPoint({0, 0, 0}, 0.f).has_value());
  ASSERT_EQ(warnings.size(), 4u);
  // The message has to carry the agent's name, so that whoever reads the log can find which one is
  // misplaced.
  EXPECT_NE(warnings[2].find("Bots/Walker"), std::string::npos) << warnings[2];
  // An agent that began off the mesh isn't lost for good: a warp to a valid point brings it back.
  EXPECT_TRUE(nav.warp(lost, {-5, 0, 0}));
  EXPECT_TRUE(nav.onMesh(lost));
}

}  // namespace
}  // namespace engine::nav
