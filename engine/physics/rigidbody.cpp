/*
 * Ties a scene rigid body to its world's PhysicsSystem and forwards forces, velocities and sleep
 * requests to the physics server. Enabling looks the system up and keeps it in system_, which the
 * forwarding methods test first: without a system, forces are dropped and velocities read as zero.
 * They ask bodyId() anew on each call, because the simulated body can be a collider's or the rigid
 * body's own ghost_.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_system.h"

namespace engine {

void Rigidbody::registerType(ClassBuilder<Rigidbody>& c) {
  c.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation);
}

void Rigidbody::onEnable() {
  if (PhysicsSystem* s = world().subsystem<PhysicsSystem>()) {
    system_ = s;
    s->refreshRigidbody(*this);
  }
}

void Rigidbody::onDisable() {
  if (system_) system_->dropRigidbody(*this);
}

void Rigidbody::onDestroy() {
  if (system_) system_->dropRigidbody(*this);
}

physics::BodyId Rigidbody::bodyId() const {
  if (!system_) return {};
  if (const Collider* c = system_->simulatedCollider(*this)) return c->bodyId();
  return ghost_;
}

// Takes effect at once through refreshRigidbody, unlike a plain write to the field; on a disabled
// component only the field is stored.
void Rigidbody::setIsKinematic(bool on) {
  isKinematic = on;
  if (system_ && isActiveAndEnabled()) system_->refreshRigidbody(*this);
}

void Rigidbody::setUseGravity(bool on) {
  useGravity = on;
  // Only the gravity flag goes to the server, so no refresh is requested here.
  if (system_) system_->server().setUseGravity(bodyId(), on);
}

void Rigidbody::addForce(Vec3 force, physics::ForceMode mode) {
  if (system_) system_->server().addForce(bodyId(), force, mode);
}

void Rigidbody::addTorque(Vec3 torque, physics::ForceMode mode) {
  if (system_) system_->server().addTorque(bodyId(), torque, mode);
}

Vec3 Rigidbody::velocity() const { return system_ ? system_->server().velocity(bodyId()) : Vec3(0.f); }

void Rigidbody::setVelocity(Vec3 v) {
  if (system_) system_->server().setVelocity(bodyId(), v);
}

Vec3 Rigidbody::angularVelocity() const {
  return system_ ? system_->server().angularVelocity(bodyId()) : Vec3(0.f);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (system_) system_->server().setAngularVelocity(bodyId(), w);
}

bool Rigidbody::isSleeping() const { return system_ && system_->server().sleeping(bodyId()); }

void Rigidbody::wakeUp() {
  if (system_) system_->server().wakeUp(bodyId());
}

void Rigidbody::sleep() {
  if (system_) system_->server().sleep(bodyId());
}

}  // namespace engine
