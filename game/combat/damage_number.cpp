/*
 * Puts a number at the point of a hit and runs it until it goes. showDamageNumber spawns the
 * object, writes its text and adds the drift; after that text3Ddamage turns and lifts it while
 * moveDamage pushes it sideways, both adding to the same transform. Each keeps its own timer, and
 * whichever runs out first destroys the object: with _TimeLife at 10 s that is the drift, after 2
 * s.
 */
#include "game/combat/damage_number.h"

#include <cmath>

#include "game/combat/player_view.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {
constexpr float kRiseSpeed = 2.f;     // m/s
constexpr float kTurnRate = 10.f;     // radians per second toward the reader
constexpr float kDriftSpeed = 2.f;    // m/s
constexpr float kDriftSeconds = 2.f;  // the drift removes the number after this

// The rotation that shows the text's face to the player at `eye`: a 3D text
// reads along its +Z, away from the reader.
bool facing(const engine::Transform& self, engine::Vec3 eye, engine::Quat& out) {
  const engine::Vec3 away = self.position() - eye;
  // Closer than 0.00001 m there is no direction to normalize, so the caller keeps the rotation it
  // has.
  if (glm::dot(away, away) < 1e-10f) return false;
  out = engine::lookRotation(glm::normalize(away));
  return true;
}

engine::Vec3 readerPosition(FPSController& player) {
  return player._cameraR ? player._cameraR->transform().position() : player.transform().position();
}
}  // namespace

void text3Ddamage::registerType(engine::ClassBuilder<text3Ddamage>& c) {
  c.field("_Text3D", &text3Ddamage::_Text3D).field("_TimeLife", &text3Ddamage::_TimeLife);
}

void text3Ddamage::show(const std::string& text, engine::Color color) {
  engine::Text3D* t = _Text3D ? _Text3D.get() : gameObject().getComponentInChildren<engine::Text3D>();
  if (!t) return;
  t->text = text;
  t->color = color;
}

void text3Ddamage::onUpdate() {
  FPSController* player = heldPlayer();
  // Without a player the turn, the rise and _TimeLife all stand still; moveDamage's timer still
  // runs and removes the number.
  if (!player) return;
  const float dt = world().time().deltaTime;
  engine::Transform& self = transform();
  engine::Quat target;
  // rotateTowards takes its step in degrees: a 0.02 s frame allows 0.2 radians, about 11.5
  // degrees.
  if (facing(self, readerPosition(*player), target))
    self.setRotation(engine::rotateTowards(self.rotation(), target, glm::degrees(kTurnRate * dt)));
  self.setPosition(self.position() + engine::Vec3(0, kRiseSpeed * dt, 0));
  _TimeLife -= dt;
  if (_TimeLife <= 0) {
    gameObject().setActive(false);
    gameObject().destroy();
  }
}

void moveDamage::registerType(engine::ClassBuilder<moveDamage>& c) {
  c.field("moveSpeed", &moveDamage::moveSpeed)
      .field("rotateSpeed", &moveDamage::rotateSpeed)
      .field("randomDirection", &moveDamage::randomDirection);
}

void moveDamage::onStart() {
  // Faces the reader at once; the limited turn in text3Ddamage would otherwise start from the
  // spawn rotation.
  if (FPSController* player = heldPlayer()) {
    engine::Quat target;
    if (facing(transform(), readerPosition(*player), target)) transform().setRotation(target);
  }
  engine::Vec3 d = world().random().insideUnitSphere();
  // Flattened before normalizing, so the drift is level and equally fast for every sample. One
  // that points almost straight up gives a zero direction, and the number only rises.
  d.y = 0;
  const float length = glm::length(d);
  randomDirection = length > 0.00001f ? d / length : engine::Vec3(0);
}

void moveDamage::onUpdate() {
  const float dt = world().time().deltaTime;
  transform().setPosition(transform().position() + randomDirection * kDriftSpeed * dt);
  age_ += dt;
  if (age_ >= kDriftSeconds) {
    gameObject().setActive(false);
    gameObject().destroy();
  }
}

engine::GameObject* showDamageNumber(const std::string& text, engine::Color color, engine::Vec3 at) {
  if (!heldPlayer()) return nullptr;
  engine::GameObject* number = spawnCached("UI3D/text3Ddamage", at);
  if (!number) return nullptr;
  if (auto* label = number->getComponent<text3Ddamage>()) label->show(text, color);
  // Added even when no label was found, so the object is still removed.
  number->addComponent<moveDamage>();
  return number;
}

}  // namespace game
