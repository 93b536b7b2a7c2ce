/*
 * Registers the fields of the weapon and tool records, and the tool panel's one method, under
 * string names.
 */
#include "game/core/held_items.h"

namespace game {

void Weapons::registerType(engine::ClassBuilder<Weapons>& c) {
  c.field("_magazinCount", &Weapons::_magazinCount)
      .field("_speedShoot", &Weapons::_speedShoot)
      .field("_timeReload", &Weapons::_timeReload)
      .field("_typeAmmo", &Weapons::_typeAmmo)
      .field("_Damage", &Weapons::_Damage)
      .field("_PointFire", &Weapons::_PointFire)
      .field("_PointDamage", &Weapons::_PointDamage)
      .field("_PointSpeed", &Weapons::_PointSpeed)
      .field("_PointCrit", &Weapons::_PointCrit)
      .field("_Critical", &Weapons::_Critical)
      .field("_IcoWeapon", &Weapons::_IcoWeapon);
}

// _Destroy is virtual, so a call through this member pointer reaches the derived panel's override.
void toolCanvas::registerType(engine::ClassBuilder<toolCanvas>& c) { c.method("_Destroy", &toolCanvas::_Destroy); }

void valueWeapon::registerType(engine::ClassBuilder<valueWeapon>& c) {
  // Only the fields valueWeapon adds are listed; those it inherits appear in the Weapons
  // registration alone.
  c.field("_magazinCountCurrent", &valueWeapon::_magazinCountCurrent)
      .field("_weapon", &valueWeapon::_weapon)
      .field("_weaponCanvas", &valueWeapon::_weaponCanvas);
}

void valueTool::registerType(engine::ClassBuilder<valueTool>& c) {
  c.field("_name", &valueTool::_name).field("_toolCanvas", &valueTool::_toolCanvas).field("_Damage", &valueTool::_Damage);
}

}  // namespace game
