#pragma once
// The kick of a shot: the shooting camera swings to one side and back, each
// swing a degree smaller than the one before, until it rests straight.
#include <cstdint>

#include "engine/scene/scene.h"

namespace game {

class CameraShakeTilt : public engine::Behaviour {
  HL_COMPONENT(CameraShakeTilt, engine::Behaviour)
 public:
  float tiltAngle = 30;      ///< degrees of the current swing
  float tiltTime = 0.04f;    ///< seconds a swing takes
  std::int32_t Coeff = 1;    ///< +1 or -1: the side of the current swing
  engine::Quat targetRotation{1, 0, 0, 0};
  float timeElapsed = 0;     ///< seconds into the current swing
  bool isShake = false;

  /// Starts a shake of `_tiltAngle` degrees, `_tiltTime` s a swing; a shake
  /// already running only takes the new amplitude.
  void TriggerShake(float _tiltAngle, float _tiltTime);

  static void registerType(engine::ClassBuilder<CameraShakeTilt>& c);

 protected:
  void onUpdate() override;

 private:
  void aim();
};

}  // namespace game
