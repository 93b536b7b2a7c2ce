/*
 * Helpers shared by the code for held items: they find the player, swap the body's view for the
 * weapon's, empty the weapon mounts and spawn templates. closeWeaponPanel joins them, restoring
 * view, mounts and body shadows before it destroys the panel. The player is looked up afresh at
 * each heldPlayer call and may be null, so callers test it first.
 */
#include "game/combat/player_view.h"

#include "engine/anim/anim.h"
#include "engine/render/render_scene.h"
#include "game/core/prefab_s.h"
#include "game/core/vostrel.h"
#include "game/player/appearance.h"
#include "game/player/fps_controller.h"

namespace game {

FPSController* heldPlayer() { return Vostrel::_FPSController.get(); }

// The two cameras are switched in opposite directions, so with both present exactly one draws; the
// first-person arms go with the weapon's.
void setWeaponView(FPSController& player, bool on) {
  if (player._cameraMain) player._cameraMain->setEnabled(!on);
  if (player._cameraShoot) player._cameraShoot->setEnabled(on);
  if (player._bodyHand) player._bodyHand->setActive(on);
}

void setBodyShadowsOnly(FPSController&, bool on) {
  if (on) MySkin::_ShadowsOnly();
  else MySkin::_ShadowsNormal();
}

void removeChildren(engine::GameObject* parent) {
  if (!parent) return;
  engine::Transform& t = parent->transform();
  // Taken off at once, so whatever comes next finds the parent empty within
  // this frame; the removal itself happens at the frame's end.
  while (t.childCount() > 0) {
    // Detaching the child is what lowers childCount and ends this loop; destroy alone would leave
    // it counted.
    engine::GameObject& child = t.child(t.childCount() - 1)->gameObject();
    child.setActive(false);
    child.transform().setParent(nullptr, false);
    child.destroy();
  }
}

// A mount the player lacks is null here, and removeChildren skips it.
void clearWeaponMounts(FPSController& player) {
  for (engine::GameObject* mount : {player._pointWeapon.get(), player._pointWeaponRifleHead.get(),
                                    player._pointWeaponPistolHead.get(), player._pointWeaponMeleeHead.get()})
    removeChildren(mount);
}

void closeWeaponPanel(FPSController& player, engine::GameObject& panel) {
  setWeaponView(player, false);
  clearWeaponMounts(player);
  setBodyShadowsOnly(player, false);
  panel.setActive(false);
  panel.destroy();
}

engine::Animator* armsAnimator(FPSController& player) {
  return player._bodyHand ? player._bodyHand->getComponent<engine::Animator>() : nullptr;
}

engine::GameObject* spawnCached(const std::string& path, engine::Vec3 position) {
  engine::World* world = engine::World::current();
  if (!world) return nullptr;
  // Without a PrefabS instance the template comes straight from the world's resources.
  std::shared_ptr<const engine::Template> t =
      PrefabS::instance ? PrefabS::instance->_Load(path) : world->resources().load<engine::Template>(path);
  if (!t) return nullptr;
  return world->instantiate(*t, position, engine::Quat(1, 0, 0, 0));
}

int layerNamed(const char* name) { return engine::layers::fromName(name); }

// Returns the origin when there is no player, which a caller cannot tell from a player standing
// there.
engine::Vec3 playerPosition() {
  FPSController* p = heldPlayer();
  return p ? p->transform().position() : engine::Vec3(0);
}

}  // namespace game
