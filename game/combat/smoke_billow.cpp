/*
 * Each update scales and lifts the object by the frame time, and shrinks the fire by the share of
 * burn time left until it is removed.
 */
#include "game/combat/smoke_billow.h"

#include <algorithm>

namespace game {

void SmokeBillow::registerType(engine::ClassBuilder<SmokeBillow>& c) {
  c.field("_Fire", &SmokeBillow::_Fire)
      .field("_Growth", &SmokeBillow::_Growth)
      .field("_Rise", &SmokeBillow::_Rise)
      .field("_FireSeconds", &SmokeBillow::_FireSeconds);
}

void SmokeBillow::onStart() {
  // Kept because each update scales from this start; shrinking the current scale would compound.
  if (_Fire) fireScale_ = _Fire->transform().localScale();
}

void SmokeBillow::onUpdate() {
  const float dt = world().time().deltaTime;
  age_ += dt;
  engine::Transform& t = transform();
  t.setLocalScale(t.localScale() * (1 + _Growth * dt));
  t.setPosition(t.position() + engine::Vec3(0, _Rise * dt, 0));
  if (engine::GameObject* fire = _Fire.get()) {
    // With 0.8 s to burn, 0.75 is left at age 0.2. Zero or negative seconds skip the division and
    // end the fire at the first update.
    const float left = _FireSeconds > 0 ? 1 - age_ / _FireSeconds : 0.f;
    if (left <= 0) {
      fire->setActive(false);
      fire->destroy();
    } else {
      fire->transform().setLocalScale(fireScale_ * std::max(left, 0.f));
    }
  }
}

}  // namespace game
