/*
 * Copies the chosen character's record into this component and the global lives, once at start and
 * again on each "changeMySkin" it hears, then announces the lives after a delay. The speed getter
 * also runs the boost timer down.
 */
#include "game/player/player_upgrades.h"

#include "engine/core/log.h"
#include "game/core/shared_statics.h"
#include "game/core/vostrel.h"
#include "game/player/skin_data.h"

namespace game {

namespace {
constexpr const char* kDefaultSkin = "Skins/Players/0";
}

void PlayerUpgrades::registerType(engine::ClassBuilder<PlayerUpgrades>& c) {
  c.field("_Power", &PlayerUpgrades::_Power)
      .field("_Jump", &PlayerUpgrades::_Jump)
      .field("_Lifes", &PlayerUpgrades::_Lifes)
      .field("_Speed", &PlayerUpgrades::_Speed)
      .field("_SpeedBoost", &PlayerUpgrades::_SpeedBoost)
      .field("_SpeedBoostTime", &PlayerUpgrades::_SpeedBoostTime)
      .field("_CoolDown", &PlayerUpgrades::_CoolDown)
      .method("_GetCountDownHideBox", &PlayerUpgrades::_GetCountDownHideBox);
}

void PlayerUpgrades::onStart() {
  // Must come before the listener routine starts: ReloadUpgrades stops all routines of this
  // component and would cancel it while it still waits.
  ReloadUpgrades({});
  startRoutine(listenForSkins());
}

engine::Routine PlayerUpgrades::listenForSkins() {
  // Skin events of the scene's own start-up (the body dressing itself) must
  // not reach the statistics that were just read.
  co_await engine::WaitSeconds{0.5f};
  EventManager::StartListening("changeMySkin",
                               EventManager::listen(this, [this](const EventPayload& d) { ReloadUpgrades(d); }));
}

void PlayerUpgrades::ReloadUpgrades(const EventPayload&) {
  stopAllRoutines();
  auto record = SkinData::load(MySkinStatics::_PrefabPlayer);
  if (!record) {
    engine::log::warn(gameObject().path(),
                      "PlayerUpgrades: no character record at \"" + MySkinStatics::_PrefabPlayer + "\"; using " +
                          kDefaultSkin);
    // Written back to the static, so later readers of the path get the default too.
    MySkinStatics::_PrefabPlayer = kDefaultSkin;
    record = SkinData::load(kDefaultSkin);
  }
  if (!record) {
    engine::log::error(gameObject().path(), std::string("PlayerUpgrades: no character record at ") + kDefaultSkin);
    // The fields and the global lives keep their former values, and nothing is announced.
    return;
  }
  _Power = record->power;
  _Lifes = record->lifes;
  _Jump = record->jumpHeight;
  _Speed = record->speed;
  _CoolDown = record->coolDown;
  Vostrel::_Lifes = record->lifes;
  startRoutine(announceLifes());
}

engine::Routine PlayerUpgrades::announceLifes() {
  co_await engine::WaitSeconds{0.5f};
  EventManager::TriggerEvent("changeLifes");
}

float PlayerUpgrades::_GetStartSpeed() {
  // The call that takes the timer past zero still returns the boosted speed: with 0.01 s left and
  // a 0.016 s frame, the next call is the first without the boost.
  if (_SpeedBoostTime > 0) {
    _SpeedBoostTime -= world().time().deltaTime;
    return _Speed + _SpeedBoost;
  }
  _SpeedBoost = 0;
  return _Speed;
}

// Replaces a running boost; neither speed nor time adds up.
void PlayerUpgrades::_SetSpeedBoost(float _speed, float _time) {
  _SpeedBoost = _speed;
  _SpeedBoostTime = _time;
}

// A _Power of 10 gives 5 to 20.
float PlayerUpgrades::_GetPower() { return world().random().range(_Power * 0.5f, _Power * 2.f); }

}  // namespace game
