// Ray casts and sphere overlaps.
#include <cmath>

#include "physics_fixture.h"

namespace engine::physics::test {
namespace {

// Fires rays and sphere overlaps at a known row of boxes and checks which body answers, how far
// away and with which normal. The base SetUp runs first, because it installs the warning capture
// and lays the floor; the row along +Z then joins the same world. Tests compare hits with the body
// ids kept in the fixture. The shape table builds a separate world per case instead, and the tests
// of bad input count the captured warnings.
class RayTest : public PhysicsTest {
 public:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Along +Z from (0, 1, 0): a trigger, then a box on layer 3, then one on layer 4.
    volume = addBox({0, 1, 3}, {1, 1, 1}, "volume", 0, true);
    near = addBox({0, 1, 6}, {1, 1, 1}, "near", 3);
    far = addBox({0, 1, 10}, {1, 1, 1}, "far", 4);
  }
  BodyId volume, near, far;
};

TEST_F(RayTest, LayerMasksLengthsAndTriggers) {
  struct Case {
    const char* label;
    LayerMask mask;
    float length;
    bool triggers;
    // A pointer to member lets the table name a fixture body; this->* turns it into the id that
    // SetUp stored for the running test.
    BodyId RayTest::*expected;  // null: no hit
    // Measured to the face towards the ray: a 1 m box centred at z = 6 is met at 6 - 0.5 = 5.5.
    float distance;
  };
  const LayerMask all = kAllLayers;
  const Case cases[] = {
      {"all layers, unlimited", all, kUnlimited, false, &RayTest::near, 5.5f},
      {"near's layer masked out", all & ~(1u << 3), kUnlimited, false, &RayTest::far, 9.5f},
      {"only near's layer", 1u << 3, kUnlimited, false, &RayTest::near, 5.5f},
      {"both masked out", all & ~(1u << 3) & ~(1u << 4), kUnlimited, false, nullptr, 0.f},
      {"too short", all, 5.f, false, nullptr, 0.f},
      {"just long enough", all, 5.6f, false, &RayTest::near, 5.5f},
      {"triggers asked for", all, kUnlimited, true, &RayTest::volume, 2.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto hit = world.rayCast({0, 1, 0}, {0, 0, 1}, c.length, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, this->*c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The ray starts at z = 0 and runs along +Z, so the hit point's z equals the distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);
  }
}

TEST_F(RayTest, EveryShapeReportsPointNormalAndUserData) {
  auto mesh = std::make_shared<TriangleMesh>();
  // The quad spans y = 0 to 2 and its collider offset of -1 centres it on the body, so the ray
  // crosses it at the diagonal shared by both triangles. Their winding faces +Z, away from the
  // ray's start, yet the expected normal points back at the ray.
  mesh->vertices = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {-1, 2, 0}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  struct Case {
    const char* label;
    Shape shape;
    Quat rotation;
    float distance;  // from (0, 1, 0) along +Z to a body at (0, 1, 5)
    Vec3 normal;
  };
  // Cosine of 30 degrees. The turned box's face lies 0.5 from its centre, which is 0.5 / 0.866 =
  // 0.577 along the ray, so the hit comes at about 4.423.
  const float c30 = std::sqrt(3.f) * 0.5f;
  const Case cases[] = {
      {"sphere", Shape::sphere(1.f), Quat(1, 0, 0, 0), 4.f, {0, 0, -1}},
      {"box turned 30 degrees", Shape::box(Vec3(1.f)), glm::angleAxis(glm::radians(30.f), Vec3(0, 1, 0)),
       5.f - 0.5f / c30, {-0.5f, 0, -c30}},
      {"lying capsule, side", Shape::capsule(0.5f, 3.f, 0), Quat(1, 0, 0, 0), 4.5f, {0, 0, -1}},
      {"capsule along the ray, cap", Shape::capsule(0.5f, 3.f, 2), Quat(1, 0, 0, 0), 3.5f, {0, 0, -1}},
      {"mesh quad seen from its back", Shape::triangles(mesh, {0, -1, 0}), Quat(1, 0, 0, 0), 5.f, {0, 0, -1}},
      {"collider offset from its body", Shape::sphere(1.f, {0, 0, -2}), Quat(1, 0, 0, 0), 2.f, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    World w;
    BodyDesc d;
    d.shape = c.shape;
    d.position = {0, 1, 5};
    d.rotation = c.rotation;
    d.userData = 77;
    const BodyId id = w.createBody(d);
    ASSERT_TRUE(id);
    // Distances stay in metres whatever the direction's length: the unit sphere is still hit at 4,
    // not at 4 / 3.
    const auto hit = w.rayCast({0, 1, 0}, {0, 0, 3});  // any length of direction
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, id);
    EXPECT_EQ(hit->userData, 77u);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.f, 1e-4f);
  }
}

TEST_F(RayTest, RayFromInsideAColliderIgnoresIt) {
  const auto hit = world.rayCast({0, 1, 6}, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, far);
}

TEST_F(RayTest, DownwardRayFindsTheFloorTop) {
  const auto hit = world.rayCast({2, 1, 0}, {0, -1, 0}, 3.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, floor);
  EXPECT_NEAR(hit->point.y, 0.f, 1e-5f);
  EXPECT_NEAR(hit->normal.y, 1.f, 1e-5f);
}

TEST_F(RayTest, DisabledBodiesAndCharactersOnQuery) {
  world.setEnabled(near, false);
  EXPECT_EQ(world.rayCast({0, 1, 0}, {0, 0, 1})->body, far);
  world.setEnabled(near, true);
  EXPECT_EQ(world.rayCast({0, 1, 0}, {0, 0, 1})->body, near);
  // The walker's front is at z = 4 - 0.4 = 3.6, ahead of near's face at 5.5.
  const BodyId walker = addWalker({0, 0, 4});
  EXPECT_EQ(world.rayCast({0, 1, 0}, {0, 0, 1})->body, walker);
}

TEST_F(RayTest, BadRaysAreLoggedAndHitNothing) {
  EXPECT_FALSE(world.rayCast({0, 1, 0}, {0, 0, 0}).has_value());
  EXPECT_FALSE(world.rayCast({0, 1, 0}, {0, 0, 1}, -1.f).has_value());
  EXPECT_FALSE(world.rayCast({0, NAN, 0}, {0, 0, 1}).has_value());
  // One warning for each refused ray: zero direction, negative length, NaN origin.
  EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(RayTest, OverlapSphereFindsTouchingBodies) {
  const std::vector<BodyId> none;
  // Both boxes are 1.58 m from (0, 2, 8); the floor is 2 m below it.
  EXPECT_EQ(world.overlapSphere({0, 2, 8}, 1.5f), none);
  // The vectors are compared in order, so near, which was created first, has to come before far.
  EXPECT_EQ(world.overlapSphere({0, 2, 8}, 1.6f), (std::vector<BodyId>{near, far}));
  EXPECT_EQ(world.overlapSphere({0, 2, 8}, 1.6f, 1u << 4), (std::vector<BodyId>{far}));
  EXPECT_EQ(world.overlapSphere({0, 1, 3}, 0.1f), none);
  EXPECT_EQ(world.overlapSphere({0, 1, 3}, 0.1f, kAllLayers, true), (std::vector<BodyId>{volume}));
  EXPECT_EQ(world.overlapSphere({0, 1, 8}, 0.f), none);
  // The zero radius accounts for the single warning; the overlaps that merely found nothing log
  // none.
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace engine::physics::test
