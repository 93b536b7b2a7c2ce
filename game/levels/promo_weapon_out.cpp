/*
 * Plays the scene in which the player loses the shotgun. Control is taken away and the weapon and
 * shells are removed at once, while a coroutine times the fall and then undoes the lock. The
 * player state and the controls are switched as a pair at both ends, so a change to one end needs
 * the same change at the other.
 */
#include "game/levels/promo_weapon_out.h"

#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "game/items/backpack/back_pack.h"
#include "game/items/objects.h"
#include "game/levels/level_common.h"

namespace game {

void PromoHomeWeaponOut::registerType(engine::ClassBuilder<PromoHomeWeaponOut>& c) {
  c.field("_myPlayerAnim", &PromoHomeWeaponOut::_myPlayerAnim)
      .field("AnimT2", &PromoHomeWeaponOut::AnimT2)
      .method("ChangeAnimationByBoolParameter", &PromoHomeWeaponOut::ChangeAnimationByBoolParameter);
}

void PromoHomeWeaponOut::onStart() {
  showControls(false);
  Vostrel::_StatePlayer = StatePlayerConst::_Death;
  playBlackWhite(world());
  startRoutine(_StartDeath());
  BackPack::_DeleteItem("ammo_shotguns", 0, true);
  BackPack::_DeleteItem("sawed_gun", 0, true);
  Objects::_destroyShootObject();
  Objects::_destroyToolObject();
}

// The whole scene lasts 4.9 s: 0.9 s until the fall and 4 s of showing it.
engine::Routine PromoHomeWeaponOut::_StartDeath() {
  co_await engine::WaitSeconds{kFallDelay};
  ChangeAnimationByBoolParameter("death");
  co_await engine::WaitSeconds{kLength};
  playBlackWhite(world());
  // No wait follows, so the state, the controls and the maniac are dealt with in this same step. A
  // wait added below would leave them to a routine whose object has been removed.
  removeObject(gameObject());
  Vostrel::_StatePlayer = StatePlayerConst::_Norm;
  showControls(true);
  spawnAtMarker(world(), "_HollowLanterns/Bots/Maniac0", "ScNeSpawnEnemy0");
}

// The other booleans are cleared before the chosen one is set, so one animation flag is on at a
// time. The name is remembered first, and a second call with "death" returns at once without
// touching the animator.
void PromoHomeWeaponOut::ChangeAnimationByBoolParameter(std::string boolParameterName) {
  if (boolParameterName == AnimT2) return;
  AnimT2 = boolParameterName;
  engine::Animator* anim = _myPlayerAnim.get();
  if (!anim) return;
  for (const engine::AnimatorParameter& p : anim->parameters())
    if (p.type == engine::AnimatorParameterType::Bool) anim->setBool(p.name, false);
  anim->setBool(boolParameterName, true);
}

}  // namespace game
