#pragma once
// Targets of the shooting range: a dummy that takes any amount of damage
// and shows what it has left, and a barrel that explodes once shot enough.
// Both are hurt only through their hit boxes (Damage), like every target.
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/bots/base/bots.h"

namespace game {

/// A training dummy: its health shows above it; at 0 it stands up whole again.
class RangeDummy : public engine::Behaviour, public IDamageable {
  HL_COMPONENT(RangeDummy, engine::Behaviour)
 public:
  float _LifesMax = 500;                  ///< full health
  float _Lifes = 500;                     ///< health left
  engine::Ref<engine::Text3D> _Label;     ///< shows the health
  std::string _WhoMeKill;                 ///< the last attacker's kind
  engine::Vec3 _WhoMeKillPosition{0};
  float _LastDamage = 0;                  ///< the last hit it took

  void Damage(float damageTmp, std::string weaponName) override;
  void WhoKill(std::string _name, engine::Vec3 _position) override;
  std::int32_t GetLifes() override;

  static void registerType(engine::ClassBuilder<RangeDummy>& c);

 protected:
  void onStart() override;

 private:
  void showLifes();
};

/// A barrel that explodes (the template at `_Explosion`) once its lives are gone.
class ExplosiveBarrel : public engine::Behaviour, public IDamageable {
  HL_COMPONENT(ExplosiveBarrel, engine::Behaviour)
 public:
  float _Lifes = 30;
  std::string _Explosion = "Objects/damage/Explosion";  ///< template of the blast

  void Damage(float damageTmp, std::string weaponName) override;
  void WhoKill(std::string, engine::Vec3) override {}
  std::int32_t GetLifes() override;

  static void registerType(engine::ClassBuilder<ExplosiveBarrel>& c);

 private:
  bool exploded_ = false;
};

}  // namespace game
