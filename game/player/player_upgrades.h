#pragma once
// The statistics of the chosen character, held on the player object: lives,
// walking speed with its temporary boost, jump speed, strength, cooldown.
// They come from the character record at MySkin._PrefabPlayer and follow
// every "changeMySkin".
#include <cstdint>

#include "engine/scene/scene.h"
#include "game/core/event_manager.h"

namespace game {

class PlayerUpgrades : public engine::Behaviour {
  HL_COMPONENT(PlayerUpgrades, engine::Behaviour)
 public:
  float _Power = 0;            ///< strength
  float _Jump = 0;             ///< upward speed of a jump, m/s
  std::int32_t _Lifes = 0;     ///< the character's number of lives
  float _Speed = 4.f;          ///< walking speed, m/s
  float _SpeedBoost = 0;       ///< extra speed while a boost lasts, m/s
  float _SpeedBoostTime = 0;   ///< seconds of play the boost still lasts
  float _CoolDown = 4.f;       ///< the character's cooldown value

  /// Reads the chosen character's record (falling back to, and remembering,
  /// "Skins/Players/0"), sets the global lives to the character's and
  /// announces "changeLifes" 0.5 s later. A pending announcement of an
  /// earlier reload is dropped. `data` is not read.
  void ReloadUpgrades(const EventPayload& data);
  std::int32_t _GetMaxLifes() const { return _Lifes; }
  float _GetCoolDown() const { return _CoolDown; }
  /// The walking speed now; spends the boost by this frame's time, so call
  /// it once per frame of movement.
  float _GetStartSpeed();
  void _SetSpeedBoost(float _speed, float _time);
  float _GetSpeedBoost() const { return _SpeedBoost; }
  void _SetStartSpeed(float _setSpeedValue) { _Speed = _setSpeedValue; }
  float _GetStartJump() const { return _Jump; }
  void _GetCountDownHideBox() {}
  /// A random strength between half and twice `_Power`, both included.
  float _GetPower();

  static void registerType(engine::ClassBuilder<PlayerUpgrades>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine announceLifes();
  engine::Routine listenForSkins();
};

}  // namespace game
