/*
 * Swings a door leaf between its closed yaw and that yaw plus Angle. A player's press runs through
 * _OpenDoorPlayer to OpenClose, which toggles, while a body entering the trigger starts
 * OpenDoorSmooth and a delayed CloseDoorSmooth. These paths meet in swing, which turns the leaf,
 * and blockPath, which switches the navigation obstacle. Targets are measured from AngleY, so
 * onStart has to read it before the first swing.
 */
#include "game/items/doors/door.h"

#include <algorithm>
#include <cmath>

#include "game/core/prefab_s.h"
#include "game/core/vostrel.h"
#include "game/player/canvas_controll.h"

namespace game {

namespace {

// `a` brought within 180 degrees of `b`, so a number interpolation between
// them turns the short way.
float nearestTurn(float a, float b) {
  // For a = 350 and b = 10 the difference 340 becomes -20 and the result is -10, so the turn to 10
  // covers 20 degrees instead of 340.
  float d = std::fmod(a - b, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return b + d;
}

}  // namespace

void Door::registerType(engine::ClassBuilder<Door>& c) {
  c.field("Angle", &Door::Angle)
      .field("Open", &Door::Open)
      .field("AngleY", &Door::AngleY)
      .field("_sound", &Door::_sound)
      .field("_boxCollider", &Door::_boxCollider)
      .method("_OpenDoor", &Door::_OpenDoor)
      .method("_CloseDoor", &Door::_CloseDoor)
      .method("_SoundDoor", &Door::_SoundDoor);
}

void Door::onStart() {
  AngleY = yaw();
  // Takes the first solid box and passes over trigger boxes, so switching it off during a swing
  // leaves the trigger volume working.
  for (engine::BoxCollider* box : gameObject().getComponents<engine::BoxCollider>())
    if (!box->isTrigger) {
      _boxCollider = engine::Ref<engine::BoxCollider>(box);
      break;
    }
  obstacle_ = engine::Ref<engine::NavObstacle>(getComponent<engine::NavObstacle>());
  blockPath(!Open);
}

float Door::yaw() const { return engine::toEuler(transform().rotation()).y; }

void Door::setYaw(float y) {
  // Pitch and roll are read back and kept, so only the turn about the vertical axis changes.
  const engine::Vec3 e = engine::toEuler(transform().rotation());
  transform().setRotation(engine::fromEuler({e.x, y, e.z}));
}

void Door::blockPath(bool block) {
  if (obstacle_) obstacle_->setEnabled(block);
}

void Door::_Action() { startRoutine(_OpenDoorPlayer()); }
void Door::_OpenDoor() { startRoutine(OpenDoorSmooth()); }
void Door::_CloseDoor() { startRoutine(CloseDoorSmooth()); }

void Door::_SoundDoor() {
  if (_sound || !PrefabS::instance) return;
  auto t = PrefabS::instance->_Load(kSound);
  if (!t) return;
  _sound = engine::Ref<engine::GameObject>(world().instantiate(*t, transform().position(), engine::Quat(1, 0, 0, 0)));
}

void Door::onTriggerEnter(engine::Collider& other) {
  const engine::GameObject& body = other.gameObject();
  if (!body.compareTag("Bot") && !body.compareTag("BotEnemy") && !body.compareTag("Pet")) return;
  startRoutine(OpenDoorSmooth());
  // Both routines start together and the delay counts from entry. kBotCloseDelay has to stay
  // longer than kSwingSeconds, or the closing swing would start while the opening one still sets
  // the yaw.
  startRoutine(_CloseDoorAfterBot());
}

engine::Routine Door::_OpenDoorPlayer() {
  co_await engine::WaitSeconds{0.05f};
  // Checked after the wait, so a window that opened in the meantime keeps the door still.
  CanvasControll* controls = CanvasControll::instance.get();
  const bool clicksAccepted = !controls || controls->_Click3DWorld;
  if (Vostrel::_openedWindows.empty() && clicksAccepted) startRoutine(OpenClose());
}

engine::Routine Door::swing(float target) {
  _SoundDoor();
  if (_boxCollider) _boxCollider->setEnabled(false);
  const float start = nearestTurn(yaw(), target);
  float elapsed = 0;
  while (elapsed < kSwingSeconds) {
    elapsed += world().time().deltaTime;
    // The share is capped at 1 so a long frame cannot overshoot. With 0.04 s frames the shares are
    // 0.4, 0.8 and 1, or 36, 72 and 90 degrees of a 90 degree swing.
    setYaw(start + (target - start) * std::min(elapsed / kSwingSeconds, 1.f));
    co_await engine::NextFrame{};
  }
  setYaw(target);
  if (_boxCollider) _boxCollider->setEnabled(true);
}

engine::Routine Door::OpenClose() {
  // Open changes before the swing here, but after it in OpenDoorSmooth and CloseDoorSmooth. The
  // path is freed before an opening swing and blocked only after a closing one.
  Open = !Open;
  if (Open) blockPath(false);
  co_await swing(Open ? AngleY + Angle : AngleY);
  blockPath(!Open);
}

engine::Routine Door::OpenDoorSmooth() {
  blockPath(false);
  co_await swing(AngleY + Angle);
  Open = true;
  blockPath(false);
}

engine::Routine Door::CloseDoorSmooth() {
  co_await swing(AngleY);
  Open = false;
  blockPath(true);
}

engine::Routine Door::_CloseDoorAfterBot() {
  co_await engine::WaitSeconds{kBotCloseDelay};
  startRoutine(CloseDoorSmooth());
}

}  // namespace game
