/*
 * Swings the camera's local rotation from side to side with a shrinking angle until it rests
 * straight. TriggerShake sets the first target, and each update turns toward it or, once the
 * swing's time is up, picks the next.
 */
#include "game/combat/camera_shake_tilt.h"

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
  // A running swing keeps its target; the new angle counts from the next swing, less one degree.
  if (isShake) return;
  tiltTime = _tiltTime;
  isShake = true;
  timeElapsed = 0;
  aim();
}

void CameraShakeTilt::onUpdate() {
  if (!isShake) return;
  engine::Transform& t = transform();
  // A tiltTime of zero skips this branch, so the division is not reached.
  if (timeElapsed < tiltTime) {
    t.setLocalRotation(glm::slerp(t.localRotation(), targetRotation, timeElapsed / tiltTime));
    timeElapsed += world().time().deltaTime;
    return;
  }
  timeElapsed = 0;
  Coeff = Coeff >= 1 ? -1 : 1;
  // Starting at 3 with Coeff 1, the targets are +3, -2, +1 and 0; the next step goes below zero
  // and ends the shake.
  tiltAngle -= 1;
  if (tiltAngle < 0) {
    tiltAngle = 0;
    isShake = false;
  }
  aim();
  // The last swing only gets near straight; the view rests exactly straight.
  if (!isShake) t.setLocalRotation(targetRotation);
}

}  // namespace game
