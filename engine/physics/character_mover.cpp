/*
 * Moves a capsule through the physics world and copies the resulting position back to its scene
 * object. move() works on the body that PhysicsSystem keeps for the inherited Collider state, and
 * the setters write both the field and that body, so a later refresh finds nothing left to change.
 */
#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_system.h"

namespace engine {

void CharacterMover::registerType(ClassBuilder<CharacterMover>& c) {
  c.field("radius", &CharacterMover::radius)
      .field("height", &CharacterMover::height)
      .field("stepOffset", &CharacterMover::stepOffset)
      .field("slopeLimit", &CharacterMover::slopeLimit)
      .field("skinWidth", &CharacterMover::skinWidth)
      .method("setStepOffset", &CharacterMover::setStepOffset);
}

physics::Shape CharacterMover::shape(Vec3 scale) const {
  const float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
  return physics::Shape::capsule(radius * across, height * std::fabs(scale.y), 1, center * scale);
}

std::uint8_t CharacterMover::move(Vec3 displacement) {
  if (!system_ || !body_ || !isActiveAndEnabled()) return physics::kMoveNone;
  physics::World& server = system_->server();
  Transform& t = transform();
  // A script may have placed the object since the last move.
  if (server.position(body_) != t.position()) server.setTransform(body_, t.position(), Quat(1.f, 0.f, 0.f, 0.f));
  const std::uint8_t flags = server.move(body_, displacement);
  const Vec3 before = t.position();
  t.setPosition(server.position(body_));
  // Marks this write as already synced; otherwise the next refresh would see a new version and
  // treat it as a move.
  syncedVersion_ = t.version();
  const float dt = world().time().deltaTime;
  // Uses the distance really covered: stopped after 0.05 m of a requested 0.1 m in 0.02 s gives
  // 2.5 m/s. A frame time of zero gives zero velocity.
  velocity_ = dt > 0.f ? (t.position() - before) / dt : Vec3(0.f);
  return flags;
}

bool CharacterMover::isGrounded() const { return system_ && system_->server().grounded(body_); }

void CharacterMover::setStepOffset(float metres) {
  stepOffset = metres;
  if (system_) system_->server().setStepOffset(body_, metres);
}

void CharacterMover::setSlopeLimit(float degrees) {
  slopeLimit = degrees;
  if (system_) system_->server().setSlopeLimit(body_, degrees);
}

}  // namespace engine
