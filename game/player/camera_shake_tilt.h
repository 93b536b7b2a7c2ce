#pragma once
// The kick of a shot on the weapon view: the camera swings to one side by
// tiltAngle degrees about x and z, then to the other, a degree less each
// swing, until it rests. A shot during a shake only renews the amplitude.
#include <cstdint>

#include "engine/scene/scene.h"

namespace game {

class CameraShakeTilt : public engine::Behaviour {
  HL_COMPONENT(CameraShakeTilt, engine::Behaviour)
 public:
  float tiltAngle = 30.f;  ///< degrees of the current swing
  float tiltTime = 0.04f;  ///< s per swing
  std::int32_t Coeff = 1;  ///< +1 or -1: the side of the current swing
  engine::Quat targetRotation{1, 0, 0, 0};
  float timeElapsed = 0;
  bool isShake = false;

  /// Called on every shot.
  void TriggerShake(float _tiltAngle, float _tiltTime);

  static void registerType(engine::ClassBuilder<CameraShakeTilt>& c);

 protected:
  void onUpdate() override;

 private:
  void aim();
};

}  // namespace game
