/*
 * Runs the binoculars as a panel that borrows the player's cameras and the scene fog. The start
 * records their normal values, each click switches between those and the zoomed ones, and closing
 * the panel writes the normal ones back before the object is destroyed. While zoomed, every update
 * casts a ray from the player's view and hangs a timed mark over a bot it meets.
 */
#include "game/combat/binokol_canvas.h"

#include "engine/anim/anim.h"
#include "engine/nav/nav_scene.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "game/combat/damage.h"
#include "game/combat/player_view.h"
#include "game/core/destroy_object.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

engine::Ref<BinokolCanvas> BinokolCanvas::instance = startValue(BinokolCanvas::instance);

namespace {
// The view angle is divided by this: 60 degrees become 20.
constexpr float kBinocularsZoom = 3.f;
constexpr float kFarFactor = 2.f;
constexpr float kFogFactor = 1.7f;
constexpr float kMarkSeconds = 30.f;

engine::render::Fog* sceneFog(const engine::Component& c) {
  engine::RenderSystem* render = engine::RenderSystem::of(c);
  return render ? &render->fog() : nullptr;
}
}  // namespace

void BinokolCanvas::registerType(engine::ClassBuilder<BinokolCanvas>& c) {
  c.field("_Zoom", &BinokolCanvas::_Zoom)
      .field("_defaultDistance", &BinokolCanvas::_defaultDistance)
      .field("_fieldOfViewDefault", &BinokolCanvas::_fieldOfViewDefault)
      .field("_fieldOfViewDefaultFX", &BinokolCanvas::_fieldOfViewDefaultFX)
      .field("fogStart", &BinokolCanvas::fogStart)
      .field("fogEnd", &BinokolCanvas::fogEnd)
      .field("_Overlay", &BinokolCanvas::_Overlay)
      .method("_Click", &BinokolCanvas::_Click)
      .method("_Destroy", &BinokolCanvas::_Destroy);
}

void BinokolCanvas::onStart() {
  instance = engine::Ref<BinokolCanvas>(this);
  // The inverted mask lets the looking ray pass through the player's own layer.
  layerMask = ~engine::layers::mask({"Player", "Ignore Raycast"});
  FPSController* player = heldPlayer();
  if (!player) return;
  setWeaponView(*player, true);
  // Both fists forward, round the binoculars, whatever the arms held before.
  if (engine::Animator* arms = armsAnimator(*player)) arms->crossFade("HandsGun", 0.2f);
  // These become the baseline for both zooming and restoring, so they have to be read before the
  // first apply.
  if (player->_cameraShoot) {
    _defaultDistance = player->_cameraShoot->farClipPlane;
    _fieldOfViewDefault = player->_cameraShoot->fieldOfView;
  }
  if (player->_cameraFX) _fieldOfViewDefaultFX = player->_cameraFX->fieldOfView;
  if (engine::render::Fog* fog = sceneFog(*this)) {
    fogStart = fog->start;
    fogEnd = fog->end;
  }
  // Set only once the baseline has been read. Without a player the start returns earlier, and
  // apply then refuses to write values that were not recorded.
  started_ = true;
}

void BinokolCanvas::onDestroy() {
  // Another panel may have taken over the shared reference by now, so it is cleared only if it
  // still points here.
  if (instance == this) instance.reset();
}

// Works from the recorded baseline and not from the current values, so repeated calls do not add
// up. A fog of 10 to 50 becomes 17 to 85 when zoomed, and exactly 10 to 50 again afterwards. The
// effects camera follows the angle but keeps its far distance.
void BinokolCanvas::apply(bool zoomed) {
  FPSController* player = heldPlayer();
  if (!player || !started_) return;
  const float angle = zoomed ? 1.f / kBinocularsZoom : 1.f;
  if (engine::Camera* shoot = player->_cameraShoot.get()) {
    shoot->fieldOfView = _fieldOfViewDefault * angle;
    shoot->farClipPlane = _defaultDistance * (zoomed ? kFarFactor : 1.f);
  }
  if (engine::Camera* fx = player->_cameraFX.get()) fx->fieldOfView = _fieldOfViewDefaultFX * angle;
  if (engine::render::Fog* fog = sceneFog(*this)) {
    fog->start = fogStart * (zoomed ? kFogFactor : 1.f);
    fog->end = fogEnd * (zoomed ? kFogFactor : 1.f);
  }
}

void BinokolCanvas::_Click() {
  _Zoom = !_Zoom;
  apply(_Zoom);
  if (_Overlay) _Overlay->setActive(_Zoom);
}

// The ray finds a collider, its Damage component leads to the bot, and a missing link anywhere
// ends the search. This runs every zoomed frame, so the _MarkFx check is what keeps marks from
// piling up on one bot.
void BinokolCanvas::markLookedAt() {
  FPSController* player = heldPlayer();
  if (!player || !player->_cameraR) return;
  const engine::Transform& eye = player->_cameraR->transform();
  engine::GameObject* seen =
      engine::physicsRayObject(world(), eye.position(), eye.forward(), engine::physics::kUnlimited, layerMask);
  Damage* box = seen ? seen->getComponent<Damage>() : nullptr;
  Bots* bot = box ? box->_Bot.get() : nullptr;
  if (!bot || bot->_MarkFx) return;
  engine::GameObject* mark = spawnCached("Engine/FX/Mark", bot->transform().position());
  if (!mark) return;
  // A bot without a navigation agent is taken to be 2 units tall.
  const float height = bot->_NavigationAgent ? bot->_NavigationAgent->height : 2.f;
  // Parented first, because the local position below counts from the bot's origin; the mark then
  // moves along with it.
  mark->transform().setParent(&bot->transform(), false);
  mark->transform().setLocalPosition({0, height, 0});
  mark->addComponent<DestroyObject>()->_TimeLeft = kMarkSeconds;
  bot->_MarkFx = engine::Ref<engine::GameObject>(mark);
}

void BinokolCanvas::onUpdate() {
  // On mobile no key is read; _Click is registered as a method and can be called by name.
  if (Vostrel::_Device != "mobile") {
    const auto* input = world().service<engine::InputState>();
    if (input && input->actionDown(engine::Action::Zoom)) _Click();
  }
  if (_Zoom) markLookedAt();
}

void BinokolCanvas::_Destroy() {
  instance.reset();
  FPSController* player = heldPlayer();
  if (!player) return;
  if (valueTool* tool = player->_valueTool.get()) tool->_toolCanvas.reset();
  // Cameras, fog and weapon view outlive this panel, so they are put back before it is destroyed.
  _Zoom = false;
  apply(false);
  setWeaponView(*player, false);
  clearWeaponMounts(*player);
  gameObject().setActive(false);
  gameObject().destroy();
}

}  // namespace game
