#pragma once
// The blow of a melee weapon ("Objects/damage/DamageMeleeWeapon"): a small
// trigger volume live for 0.1 s that hurts the first hit box it meets and
// then goes, so one blow hurts one target.
#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"

namespace game {

class DamageMeleeWeapon : public engine::Behaviour {
  HL_COMPONENT(DamageMeleeWeapon, engine::Behaviour)
 public:
  float _DamageValue = 0;     ///< damage of the blow (set by its maker)
  bool _ignorePlayer = false; ///< never hurts the player (set by its maker)
  float _timer = 0;           ///< seconds since it was made

  static void registerType(engine::ClassBuilder<DamageMeleeWeapon>& c);

 protected:
  void onUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void remove();
  bool spent_ = false;
};

}  // namespace game
