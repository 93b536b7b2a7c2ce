#pragma once
// Shared fixture for the physics tests: a world with a 40 m floor whose top is
// at y = 0, and a capture of warning lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace engine::physics::test {

/// A walker like the player's: radius 0.4, 1.8 m tall, origin at the feet.
inline BodyId walkerIn(World& w, Vec3 feet, float stepOffset = 0.36f) {
  CharacterDesc c;
  c.name = "walker";
  c.position = feet;
  c.radius = 0.4f;
  c.height = 1.8f;
  c.center = {0.f, 0.9f, 0.f};
  c.stepOffset = stepOffset;
  return w.createCharacter(c);
}

/// A 40 m floor with its top at y = 0 (120 m when `large`).
inline BodyId floorIn(World& w, bool large = false) {
  BodyDesc d;
  d.name = "floor";
  d.shape = Shape::box(large ? Vec3(120.f, 1.f, 120.f) : Vec3(40.f, 1.f, 40.f));
  d.position = {0.f, -0.5f, 0.f};
  return w.createBody(d);
}

class PhysicsTest : public ::testing::Test {
 public:
  void SetUp() override {
    log::setSink([this](log::Level level, std::string_view where, std::string_view message) {
      if (level >= log::Level::Warning) warnings.push_back(std::string(where) + ": " + std::string(message));
    });
    floor = floorIn(world);
  }
  void TearDown() override { log::setSink({}); }

  BodyId addBox(Vec3 centre, Vec3 size, std::string name = "box", int layer = 0, bool isTrigger = false,
                Motion motion = Motion::Static, Quat rotation = Quat(1.f, 0.f, 0.f, 0.f)) {
    BodyDesc d;
    d.name = std::move(name);
    d.shape = Shape::box(size);
    d.position = centre;
    d.rotation = rotation;
    d.layer = layer;
    d.trigger = isTrigger;
    d.motion = motion;
    return world.createBody(d);
  }

  BodyId addWalker(Vec3 feet, float stepOffset = 0.36f) { return walkerIn(world, feet, stepOffset); }

  /// Walks with gravity as a first-person controller does, one move a frame.
  void walk(BodyId who, Vec3 velocity, float seconds, float dt = 1.f / 30.f) {
    float vy = 0.f;
    for (float t = 0.f; t < seconds; t += dt) {
      vy = world.grounded(who) ? -1.f : vy - 9.81f * dt;
      world.move(who, Vec3(velocity.x, vy, velocity.z) * dt);
      world.step(dt);
    }
  }

  World world;
  BodyId floor;
  std::vector<std::string> warnings;
};

}  // namespace engine::physics::test
