/*
 * Switches the view angles of the held player's two weapon cameras between the values read in
 * onStart and a third of them. Except on mobile, onUpdate polls the zoom action and calls _Click,
 * which is also registered by name. _Destroy puts the angles back before the object goes, and
 * `instance` points to the component that started last until it is cleared.
 */
#include "game/combat/zoom_weapon.h"

#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "game/combat/canvas_shoot.h"
#include "game/combat/player_view.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

engine::Ref<ZoomWeapon> ZoomWeapon::instance = startValue(ZoomWeapon::instance);

namespace {
constexpr float kScopeZoom = 3.f;

void setAngles(FPSController& player, float shoot, float fx) {
  if (player._cameraShoot) player._cameraShoot->fieldOfView = shoot;
  if (player._cameraFX) player._cameraFX->fieldOfView = fx;
}
}  // namespace

void ZoomWeapon::registerType(engine::ClassBuilder<ZoomWeapon>& c) {
  c.field("_Zoom", &ZoomWeapon::_Zoom)
      .field("_fieldOfViewDefault", &ZoomWeapon::_fieldOfViewDefault)
      .field("_fieldOfViewDefaultFX", &ZoomWeapon::_fieldOfViewDefaultFX)
      .field("_Overlay", &ZoomWeapon::_Overlay)
      .method("_Click", &ZoomWeapon::_Click)
      .method("_Destroy", &ZoomWeapon::_Destroy);
}

void ZoomWeapon::onStart() {
  instance = engine::Ref<ZoomWeapon>(this);
  // Without a player the defaults stay 0, which _Destroy takes as nothing to restore.
  FPSController* player = heldPlayer();
  if (!player) return;
  if (player->_cameraShoot) _fieldOfViewDefault = player->_cameraShoot->fieldOfView;
  if (player->_cameraFX) _fieldOfViewDefaultFX = player->_cameraFX->fieldOfView;
}

void ZoomWeapon::onDestroy() {
  // Leaves the pointer alone when another ZoomWeapon has started since and taken it over.
  if (instance == this) instance.reset();
}

void ZoomWeapon::onUpdate() {
  if (Vostrel::_Device == "mobile") return;
  const auto* input = world().service<engine::InputState>();
  if (input && input->actionDown(engine::Action::Zoom)) _Click();
}

void ZoomWeapon::_Click() {
  FPSController* player = heldPlayer();
  if (!player) return;
  _Zoom = !_Zoom;
  // Both branches start from the stored defaults, not the current angle, so repeated presses
  // cannot drift: 60 becomes 20, then exactly 60 again.
  if (_Zoom) setAngles(*player, _fieldOfViewDefault / kScopeZoom, _fieldOfViewDefaultFX / kScopeZoom);
  else setAngles(*player, _fieldOfViewDefault, _fieldOfViewDefaultFX);
  if (_Overlay) _Overlay->setActive(_Zoom);
}

void ZoomWeapon::_Destroy() {
  if (auto* panel = gameObject().getComponentInParent<CanvasShoot>(); panel && panel->_ZoomWeapon == this)
    panel->_ZoomWeapon.reset();
  instance.reset();
  // Restored only when the zoom had taken the angles (its first frame ran).
  if (FPSController* player = heldPlayer(); player && _fieldOfViewDefault > 0) {
    if (_Zoom) setAngles(*player, _fieldOfViewDefault, _fieldOfViewDefaultFX);
  }
  _Zoom = false;
  gameObject().setActive(false);
  gameObject().destroy();
}

}  // namespace game
