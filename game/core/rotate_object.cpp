/*
 * Spins an object a little each frame, scaled by the frame time so that its speed does not depend
 * on the frame rate.
 */
#include "game/core/rotate_object.h"

namespace game {

void RotateObject::onUpdate() {
  const engine::Vec3 axes(rotateX ? 1.f : 0.f, rotateY ? 1.f : 0.f, rotateZ ? 1.f : 0.f);
  // Speed 90 with only rotateY set and a 0.02 s frame gives (0, 1.8, 0).
  transform().rotate(axes * rotationSpeed * world().time().deltaTime);
}

void RotateObject::registerType(engine::ClassBuilder<RotateObject>& c) {
  c.field("rotateX", &RotateObject::rotateX)
      .field("rotateY", &RotateObject::rotateY)
      .field("rotateZ", &RotateObject::rotateZ)
      .field("rotationSpeed", &RotateObject::rotationSpeed);
}

}  // namespace game
