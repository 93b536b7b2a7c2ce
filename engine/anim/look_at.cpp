#include "engine/anim/look_at.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim.h"

namespace engine {

void LookAt::registerType(ClassBuilder<LookAt>& c) {
  c.field("head", &LookAt::head)
      .field("maxYaw", &LookAt::maxYaw)
      .field("maxPitch", &LookAt::maxPitch)
      .field("turnSpeed", &LookAt::turnSpeed);
}

void LookAt::apply(float dt) {
  GameObject* joint = head ? head.get() : &gameObject();
  Transform& t = joint->transform();
  // An animator that keys the joint wrote a fresh pose this frame; one that
  // does not left our own bend, which must not be bent again.
  const Quat local = t.localRotation();
  if (!wrote_ || glm::abs(glm::dot(local, written_)) < 0.999999f) base_ = local;

  Vec2 wanted{0.f};
  if (target_) {
    // The point in the frame of the joint's animated facing.
    const Transform* parent = t.parent();
    const Quat parentRot = parent ? parent->rotation() : Quat(1, 0, 0, 0);
    const Quat facing = parentRot * base_;
    Vec3 d = glm::inverse(facing) * (*target_ - t.position());
    const float len = glm::length(d);
    if (len > 1e-5f) {
      d /= len;
      const float yaw = glm::degrees(std::atan2(d.x, d.z));
      const float pitch = glm::degrees(std::asin(std::clamp(d.y, -1.f, 1.f)));
      wanted = {std::clamp(yaw, -maxYaw, maxYaw), std::clamp(pitch, -maxPitch, maxPitch)};
    }
  }
  const float step = std::max(0.f, turnSpeed) * std::max(0.f, dt);
  offset_.x = moveTowards(offset_.x, wanted.x, step);
  offset_.y = moveTowards(offset_.y, wanted.y, step);

  // Yaw about the facing's up, then pitch about its right (positive looks up).
  const Quat bend = glm::angleAxis(glm::radians(offset_.x), kUp) * glm::angleAxis(glm::radians(-offset_.y), kRight);
  written_ = base_ * bend;
  t.setLocalRotation(written_);
  wrote_ = true;
}

void LookAt::onEnable() {
  if (auto* s = world().subsystem<AnimSystem>()) s->add(this);
}

void LookAt::onDisable() {
  if (auto* s = world().subsystem<AnimSystem>()) s->remove(this);
}

}  // namespace engine
