/*
 * Adjusts labels by where the player is, one by scaling and the other by turning; without a player
 * they stay as they are.
 */
#include "game/core/size_by_distance.h"

namespace game {

void SizeByDistance::onUpdate() {
  if (!transform) return;
  const auto player = player_.position(world());
  if (!player) return;
  engine::Transform& node = transform->transform();
  // Distance 14 gives scale 2 on all three axes, distance 3.5 gives 0.5.
  node.setLocalScale(engine::Vec3(glm::distance(node.position(), *player) / kDivisor));
}

void SizeByDistance::registerType(engine::ClassBuilder<SizeByDistance>& c) {
  c.field("transform", &SizeByDistance::transform);
}

void NIckName3D::onUpdate() {
  _TickTime += world().time().deltaTime;
  if (_TickTime < kTick) return;
  _TickTime = 0;
  const auto player = player_.position(world());
  if (!player) return;
  engine::Transform& self = transform();
  const engine::Vec3 away = self.position() - *player;
  // At the player's own position there is no direction to face, and normalizing a zero vector
  // would give NaN.
  if (glm::dot(away, away) < 1e-12f) return;
  // A 0.02 s frame allows 2 radians, about 115 degrees.
  const float maxDegrees = glm::degrees(kTurnRadians * world().time().deltaTime);
  self.setRotation(engine::rotateTowards(self.rotation(), engine::lookRotation(glm::normalize(away)), maxDegrees));
}

void NIckName3D::registerType(engine::ClassBuilder<NIckName3D>& c) { c.field("_TickTime", &NIckName3D::_TickTime); }

}  // namespace game
