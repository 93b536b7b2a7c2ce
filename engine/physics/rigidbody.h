#pragma once
// A rigid body on a scene object: the object's first solid collider (else its
// first trigger) is simulated and moves the object; with no collider at all
// the object still falls, touching nothing. Added at run time it takes over
// the object's colliders at once. Field changes apply at the next physics step.
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace engine {

class PhysicsSystem;

class Rigidbody : public Component {
  HL_COMPONENT(Rigidbody, Component)
 public:
  float mass = 1.f;           ///< kg
  float drag = 0.f;           ///< linear damping, 0..1 per second
  float angularDrag = 0.05f;  ///< angular damping, 0..1 per second
  bool useGravity = true;
  bool isKinematic = false;   ///< moved by its object's transform, not simulated
  bool freezeRotation = false;

  void setIsKinematic(bool on);
  void setUseGravity(bool on);
  void addForce(Vec3 force, physics::ForceMode mode = physics::ForceMode::Force);
  void addTorque(Vec3 torque, physics::ForceMode mode = physics::ForceMode::Force);
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 radiansPerSecond);
  bool isSleeping() const;
  void wakeUp();
  void sleep();
  /// The simulated body (a collider's, or its own shapeless one); none while not live.
  physics::BodyId bodyId() const;

  static void registerType(ClassBuilder<Rigidbody>& c);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  physics::BodyId ghost_;             // the shapeless body when no collider is simulated
  std::uint64_t ghostVersion_ = ~std::uint64_t(0);
};

}  // namespace engine
