#pragma once
// Colliders on scene objects. Each live collider is one body of the world's
// PhysicsSystem, placed at its object and sized by the object's world scale.
//
// What moves a collider's body: the object's Rigidbody (the first solid
// collider of that object, else its first trigger, is the simulated one);
// a CharacterMover or NavAgent on the object or an ancestor, or a Rigidbody
// on an ancestor, makes it a kinematic body that follows its object; else it
// is static (a script may still move it). Changes to the fields are applied
// at the next physics step, or at once through the setters.
#include <cstdint>
#include <memory>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
  HL_COMPONENT(Collider, Component)
 public:
  bool isTrigger = false;  ///< reports overlaps to behaviours, never blocks
  Vec3 center{0.f};        ///< offset from the object, in its own frame

  void setIsTrigger(bool on);
  void setCenter(Vec3 c);
  /// The Rigidbody on this object, if any.
  Rigidbody* attachedRigidbody() const;
  /// The world's body for this collider (none while it is not live).
  physics::BodyId bodyId() const { return body_; }
  /// The geometry in the object's frame, scaled by `scale` (the world scale).
  virtual physics::Shape shape(Vec3 scale) const = 0;

  static void registerType(ClassBuilder<Collider>& c);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  /// Applies field changes now (setters call it).
  void refresh();

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  friend class CharacterMover;
  PhysicsSystem* system_ = nullptr;  // set while the body exists
  physics::BodyId body_;
  std::uint64_t id_ = 0;  // the body's user-data word
  // What the body was last given, to find changes cheaply each step.
  std::uint64_t syncedVersion_ = ~std::uint64_t(0);
  Vec3 syncedScale_{1.f};
  physics::Shape syncedShape_;
  physics::Motion syncedMotion_ = physics::Motion::Static;
  bool syncedTrigger_ = false;
  int syncedLayer_ = 0;
};

/// A box of `size` (edge lengths, in the object's frame).
class BoxCollider : public Collider {
  HL_COMPONENT(BoxCollider, Collider)
 public:
  Vec3 size{1.f};
  void setSize(Vec3 s);
  physics::Shape shape(Vec3 scale) const override;
  static void registerType(ClassBuilder<BoxCollider>& c);
};

class SphereCollider : public Collider {
  HL_COMPONENT(SphereCollider, Collider)
 public:
  float radius = 0.5f;  ///< scaled by the largest axis of the world scale
  void setRadius(float r);
  physics::Shape shape(Vec3 scale) const override;
  static void registerType(ClassBuilder<SphereCollider>& c);
};

class CapsuleCollider : public Collider {
  HL_COMPONENT(CapsuleCollider, Collider)
 public:
  float radius = 0.5f;
  float height = 2.f;  ///< end to end
  int direction = 1;   ///< axis: 0 X, 1 Y, 2 Z
  physics::Shape shape(Vec3 scale) const override;
  static void registerType(ClassBuilder<CapsuleCollider>& c);
};

/// Triangles given by code (models are built from primitives, so there is no
/// mesh resource to name); a mesh collider on a rigid body stays kinematic.
class MeshCollider : public Collider {
  HL_COMPONENT(MeshCollider, Collider)
 public:
  void setMesh(std::shared_ptr<const physics::TriangleMesh> mesh);
  const std::shared_ptr<const physics::TriangleMesh>& mesh() const { return mesh_; }
  physics::Shape shape(Vec3 scale) const override;

 private:
  std::shared_ptr<const physics::TriangleMesh> mesh_;
  mutable std::shared_ptr<const physics::TriangleMesh> scaled_;  // for a scale other than one
  mutable Vec3 scaledFor_{1.f};
};

}  // namespace engine
