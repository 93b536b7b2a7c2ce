/*
 * Runs the melee panel from opening to removal. Starting it claims the static instance, switches
 * the player to the weapon view and fetches the arms' animator. A press then starts two routines
 * side by side, one that spawns the blow and one that allows the next swing. _Destroy drops the
 * references to the panel and hands the player back to the plain view.
 */
#include "game/combat/tool_weapon_canvas.h"

#include "engine/anim/anim.h"
#include "engine/platform/input.h"
#include "game/combat/damage_melee_weapon.h"
#include "game/combat/player_view.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

engine::Ref<toolWeaponCanvas> toolWeaponCanvas::instance = startValue(toolWeaponCanvas::instance);

namespace {
constexpr float kBlowDelay = 0.3f;   // s from the press to the blow
constexpr float kRecovery = 1.1f;    // s from the press to the next swing
}  // namespace

void toolWeaponCanvas::registerType(engine::ClassBuilder<toolWeaponCanvas>& c) {
  c.field("_processReload", &toolWeaponCanvas::_processReload)
      .method("_Click", &toolWeaponCanvas::_Click)
      .method("_Destroy", &toolWeaponCanvas::_Destroy);
}

void toolWeaponCanvas::onStart() {
  instance = engine::Ref<toolWeaponCanvas>(this);
  _processReload = false;
  FPSController* player = heldPlayer();
  if (!player) return;
  setWeaponView(*player, true);
  _handAnimation = engine::Ref<engine::Animator>(armsAnimator(*player));
  if (_handAnimation) _handAnimation->crossFade("meleeIdle", 0.01f);
  setBodyShadowsOnly(*player, true);
}

void toolWeaponCanvas::onDestroy() {
  // Another panel may have claimed the slot by now; only the current holder may clear it.
  if (instance == this) instance.reset();
}

void toolWeaponCanvas::onUpdate() {
  // On mobile the fire action is not polled; _Click is registered by name and can be called that
  // way instead.
  if (Vostrel::_Device == "mobile") return;
  const auto* input = world().service<engine::InputState>();
  if (input && input->actionDown(engine::Action::Fire)) _Click();
}

void toolWeaponCanvas::_Click() {
  if (_processReload) return;
  if (_handAnimation) _handAnimation->crossFade("meleeAttack", 0.01f);
  _processReload = true;
  // Both waits count from the press, so the swing unlocks 0.8 s after the blow (1.1 - 0.3), not
  // 1.1 s after it.
  startRoutine(_AttackBox());
  startRoutine(_StopReload());
}

engine::Routine toolWeaponCanvas::_AttackBox() {
  co_await engine::WaitSeconds{kBlowDelay};
  // Looked up again after the wait, because the player or its camera may have gone in the
  // meantime.
  FPSController* player = heldPlayer();
  if (!player || !player->_cameraR) co_return;
  const engine::Transform& eye = player->_cameraR->transform();
  engine::GameObject* blow = spawnCached("Objects/damage/DamageMeleeWeapon", eye.position() + eye.forward());
  DamageMeleeWeapon* hit = blow ? blow->getComponent<DamageMeleeWeapon>() : nullptr;
  if (!hit) co_return;
  hit->_ignorePlayer = true;
  valueTool* tool = player->_valueTool.get();
  // Damage is read when the blow lands, not at the press; with no tool in hand by then it is 0.
  hit->_DamageValue = tool ? float(tool->_Damage) : 0.f;
}

engine::Routine toolWeaponCanvas::_StopReload() {
  co_await engine::WaitSeconds{kRecovery};
  _processReload = false;
}

void toolWeaponCanvas::_Destroy() {
  instance.reset();
  FPSController* player = heldPlayer();
  if (!player) return;
  if (valueTool* tool = player->_valueTool.get()) tool->_toolCanvas.reset();
  closeWeaponPanel(*player, gameObject());
}

}  // namespace game
