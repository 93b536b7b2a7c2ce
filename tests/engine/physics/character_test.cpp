// The character mover as a first-person controller uses it.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace engine::physics::test {
namespace {

using CharacterTest = PhysicsTest;

// Moves an upright capsule through small levels and checks where it ends up, whether it is
// grounded and which sides it touched. Simple cases use the fixture's world with addWalker and
// walk; cases that need a fresh level build a World and call move themselves. There move takes a
// displacement for one frame, so the caller keeps the fall speed and multiplies by the frame time.
// Positions are at the feet, and walls are met at the capsule's radius, 0.4 m.
TEST_F(CharacterTest, LandsAndReportsGrounded) {
  struct Case {
    const char* label;
    float dropHeight;
    float dt;
  };
  const Case cases[] = {{"short drop, 60 fps", 0.5f, 1.f / 60.f},
                        {"long drop, 30 fps", 6.f, 1.f / 30.f},
                        {"long drop, 10 fps", 6.f, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const BodyId who = addWalker({0, c.dropHeight, 0});
    EXPECT_FALSE(world.grounded(who));
    walk(who, {0, 0, 0}, 2.f, c.dt);
    EXPECT_TRUE(world.grounded(who));
    EXPECT_NEAR(world.position(who).y, 0.f, 0.03f);
    // Stricter than the tolerance above: the feet may rest up to 3 cm high but must not sink into
    // the floor.
    EXPECT_GE(world.position(who).y, 0.f);
    // Each case drops at the same spot, so a capsule left behind would be in the way of the next.
    world.removeBody(who);
  }
}

TEST_F(CharacterTest, StandsAndWalksOnAFlatFloorWithoutJitter) {
  const BodyId who = addWalker({0, 0.5f, 0});
  walk(who, {0, 0, 0}, 1.f);
  const float rest = world.position(who).y;
  float lo = rest, hi = rest;
  for (int frame = 0; frame < 120; ++frame) {
    // Sixty frames standing, then sixty walking. Two seconds at 4 m/s make 8 m in x, and more than
    // 7 m is asked for.
    walk(who, frame < 60 ? Vec3(0, 0, 0) : Vec3(4, 0, 1), 1.f / 30.f);
    ASSERT_TRUE(world.grounded(who)) << frame;
    lo = std::min(lo, world.position(who).y);
    hi = std::max(hi, world.position(who).y);
  }
  // Lowest and highest feet positions over both phases may differ by less than 1 mm, so a capsule
  // that bobs on the spot fails as well.
  EXPECT_LT(hi - lo, 1e-3f);
  EXPECT_GT(world.position(who).x, 7.f);
}

TEST_F(CharacterTest, ClimbsStepsUpToTheStepOffsetOnly) {
  struct Case {
    float step;
    float speed;
    bool climbs;
  };
  // The limit lies between 0.34 m, which is climbed even at 6 m/s, and 0.4 m, which is not.
  const Case cases[] = {{0.3f, 3.f, true},  {0.3f, 1.f, true},  {0.34f, 6.f, true},
                        {0.5f, 3.f, false}, {0.4f, 6.f, false}, {0.5f, 1.f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " at " << c.speed << " m/s");
    World w;
    floorIn(w);
    BodyDesc d;
    d.shape = Shape::box({40, c.step, 4});
    // The box is 40 m long and centred at x = 21, so its front is at x = 1. Raising it by half its
    // height puts its top exactly at the step height.
    d.position = {21, c.step * 0.5f, 0};
    (void)w.createBody(d);
    const BodyId who = walkerIn(w, {-1, 0, 0});
    float vy = 0.f;
    // Time for 4 m plus one second more. From x = -1 that leads well past the front at every speed
    // in the table.
    for (float t = 0; t < 4.f / c.speed + 1.f; t += 1.f / 30.f) {
      // On the ground a steady 1 m/s downwards keeps the capsule in contact; in the air the fall
      // speed grows by 9.81 / 30 each frame.
      vy = w.grounded(who) ? -1.f : vy - 9.81f / 30.f;
      w.move(who, Vec3(c.speed, vy, 0) / 30.f);
    }
    const Vec3 p = w.position(who);
    if (c.climbs) {
      EXPECT_GT(p.x, 1.5f);
      EXPECT_NEAR(p.y, c.step, 0.03f);
      EXPECT_TRUE(w.grounded(who));
    } else {
      // A step that is too high acts as a wall: the centre stops one radius before x = 1, at 0.6,
      // with 1 cm of slack.
      EXPECT_LT(p.x, 1.f - 0.4f + 0.01f);
      EXPECT_NEAR(p.y, 0.f, 0.03f);
    }
  }
}

TEST_F(CharacterTest, WalksUpAndDownStairsWithoutLeavingTheGround) {
  // Five 0.25 m steps, 0.35 m deep, then a landing at 1.25 m.
  for (int i = 0; i < 5; ++i) {
    const float top = 0.25f * float(i + 1);
    // The last step doubles as the landing: it is 4 m deeper, and its centre moves 2 m on so that
    // its front stays in line at x = 2.4.
    addBox({1.f + 0.35f * float(i) + 0.175f + (i == 4 ? 2.f : 0.f), top * 0.5f, 0},
           {0.35f + (i == 4 ? 4.f : 0.f), top, 3}, "stair");
  }
  const BodyId who = addWalker({0, 0, 0});
  walk(who, {0, 0, 0}, 0.3f);
  int airborne = 0;
  // Each frame covers 0.1 m, so 45 frames lead to x = 4.5, on the landing that ends at 6.75. The
  // second loop walks the same way back.
  for (int frame = 0; frame < 45; ++frame) {
    walk(who, {3, 0, 0}, 1.f / 30.f);
    airborne += world.grounded(who) ? 0 : 1;
  }
  EXPECT_NEAR(world.position(who).y, 1.25f, 0.03f);
  EXPECT_EQ(airborne, 0);
  for (int frame = 0; frame < 45; ++frame) {
    walk(who, {-3, 0, 0}, 1.f / 30.f);
    airborne += world.grounded(who) ? 0 : 1;
  }
  EXPECT_NEAR(world.position(who).y, 0.f, 0.03f);
  EXPECT_EQ(airborne, 0) << "the snap keeps it on the stairs going down";
}

TEST_F(CharacterTest, SlidesAlongAWall) {
  addBox({2.5f, 1.5f, 0}, {1, 3, 20}, "wall");
  const BodyId who = addWalker({0, 0, 0});
  walk(who, Vec3(3, 0, 3), 2.f);
  const Vec3 p = world.position(who);
  EXPECT_LE(p.x, 2.f - 0.4f);
  // The wall's face is at x = 2, so the centre must come to rest within 5 cm of 1.6; stopping far
  // short would fail too.
  EXPECT_GT(p.x, 2.f - 0.4f - 0.05f);
  EXPECT_GT(p.z, 5.5f);  // most of the 6 m along the wall
}

TEST_F(CharacterTest, WalksUnderALowRoofWithoutCatchingItsEdge) {
  // A tunnel whose roof is a little above the head: lifted by a step, the
  // capsule would meet the roof's front edge.
  float x = -12.f;
  for (float gap : {0.05f, 0.2f, 0.3f}) {
    x += 6.f;  // a tunnel each, side by side
    // The underside works out at 1.8 + gap, just over the 1.8 m capsule. Each gap is smaller than
    // a step the walker can climb, so a full lift would hit the roof.
    addBox({x, 1.8f + gap + 0.25f, 6}, {4, 0.5f, 6}, "roof");  // from z = 3 to 9
    const BodyId who = addWalker({x, 0, 0});
    // Brings the walker to about z = 1, so the measured second runs from there to about z = 5,
    // across the edge.
    walk(who, Vec3(0, 0, 4), 0.25f);
    const float before = world.position(who).z;
    walk(who, Vec3(0, 0, 4), 1.f);  // crosses under the edge at z = 3 - 0.4
    EXPECT_GT(world.position(who).z - before, 4.f * 0.95f) << "gap " << gap;
    EXPECT_NEAR(world.position(who).y, 0, 0.02f) << "gap " << gap;
  }
}

TEST_F(CharacterTest, StopsInACorner) {
  addBox({2.5f, 1.5f, 0}, {1, 3, 20}, "east wall");
  addBox({0, 1.5f, 2.5f}, {20, 3, 1}, "north wall");
  const BodyId who = addWalker({0, 0, 0});
  walk(who, Vec3(5, 0, 5), 2.f);
  const Vec3 p = world.position(who);
  // Both walls have their faces at 2, so the capsule must settle against the two at once without
  // being squeezed through either.
  EXPECT_NEAR(p.x, 2.f - 0.4f, 0.05f);
  EXPECT_NEAR(p.z, 2.f - 0.4f, 0.05f);
}

TEST_F(CharacterTest, NeverTunnelsThroughAWall) {
  auto sheet = std::make_shared<TriangleMesh>();
  // A flat sheet in the plane x = 0. Wound counter-clockwise, its triangles face -X, towards the
  // walker.
  sheet->vertices = {{0, 0, -60}, {0, 0, 60}, {0, 3, 60}, {0, 3, -60}};
  sheet->indices = {0, 1, 2, 0, 2, 3};
  struct Case {
    const char* label;
    Shape wall;
    float speed;
    float dt;
  };
  // At 40 m/s and 10 fps a single move is 4 m, more than the 3 m to the wall, so testing the end
  // point alone would miss it. Even 7 m/s at 30 fps covers 0.23 m, several times the 5 cm box.
  const Case cases[] = {
      {"5 cm box, running at 30 fps", Shape::box({0.05f, 3, 120}, {0, 1.5f, 0}), 7.f, 1.f / 30.f},
      {"5 cm box, 40 m/s at 10 fps", Shape::box({0.05f, 3, 120}, {0, 1.5f, 0}), 40.f, 0.1f},
      {"single-sided sheet, running at 30 fps", Shape::triangles(sheet), 7.f, 1.f / 30.f},
      {"single-sided sheet, 40 m/s at 10 fps", Shape::triangles(sheet), 40.f, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    World w;
    floorIn(w, true);
    BodyDesc d;
    d.shape = c.wall;
    d.position = {3, 0, 0};
    (void)w.createBody(d);
    const BodyId who = walkerIn(w, {0, 0, 0}, 0.3f);
    for (int frame = 0; frame < 60; ++frame) {
      // Straight at it, and at a slant to press along it.
      const Vec3 dir = frame < 30 ? Vec3(1, 0, 0) : glm::normalize(Vec3(1, 0, 0.3f));
      w.move(who, (dir * c.speed + Vec3(0, -1, 0)) * c.dt);
      // Checked after every move, so a crossing is caught in the frame in which it happens.
      ASSERT_LT(w.position(who).x, 3.f - 0.4f) << "frame " << frame;
    }
  }
}

TEST_F(CharacterTest, WalksUpGentleSlopesButNotSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{25.f, true}, Case{60.f, false}}) {
    SCOPED_TRACE(c.degrees);
    World w;
    floorIn(w);
    BodyDesc d;
    // A 6 m ramp whose top face starts on the floor at x = 1 and rises towards +X.
    const float a = glm::radians(c.degrees);
    d.shape = Shape::box({6, 0.2f, 4});
    // From the ramp's lower end at x = 1 the centre lies 3 m up the slope, half its length, and
    // then 0.1 m in from the top face, half its thickness. At 25 degrees that is about (3.76,
    // 1.18).
    d.position = {1 + 3 * std::cos(a) + 0.1f * std::sin(a), 3 * std::sin(a) - 0.1f * std::cos(a), 0};
    d.rotation = glm::angleAxis(a, Vec3(0, 0, 1));
    (void)w.createBody(d);
    const BodyId who = walkerIn(w, {0, 0, 0});
    float vy = 0.f;
    for (int frame = 0; frame < 60; ++frame) {  // 6 m: not past the top
      vy = w.grounded(who) ? -1.f : vy - 9.81f / 30.f;
      w.move(who, Vec3(3, vy, 0) / 30.f);
    }
    if (c.climbs)
      EXPECT_GT(w.position(who).y, 1.5f);
    else
      EXPECT_LT(w.position(who).y, 0.45f);
  }
}

TEST_F(CharacterTest, DisabledMoverLetsAScriptPlaceIt) {
  const BodyId who = addWalker({0, 0, 0});
  walk(who, {0, 0, 0}, 0.5f);
  world.setEnabled(who, false);
  EXPECT_EQ(world.move(who, {5, 0, 0}), kMoveNone);
  EXPECT_NEAR(world.position(who).x, 0.f, 1e-6f);
  // The ray may meet nothing or some other body, but not the disabled capsule. The first test
  // guards the access to the result.
  EXPECT_FALSE(world.rayCast({0, 1, -3}, {0, 0, 1}, 5.f).has_value() &&
               world.rayCast({0, 1, -3}, {0, 0, 1}, 5.f)->body == who);
  world.setTransform(who, {10, 0, 0}, Quat(1, 0, 0, 0));
  world.setEnabled(who, true);
  // Half a second at 1 m/s from x = 10 gives 10.5, so the mover goes on from where the script put
  // it.
  walk(who, {1, 0, 0}, 0.5f);
  EXPECT_NEAR(world.position(who).x, 10.5f, 0.05f);
}

TEST_F(CharacterTest, PlacedIntoAWallItIsPushedOut) {
  addBox({2, 1.5f, 0}, {1, 3, 4}, "wall");
  const BodyId who = addWalker({1.7f, 0, 0});  // capsule reaches 2.1, wall starts at 1.5
  // The sideways push has to come from this one tiny downward move, although the capsule's axis is
  // already 0.2 m inside the wall.
  world.move(who, {0, -0.01f, 0});
  EXPECT_LE(world.position(who).x, 1.5f - 0.4f + 1e-3f);
}

TEST_F(CharacterTest, FlagsTellWhichSidesWereTouched) {
  addBox({0, 2.5f, 0}, {4, 1, 4}, "ceiling");  // underside at 2.0
  const BodyId who = addWalker({0, 0, 0});
  walk(who, {0, 0, 0}, 0.2f);
  // An exact match, so no side or top contact may be reported while standing.
  EXPECT_EQ(world.move(who, {0, -0.1f, 0}), kMoveBelow);
  // The gap above the head is 0.2 m, so a rise of 0.5 m must meet the ceiling. A single bit is
  // tested because other sides may be flagged as well.
  EXPECT_TRUE(world.move(who, {0, 0.5f, 0}) & kMoveAbove);
  EXPECT_LE(world.position(who).y + 1.8f, 2.0f);
}

}  // namespace
}  // namespace engine::physics::test
