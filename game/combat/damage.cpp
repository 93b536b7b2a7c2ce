#include "game/combat/damage.h"

#include "game/combat/damage_number.h"
#include "game/combat/player_view.h"
#include "game/combat/weapon_statistics.h"
#include "game/core/prefab_s.h"
#include "game/player/fps_controller.h"

namespace game {

void Damage::registerType(engine::ClassBuilder<Damage>& c) {
  c.field("_OwnerObject", &Damage::_OwnerObject)
      .field("_FX", &Damage::_FX)
      .field("_FXSound", &Damage::_FXSound)
      .field("_Color", &Damage::_Color)
      .field("_Mnojitel", &Damage::_Mnojitel);
}

void Damage::onStart() { _SetLinks(); }

void Damage::_SetLinks() {
  engine::GameObject* o = _OwnerObject.get();
  _IDamageableOwner = o ? engine::Ref<engine::Component>(o->find(IDamageable::staticType())) : nullptr;
  _Bot = o ? engine::Ref<Bots>(o->getComponent<Bots>()) : nullptr;
}

IDamageable* Damage::owner() const {
  engine::Component* c = _IDamageableOwner.get();
  return c ? static_cast<IDamageable*>(c->type()->castTo(c, IDamageable::staticType())) : nullptr;
}

void Damage::relink(Bots* bot) {
  _Bot = engine::Ref<Bots>(bot);
  _IDamageableOwner = engine::Ref<engine::Component>(bot);
}

void Damage::_SetDamage(float _damageTmp, engine::Vec3 _pointDamage) {
  // Links made on the first frame; a hit in the frame the box was made finds them now.
  if (!_IDamageableOwner && _OwnerObject) _SetLinks();
  const float d = _Mnojitel * _damageTmp;
  if (IDamageable* target = owner()) target->Damage(d, "");
  // A blow on the player's own body is read from the health bar and the
  // blood; a number would start at its feet and rise through its eyes.
  if (FPSController* player = heldPlayer(); player && _OwnerObject.get() == &player->gameObject()) return;
  showDamageNumber(shortestDecimal(d), _Color, _pointDamage);
}

void Damage::showHitEffects(engine::Vec3 at) const {
  if (!PrefabS::instance) return;
  const engine::Quat none(1, 0, 0, 0);
  if (!_FX.empty()) PrefabS::instance->_LoadAsync(_FX, at, none);
  if (!_FXSound.empty()) PrefabS::instance->_LoadAsync(_FXSound, at, none);
}

void Damage::WhoKill(std::string _name, engine::Vec3 _position) {
  if (!_IDamageableOwner && _OwnerObject) _SetLinks();
  if (IDamageable* d = owner()) d->WhoKill(std::move(_name), _position);
}

std::int32_t Damage::_GetLifes() {
  if (!_IDamageableOwner && _OwnerObject) _SetLinks();
  IDamageable* d = owner();
  return d ? d->GetLifes() : 0;
}

}  // namespace game
