/*
 * Both behaviours test their condition each frame and pass their own object to removeObject; the
 * countdown stands still during a pause, while the distance test does not.
 */
#include "game/core/destroy_object.h"

#include "game/core/vostrel.h"

namespace game {

void DestroyObject::onUpdate() {
  if (Vostrel::_GamePause) return;
  _TimeLeft -= world().time().deltaTime;
  if (_TimeLeft <= 0) removeObject(gameObject());
}

void DestroyObject::registerType(engine::ClassBuilder<DestroyObject>& c) {
  c.field("_TimeLeft", &DestroyObject::_TimeLeft);
}

void DestroyObjectDistance::onUpdate() {
  const auto player = player_.position(world());
  if (player && glm::distance(*player, transform().position()) > kDistance) removeObject(gameObject());
}

}  // namespace game
