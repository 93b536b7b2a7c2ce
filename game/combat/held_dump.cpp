/*
 * Reads the game's state into JSON and changes none of it. heldDump goes from the player to the
 * tool and weapon records, from those to the open panel, and then gathers the damage numbers in
 * the world; rangeDump scans the world for targets. Which keys appear depends on what is held, so
 * a reader must test for the firearm's keys before using them.
 */
#include "game/combat/held_dump.h"

#include "game/combat/binokol_canvas.h"
#include "game/combat/canvas_shoot.h"
#include "game/combat/damage_number.h"
#include "game/combat/hand.h"
#include "game/combat/range_targets.h"
#include "game/combat/tool_weapon_canvas.h"
#include "game/combat/zoom_weapon.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

nlohmann::json heldDump(engine::World& world) {
  FPSController* player = Vostrel::_FPSController.get();
  // No player gives JSON null, while a player with empty hands gives an object whose name is "".
  if (!player) return nullptr;
  nlohmann::json out;
  valueTool* tool = player->_valueTool.get();
  valueWeapon* weapon = player->_valueWeapon.get();
  const std::string firearm = handHolder().weaponName();
  // The firearm's name goes first; weaponName returns "" once the held model is gone, and the
  // tool's name then takes over.
  out["name"] = !firearm.empty() ? firearm : (tool ? tool->_name : std::string());
  auto* shoot = weapon ? engine::GameObject::castTo<CanvasShoot>(weapon->_weaponCanvas.get()) : nullptr;
  toolCanvas* panel = tool ? tool->_toolCanvas.get() : nullptr;
  out["panel"] = shoot ? "shoot"
                 : panel && panel->is<toolWeaponCanvas>() ? "melee"
                 : panel && panel->is<BinokolCanvas>()    ? "binoculars"
                                                          : "";
  if (!firearm.empty() && weapon) {
    out["magazine"] = weapon->_magazinCount;
    out["inMagazine"] = weapon->_magazinCountCurrent;
    out["damage"] = weapon->_Damage;
    out["interval"] = weapon->_speedShoot;
    out["reload"] = weapon->_timeReload;
    out["critical"] = weapon->_Critical;
    out["ammo"] = weapon->_typeAmmo;
    out["reloading"] = shoot && shoot->_processReload;
    out["zoomed"] = shoot && shoot->_ZoomWeapon && shoot->_ZoomWeapon->_Zoom;
    out["count"] = shoot && shoot->_countMagazin ? shoot->_countMagazin->text : std::string();
  }
  // Binoculars report "zoomed" too, though they have none of the firearm's other keys.
  if (auto* binoculars = engine::GameObject::castTo<BinokolCanvas>(panel)) out["zoomed"] = binoculars->_Zoom;
  // Made an array up front, so that no numbers reads as [] and not as null.
  nlohmann::json numbers = nlohmann::json::array();
  for (text3Ddamage* n : world.findObjectsOfType<text3Ddamage>())
    if (n->_Text3D) numbers.push_back(n->_Text3D->text);
  out["numbers"] = numbers;
  return out;
}

// Entries are keyed by object name, so of two targets with the same name only the later one
// written stays, and a barrel replaces a dummy.
nlohmann::json rangeDump(engine::World& world) {
  nlohmann::json out = nlohmann::json::object();
  for (RangeDummy* d : world.findObjectsOfType<RangeDummy>())
    out[d->gameObject().name()] = {{"lives", d->_Lifes}, {"lastDamage", d->_LastDamage}, {"attacker", d->_WhoMeKill}};
  for (ExplosiveBarrel* b : world.findObjectsOfType<ExplosiveBarrel>())
    out[b->gameObject().name()] = {{"lives", b->_Lifes}};
  return out;
}

}  // namespace game
