/*
 * Rocks its transform from side to side with a shrinking angle. TriggerShake starts the motion,
 * onUpdate plays the swings, and aim turns the current side and angle into the next target.
 */
#include "game/player/camera_shake_tilt.h"

#include <algorithm>

namespace game {

void CameraShakeTilt::registerType(engine::ClassBuilder<CameraShakeTilt>& c) {
  c.field("tiltAngle", &CameraShakeTilt::tiltAngle)
      .field("tiltTime", &CameraShakeTilt::tiltTime)
      .field("Coeff", &CameraShakeTilt::Coeff)
      .field("timeElapsed", &CameraShakeTilt::timeElapsed)
      .field("isShake", &CameraShakeTilt::isShake);
}

void CameraShakeTilt::aim() {
  const float a = float(Coeff) * tiltAngle;
  targetRotation = engine::fromEuler({a, 0, a});
}

void CameraShakeTilt::TriggerShake(float _tiltAngle, float _tiltTime) {
  tiltAngle = _tiltAngle;
  // During a shake the new angle waits for the next swing, which first takes a degree off: 30 is
  // used as 29.
  if (isShake) return;
  tiltTime = _tiltTime;
  isShake = true;
  timeElapsed = 0;
  aim();
}

void CameraShakeTilt::onUpdate() {
  if (!isShake) return;
  engine::Transform& t = transform();
  if (timeElapsed < tiltTime) {
    t.setLocalRotation(engine::slerpClamped(t.localRotation(), targetRotation, timeElapsed / std::max(tiltTime, 1e-4f)));
    timeElapsed += world().time().deltaTime;
    return;
  }
  timeElapsed = 0;
  Coeff = Coeff >= 1 ? -1 : 1;
  tiltAngle -= 1;
  // Zero still gets a swing, which heads back to level: from 2 the swings are 2, 1 and 0, then -1
  // ends the shake.
  if (tiltAngle < 0) {
    tiltAngle = 0;
    isShake = false;
  }
  aim();
}

}  // namespace game
