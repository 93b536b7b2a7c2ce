/*
 * Hangs upgrade parts on a weapon model and takes them off again. Each level above zero loads one
 * template and places it under its point on the weapon record; missing points or templates are
 * skipped. Clearing empties the same three points.
 */
#include "game/combat/upgrade_attachments.h"

#include "game/combat/player_view.h"
#include "game/core/held_items.h"
#include "game/items/objects.h"

namespace game {

namespace {

void attach(engine::GameObject* point, const char* path, const std::string& layer) {
  engine::World* world = engine::World::current();
  if (!point || !world) return;
  // Straight from the store: the attachments are not worth a cache entry per scene.
  auto t = world->resources().load<engine::Template>(path);
  if (!t) return;
  engine::GameObject* part = world->instantiate(*t, point);
  // Resets whatever placement the template carried, so the part sits exactly on its point.
  engine::Transform& tr = part->transform();
  tr.setLocalPosition(engine::Vec3(0));
  tr.setLocalScale(engine::Vec3(1));
  tr.setLocalRotation(engine::Quat(1, 0, 0, 0));
  if (!layer.empty()) {
    const int index = layerNamed(layer.c_str());
    // An unknown layer name gives -1; the part then keeps the layers it came with.
    if (index >= 0) Objects::SetLayerRecursively(part, index);
  }
}

}  // namespace

// Only adds, so call clearViewUpgrades first when refreshing, or parts pile up. Levels 1 and 3
// look the same.
void setViewUpgrades(Weapons* weapon, const weaponUpgrade& levels, const std::string& layer) {
  if (!weapon) return;
  if (levels._Damage > 0) attach(weapon->_PointDamage.get(), "Objects/weaponUpgrade/SA_Wep_Attachment_Reddot", layer);
  if (levels._speedShoot > 0) attach(weapon->_PointSpeed.get(), "Objects/weaponUpgrade/SA_Wep_Attachment_Silencer", layer);
  if (levels._critical > 0) attach(weapon->_PointCrit.get(), "Objects/weaponUpgrade/SA_Wep_Attachment_Laser", layer);
}

void clearViewUpgrades(Weapons* weapon) {
  if (!weapon) return;
  removeChildren(weapon->_PointDamage.get());
  removeChildren(weapon->_PointSpeed.get());
  removeChildren(weapon->_PointCrit.get());
}

}  // namespace game
