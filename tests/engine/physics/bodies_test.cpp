// Bodies, rigid-body motion, layers, bad input and repeatability.
#include <cmath>

#include "physics_fixture.h"

namespace engine::physics::test {
namespace {

using BodiesTest = PhysicsTest;

// Checks rigid bodies in a physics world: refusal of bad shapes, stale handles, falling and
// sleeping, motion and gravity switches, force modes, layers and repeatability. Most tests use the
// fixture's world, which already holds a floor and collects warnings; those needing a clean start
// build their own World. Bodies are described by a BodyDesc, created for a BodyId, stepped with a
// fixed time and then read back through that id.
struct BadShapeCase {
  const char* label;
  Shape shape;
};

// Nothing is checked here, so empty lists and out-of-range indices reach createBody as given. The
// case with index 5 and three vertices relies on that.
std::shared_ptr<TriangleMesh> meshOf(std::vector<Vec3> v, std::vector<std::uint32_t> i) {
  auto m = std::make_shared<TriangleMesh>();
  m->vertices = std::move(v);
  m->indices = std::move(i);
  return m;
}

TEST_F(BodiesTest, BadCollidersAreLoggedAndMakeNoBody) {
  const BadShapeCase cases[] = {
      {"zero box", Shape::box({0.f, 1.f, 1.f})},
      {"negative box", Shape::box({1.f, -1.f, 1.f})},
      {"zero sphere", Shape::sphere(0.f)},
      {"negative capsule", Shape::capsule(-0.5f, 2.f)},
      {"capsule without height", Shape::capsule(0.5f, 0.f)},
      {"empty mesh", Shape::triangles(meshOf({}, {}))},
      {"mesh index past vertices", Shape::triangles(meshOf({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 5}))},
      {"no mesh at all", Shape::triangles(nullptr)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Cleared for each case so that the count of one belongs to this shape alone. The count is
    // asserted because the next line reads warnings[0].
    warnings.clear();
    BodyDesc d;
    d.name = "Level/Crate";
    d.shape = c.shape;
    EXPECT_FALSE(world.createBody(d));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Level/Crate"), std::string::npos) << warnings[0];
  }
  EXPECT_EQ(world.bodyCount(), 1);  // the floor

  // Characters go through their own creation call, so a zero radius is tried there too.
  CharacterDesc flat;
  flat.name = "Player";
  flat.radius = 0.f;
  EXPECT_FALSE(world.createCharacter(flat));
}

TEST_F(BodiesTest, BadShapeChangeKeepsTheOldShape) {
  const BodyId box = addBox({0, 3, 0}, {1, 1, 1});
  world.setShape(box, Shape::box({1.f, 0.f, 1.f}));
  EXPECT_EQ(warnings.size(), 1u);
  // The refused box had zero height; the size read back is still the 1 m cube, so the change is
  // dropped whole and not applied axis by axis.
  EXPECT_EQ(world.shape(box).size, Vec3(1.f));
  EXPECT_TRUE(world.rayCast({0, 10, 0}, {0, -1, 0}).has_value());
}

TEST_F(BodiesTest, StaleHandlesAreHarmless) {
  const BodyId box = addBox({0, 3, 0}, {1, 1, 1});
  world.removeBody(box);
  // Adding a body right after the removal gives the world a chance to reuse the freed place. The
  // old handle must not reach the new body even then.
  const BodyId reused = addBox({5, 3, 0}, {1, 1, 1});
  EXPECT_FALSE(world.contains(box));
  EXPECT_TRUE(world.contains(reused));
  world.setTransform(box, {9, 9, 9}, Quat(1, 0, 0, 0));
  world.addForce(box, {0, 100, 0});
  // Removing through the stale handle a second time must not lower the count: the floor and the
  // new box make 2. Reading a position through it gives zero.
  world.removeBody(box);
  EXPECT_EQ(world.position(reused), Vec3(5, 3, 0));
  EXPECT_EQ(world.position(box), Vec3(0.f));
  EXPECT_EQ(world.bodyCount(), 2);
}

// The crate is a 0.5 m cube, so at rest on a floor at y = 0 its centre is at y = 0.25.
BodyId dropCrate(World& w, Vec3 at, float mass = 2.f) {
  BodyDesc d;
  d.name = "crate";
  d.shape = Shape::box(Vec3(0.5f));
  d.motion = Motion::Dynamic;
  d.mass = mass;
  d.position = at;
  return w.createBody(d);
}

TEST_F(BodiesTest, CrateFallsSettlesAndSleeps) {
  const BodyId crate = dropCrate(world, {0, 3, 0});
  bool slept = false;
  // Allows up to 8 s of simulated time and stops as soon as the crate sleeps.
  for (int i = 0; i < 60 * 8 && !slept; ++i) {
    world.step(1.f / 60.f);
    slept = world.sleeping(crate);
  }
  EXPECT_TRUE(slept);
  EXPECT_NEAR(world.position(crate).y, 0.25f, 0.02f);
  // The push alone must wake the crate, since no step runs before the check.
  world.addForce(crate, {0, 200, 0});
  EXPECT_FALSE(world.sleeping(crate));
}

TEST_F(BodiesTest, KinematicSwitchAndGravitySwitch) {
  const BodyId crate = dropCrate(world, {0, 3, 0});
  world.setMotion(crate, Motion::Kinematic);
  for (int i = 0; i < 30; ++i) world.step(0.02f);
  EXPECT_FLOAT_EQ(world.position(crate).y, 3.f);

  world.setMotion(crate, Motion::Dynamic);
  world.setUseGravity(crate, false);
  // The crate hangs still for 0.6 s, which also shows that its time as a kinematic body left it no
  // velocity.
  for (int i = 0; i < 30; ++i) world.step(0.02f);
  EXPECT_FLOAT_EQ(world.position(crate).y, 3.f);

  world.setUseGravity(crate, true);
  // A fall of 0.6 s covers about 1.8 m, from 3 to about 1.2, well under the limit of 2.
  for (int i = 0; i < 30; ++i) world.step(0.02f);
  EXPECT_LT(world.position(crate).y, 2.f);
}

TEST_F(BodiesTest, ForceModesChangeVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    Vec3 push;
    float expectedVx;  // after one fixed step, mass 2, gravity off
  };
  // The expected speeds are 1, 2, 5 and 10 m/s: Force is divided by mass and multiplied by the
  // step, Acceleration skips the mass, Impulse skips the step, and VelocityChange skips both.
  const Case cases[] = {
      {ForceMode::Force, {100, 0, 0}, 100.f / 2.f * 0.02f},
      {ForceMode::Acceleration, {100, 0, 0}, 100.f * 0.02f},
      {ForceMode::Impulse, {10, 0, 0}, 10.f / 2.f},
      {ForceMode::VelocityChange, {10, 0, 0}, 10.f},
  };
  for (const auto& c : cases) {
    World w;
    const BodyId b = dropCrate(w, {0, 5, 0}, 2.f);
    w.setUseGravity(b, false);
    w.addForce(b, c.push, c.mode);
    w.step(0.02f);
    EXPECT_NEAR(w.velocity(b).x, c.expectedVx, 1e-3f) << int(c.mode);
    // The second step adds no push, so a force kept from the first would double the speed in the
    // Force case to 2 m/s.
    w.step(0.02f);
    EXPECT_NEAR(w.velocity(b).x, c.expectedVx, 1e-3f) << "a force lasts one step";
  }
}

TEST_F(BodiesTest, GravityIsReadableAndSettable) {
  EXPECT_EQ(world.gravity(), Vec3(0.f, -9.81f, 0.f));
  const BodyId crate = dropCrate(world, {0, 10, 0});
  world.setGravity({0.f, 0.f, 0.f});
  world.setVelocity(crate, {0.f, 0.f, 0.f});
  for (int i = 0; i < 10; ++i) world.step(0.02f);
  EXPECT_FLOAT_EQ(world.position(crate).y, 10.f);
  world.setGravity({0.f, -19.62f, 0.f});
  world.step(0.02f);
  EXPECT_NEAR(world.velocity(crate).y, -19.62f * 0.02f, 1e-4f);
}

TEST_F(BodiesTest, CollisionMatrixLetsBodiesThrough) {
  world.setLayer(floor, 7);
  const BodyId ghost = dropCrate(world, {0, 1, 0});
  const BodyId solid = dropCrate(world, {3, 1, 0});
  world.setLayer(ghost, 5);
  world.setLayer(solid, 6);
  // Only the pair of ghost and floor is switched off; the solid crate on layer 6 still lands. The
  // query below names the layers in the other order because the setting holds both ways.
  world.setLayersCollide(5, 7, false);
  EXPECT_FALSE(world.layersCollide(7, 5));
  for (int i = 0; i < 60; ++i) world.step(0.02f);
  EXPECT_LT(world.position(ghost).y, -1.f);
  EXPECT_NEAR(world.position(solid).y, 0.25f, 0.03f);
}

TEST_F(BodiesTest, SameInputsGiveTheSameResults) {
  // Each run builds its own world, so nothing carries over. The crates are 0.5 m wide but offset
  // by at most 0.6 m in x, so they fall onto each other and contacts enter the result.
  auto run = [](std::vector<Vec3>& out) {
    World w;
    BodyDesc f;
    f.shape = Shape::box({30, 1, 30});
    f.position = {0, -0.5f, 0};
    (void)w.createBody(f);
    std::vector<BodyId> crates;
    for (int i = 0; i < 12; ++i)
      crates.push_back(dropCrate(w, {0.3f * float(i % 3), 0.6f + 0.55f * float(i), 0.2f * float(i % 2)}));
    CharacterDesc c;
    c.position = {-3, 0.1f, 0};
    c.center = {0, 1, 0};
    const BodyId walker = w.createCharacter(c);
    for (int frame = 0; frame < 240; ++frame) {
      w.move(walker, Vec3(2.f, -1.f, 0.3f) * (1.f / 60.f));
      w.step(1.f / 60.f);
    }
    for (BodyId b : crates) out.push_back(w.position(b));
    out.push_back(w.position(walker));
  };
  std::vector<Vec3> a, b;
  run(a);
  run(b);
  ASSERT_EQ(a.size(), b.size());
  // Compared exactly, without a tolerance: a difference in the last bit of any coordinate fails.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

}  // namespace
}  // namespace engine::physics::test
