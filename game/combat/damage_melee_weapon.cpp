#include "game/combat/damage_melee_weapon.h"

#include "game/combat/damage.h"
#include "game/combat/player_view.h"
#include "game/core/setup_main.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"

namespace game {

namespace {
constexpr float kLive = 0.1f;  // s a blow can hurt
}

void DamageMeleeWeapon::registerType(engine::ClassBuilder<DamageMeleeWeapon>& c) {
  c.field("_DamageValue", &DamageMeleeWeapon::_DamageValue)
      .field("_ignorePlayer", &DamageMeleeWeapon::_ignorePlayer)
      .field("_timer", &DamageMeleeWeapon::_timer);
}

void DamageMeleeWeapon::remove() {
  spent_ = true;
  gameObject().setActive(false);
  gameObject().destroy();
}

void DamageMeleeWeapon::onUpdate() {
  _timer += world().time().deltaTime;
  if (_timer >= kLive) remove();
}

void DamageMeleeWeapon::onTriggerEnter(engine::Collider& other) {
  // Several bodies may enter in one step; the first one took the blow.
  if (spent_ || Vostrel::_StatePlayer != StatePlayerConst::_Norm) return;
  engine::GameObject& body = other.gameObject();
  Damage* box = body.getComponent<Damage>();
  if (!box) return;
  if (_ignorePlayer && body.compareTag("Player")) return;
  if (!SetupMain::_dontShootMyBots || body.compareTag("Bot")) return;
  const engine::Vec3 at = body.transform().position();
  // Who struck is told first, as a shot tells it, so that a hunter hurt by
  // the blow turns toward this player and not toward an earlier attacker.
  box->WhoKill("Player", playerPosition());
  box->_SetDamage(_DamageValue, at);
  box->showHitEffects(at);
  remove();
}

}  // namespace game
