#pragma once
#include "engine/scene/scene.h"

namespace game {

/// Turns its object about its own axes at `rotationSpeed` degrees a second.
class RotateObject : public engine::Behaviour {
  HL_COMPONENT(RotateObject, engine::Behaviour)
 public:
  bool rotateX = false, rotateY = false, rotateZ = false;
  float rotationSpeed = 1;  ///< degrees per second about each chosen axis

  static void registerType(engine::ClassBuilder<RotateObject>& c);

 protected:
  void onUpdate() override;
};

}  // namespace game
