#pragma once
// The world's physics: owns the physics::World, keeps every live collider's
// body at its object, steps the simulation and delivers trigger callbacks.
// The application adds it (World::addSubsystem) before the first scene loads.
//
// In the frame: each fixed step places moved colliders, simulates, and puts
// simulated objects where their bodies went; after the steps the trigger
// overlaps are found and onTriggerEnter / Stay / Exit go to the active,
// enabled behaviours on both objects, each with the other collider (a
// collider destroyed in the meantime is still passed, reading as destroyed).
// Queries see the colliders as placed at the last step; colliders made since
// are seen at once.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
  float distance = 0.f;
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
};

class PhysicsSystem : public Subsystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  physics::World& server() { return server_; }
  const physics::World& server() const { return server_; }

  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = physics::kUnlimited,
                                    physics::LayerMask mask = physics::kAllLayers, bool hitTriggers = false);
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, physics::LayerMask mask = physics::kAllLayers,
                                       bool hitTriggers = false);
  Vec3 gravity() const { return server_.gravity(); }
  void setGravity(Vec3 g) { server_.setGravity(g); }
  /// Live, solid colliders whose bodies do not move by themselves (the level).
  std::vector<const Collider*> staticColliders() const;
  /// Places every live collider at its object now.
  void syncTransforms();
  /// Components of this type move their object (and its subtree) themselves,
  /// so the colliders there are kinematic; navigation registers its agent.
  static void addMoverType(const TypeInfo* type);
  /// A mover of such a type came or went on `object`.
  void moversChanged(GameObject& object);

  void physicsStep(World& world, float dt) override;
  void afterPhysics(World& world) override;
  void sceneUnloading(World& world) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterMover;
  void addCollider(Collider& c);
  void disableCollider(Collider& c);
  void destroyCollider(Collider& c);
  /// Brings one collider's body up to date (creating it if needed); `full`
  /// also works out again what moves it.
  void refresh(Collider& c, bool full);
  void refreshRigidbody(Rigidbody& rb);
  void dropRigidbody(Rigidbody& rb);
  /// The collider a rigid body simulates on its object, if any.
  Collider* simulatedCollider(const Rigidbody& rb) const;
  physics::Motion motionFor(const Collider& c) const;
  void pushRigidbodyParams(Rigidbody& rb, physics::BodyId body);
  void writeBack();
  void deliver(const std::vector<physics::TriggerEvent>& events);
  Collider* colliderOf(std::uint64_t id) const;

  physics::World server_;
  std::vector<Collider*> colliders_;   // with a body, in the order they got one
  std::vector<Rigidbody*> rigidbodies_;  // live
  std::unordered_map<std::uint64_t, Strong<Collider>> byId_;
  std::vector<std::uint64_t> retired_;  // destroyed: kept until their last events are delivered
  std::uint64_t nextId_ = 1;
};

/// The current scene's physics, for game code (none when the world has no PhysicsSystem).
PhysicsSystem* physicsOf(World& world);
/// The first collider along a ray, as PhysicsSystem::raycast.
std::optional<RaycastHit> physicsRay(World& world, Vec3 origin, Vec3 direction,
                                     float maxDistance = physics::kUnlimited,
                                     physics::LayerMask mask = physics::kAllLayers, bool hitTriggers = false);
/// The object of the first collider along a ray, or none.
GameObject* physicsRayObject(World& world, Vec3 origin, Vec3 direction, float maxDistance = physics::kUnlimited,
                             physics::LayerMask mask = physics::kAllLayers);
std::vector<Collider*> physicsOverlapSphere(World& world, Vec3 center, float radius,
                                            physics::LayerMask mask = physics::kAllLayers, bool hitTriggers = false);
/// The gravity vector (0, -9.81, 0) unless set; (0, -9.81, 0) without a PhysicsSystem.
Vec3 physicsGravity(World& world);
void setPhysicsGravity(World& world, Vec3 gravity);

/// Registers the collider, rigid-body and mover classes (idempotent).
void registerPhysicsTypes();

}  // namespace engine
