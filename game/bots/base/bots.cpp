#include "game/bots/base/bots.h"

#include <cmath>
#include <limits>

#include "engine/anim/anim.h"

namespace game {

std::int32_t truncatedDamage(float damage) {
  // Toward zero, as the game counts hits; out-of-range and not-a-number
  // values are held at the ends instead of overflowing the conversion.
  if (std::isnan(damage)) return 0;
  constexpr float kMax = 2147483520.f;  // the largest float below 2^31
  if (damage >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (damage <= -kMax) return std::numeric_limits<std::int32_t>::min() + 1;
  return static_cast<std::int32_t>(damage);
}

void Bots::registerType(engine::ClassBuilder<Bots>& c) {
  c.field("_Model", &Bots::_Model)
      .field("_State", &Bots::_State)
      .field("AnimT2", &Bots::AnimT2)
      .field("_WhoMeKill", &Bots::_WhoMeKill)
      .field("_WhoMeKillPosition", &Bots::_WhoMeKillPosition)
      .field("_StateBot", &Bots::_StateBot)
      .field("isJumping", &Bots::isJumping)
      .field("_valueLifes", &Bots::_valueLifes)
      .field("_ValueSpeed", &Bots::_ValueSpeed)
      .implements<IDamageable>();
}

void Bots::SetAnimate(std::string AnimT) {
  if (AnimT == AnimT2) return;
  AnimT2 = AnimT;
  setOnlyParameter(AnimT);
}

void Bots::setOnlyParameter(const std::string& name) {
  engine::Animator* animator = _AnimationController.get();
  if (!animator) return;
  for (const auto& p : animator->parameters()) animator->setBool(p.name, false);
  animator->setBool(name, true);
}

void Bots::Damage(float damageTmp, std::string) { _valueLifes -= truncatedDamage(damageTmp); }

void Bots::WhoKill(std::string _name, engine::Vec3 _position) {
  _WhoMeKill = std::move(_name);
  _WhoMeKillPosition = _position;
}

}  // namespace game
