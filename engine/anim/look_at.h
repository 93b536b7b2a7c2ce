#pragma once
// Turns a head (or any joint) toward a world point on top of the animated
// pose. The AnimSystem applies every live LookAt after the animators wrote
// this frame's pose, so the head keeps walking, breathing and striking with
// the clip and only its facing is bent toward the point.
//
// The turn is limited to `maxYaw` to each side and `maxPitch` up and down
// of the joint's animated facing, and eases in and out at `turnSpeed`. A
// point behind the joint turns it to the limit on the nearer side.
// With no point (clearTarget) the head eases back to the pose.
#include <optional>

#include "engine/scene/scene.h"

namespace engine {

class LookAt : public Component {
  HL_COMPONENT(LookAt, Component)
 public:
  Ref<GameObject> head;      ///< the joint that turns; this object when none
  float maxYaw = 70.f;       ///< degrees left or right of the animated facing
  float maxPitch = 40.f;     ///< degrees up or down
  float turnSpeed = 240.f;   ///< degrees per second

  /// The world point to face, from now on.
  void setLookAtPosition(Vec3 worldPoint) { target_ = worldPoint; }
  void clearTarget() { target_.reset(); }
  std::optional<Vec3> target() const { return target_; }
  /// Yaw and pitch (degrees) the joint is bent by now.
  Vec2 offset() const { return offset_; }

  /// Bends the joint for `dt` seconds; the AnimSystem calls it after the
  /// animators (tests may too).
  void apply(float dt);

  static void registerType(ClassBuilder<LookAt>& c);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::optional<Vec3> target_;
  Vec2 offset_{0.f};            // yaw, pitch
  Quat written_{1, 0, 0, 0};    // the local rotation this component last wrote
  Quat base_{1, 0, 0, 0};       // the animated local rotation under the bend
  bool wrote_ = false;
};

}  // namespace engine
