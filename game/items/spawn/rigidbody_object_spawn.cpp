#include "game/items/spawn/rigidbody_object_spawn.h"

#include "engine/physics/physics_scene.h"

namespace game {

void RigidbodyObjectSpawn::registerType(engine::ClassBuilder<RigidbodyObjectSpawn>& c) {
  c.field("_Rigidbody", &RigidbodyObjectSpawn::_Rigidbody).field("_timeLife", &RigidbodyObjectSpawn::_timeLife);
}

void RigidbodyObjectSpawn::onStart() {
  _Rigidbody = engine::Ref<engine::Rigidbody>(gameObject().addComponent<engine::Rigidbody>());
}

void RigidbodyObjectSpawn::onUpdate() {
  if (landed_) return;
  _timeLife -= world().time().deltaTime;
  if (_timeLife > 0) return;
  gameObject().setActive(false);
  gameObject().destroy();
}

void RigidbodyObjectSpawn::onTriggerEnter(engine::Collider& other) {
  // Touches before the first frame (no body yet) do not count: the item has
  // not begun to fall; nor does the item's own solid box inside its trigger.
  if (!_Rigidbody || landed_ || &other.gameObject() == &gameObject()) return;
  landed_ = true;
  _Rigidbody->setIsKinematic(true);
  transform().setPosition(transform().position() + engine::Vec3(0, kLift, 0));
  gameObject().removeComponent(this);
}

}  // namespace game
