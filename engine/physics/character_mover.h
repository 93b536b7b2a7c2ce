#pragma once
// The capsule character mover of a first-person player: move() slides it
// along walls, up steps and slopes and down stairs, and moves its object.
// Disabled, it leaves the world, so a script can place the object freely;
// enabled again it starts from wherever the object is. It is a collider:
// rays hit it and trigger volumes see it.
#include "engine/physics/colliders.h"

namespace engine {

class CharacterMover : public Collider {
  HL_COMPONENT(CharacterMover, Collider)
 public:
  float radius = 0.5f;
  float height = 2.f;          ///< end to end; `center` places it on the object
  float stepOffset = 0.3f;     ///< highest step climbed, m
  float slopeLimit = 45.f;     ///< steepest walkable ground, degrees
  float skinWidth = 0.015f;    ///< gap kept to surfaces, m

  /// Moves by `displacement` (world metres) and moves the object with it.
  /// Returns physics::MoveFlags; nothing happens while the mover is not live.
  std::uint8_t move(Vec3 displacement);
  /// The last move ended on walkable ground.
  bool isGrounded() const;
  void setStepOffset(float metres);
  void setSlopeLimit(float degrees);
  /// The last move's displacement divided by its frame time, m/s.
  Vec3 velocity() const { return velocity_; }

  physics::Shape shape(Vec3 scale) const override;
  static void registerType(ClassBuilder<CharacterMover>& c);

 private:
  Vec3 velocity_{0.f};
};

}  // namespace engine
