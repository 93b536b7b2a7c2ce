/*
 * Two damageable targets share one way of being hurt but end differently. The dummy subtracts each
 * hit, refills itself and rewrites its label, so it never runs out. The barrel counts down once,
 * latches, and spawns a blast that is told which object to remove.
 */
#include "game/combat/range_targets.h"

#include <cmath>

#include "game/combat/player_view.h"
#include "game/combat/sphere_damage_boom.h"
#include "game/combat/weapon_statistics.h"

namespace game {

void RangeDummy::registerType(engine::ClassBuilder<RangeDummy>& c) {
  c.field("_LifesMax", &RangeDummy::_LifesMax)
      .field("_Lifes", &RangeDummy::_Lifes)
      .field("_Label", &RangeDummy::_Label)
      .field("_LastDamage", &RangeDummy::_LastDamage)
      .implements<IDamageable>();
}

void RangeDummy::onStart() {
  _Lifes = _LifesMax;
  showLifes();
}

void RangeDummy::showLifes() {
  if (engine::Text3D* label = _Label.get()) label->text = shortestDecimal(std::ceil(_Lifes));
}

void RangeDummy::Damage(float damageTmp, std::string) {
  _LastDamage = damageTmp;
  _Lifes -= damageTmp;
  // Overkill is dropped, not carried over: with 20 left, a hit of 50 gives -30 and then the full
  // `_LifesMax`.
  if (_Lifes <= 0) _Lifes = _LifesMax;
  showLifes();
}

void RangeDummy::WhoKill(std::string _name, engine::Vec3 _position) {
  _WhoMeKill = std::move(_name);
  _WhoMeKillPosition = _position;
}

std::int32_t RangeDummy::GetLifes() { return std::int32_t(std::ceil(_Lifes)); }

void ExplosiveBarrel::registerType(engine::ClassBuilder<ExplosiveBarrel>& c) {
  c.field("_Lifes", &ExplosiveBarrel::_Lifes).field("_Explosion", &ExplosiveBarrel::_Explosion).implements<IDamageable>();
}

void ExplosiveBarrel::Damage(float damageTmp, std::string) {
  // The blast removes the barrel only after its fuse, so hits can still arrive meanwhile; the
  // latch keeps them from spawning a second blast.
  if (exploded_) return;
  _Lifes -= damageTmp;
  if (_Lifes > 0) return;
  exploded_ = true;
  engine::GameObject* boom = spawnCached(_Explosion, transform().position());
  // In time although set after the spawn, since the blast reads `_objectParent` only after its
  // fuse.
  if (auto* blast = boom ? boom->getComponent<SphereDamageBoom>() : nullptr)
    blast->_objectParent = engine::Ref<engine::GameObject>(&gameObject());
}

std::int32_t ExplosiveBarrel::GetLifes() { return exploded_ ? 0 : std::int32_t(std::ceil(_Lifes)); }

}  // namespace game
