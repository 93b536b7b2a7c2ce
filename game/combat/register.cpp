/*
 * Plugs the combat module into the engine: behaviour classes are registered, the item holder is
 * provided, and two named dump sections are added. resetProcessState repeats only the holder step
 * and leaves classes and sections alone.
 */
#include "game/combat/register.h"

#include "engine/scene/scene.h"
#include "game/combat/binokol_canvas.h"
#include "game/combat/canvas_shoot.h"
#include "game/combat/damage.h"
#include "game/combat/damage_melee_weapon.h"
#include "game/combat/damage_number.h"
#include "game/combat/hand.h"
#include "game/combat/mobile_only_control.h"
#include "game/combat/held_dump.h"
#include "game/combat/range_targets.h"
#include "game/combat/smoke_billow.h"
#include "game/combat/sphere_damage_boom.h"
#include "game/combat/tool_weapon_canvas.h"
#include "game/combat/weapon_update.h"
#include "game/combat/zoom_weapon.h"

namespace game::combat {

void registerTypes() {
  // Each class brings its own static registerType, which names the fields and methods the engine
  // may reach; a new behaviour of this module needs a line here as well.
  engine::registerClass<Damage>();
  engine::registerClass<CanvasShoot>();
  engine::registerClass<ZoomWeapon>();
  engine::registerClass<BinokolCanvas>();
  engine::registerClass<toolWeaponCanvas>();
  engine::registerClass<DamageMeleeWeapon>();
  engine::registerClass<SphereDamageBoom>();
  engine::registerClass<text3Ddamage>();
  engine::registerClass<moveDamage>();
  engine::registerClass<RangeDummy>();
  engine::registerClass<ExplosiveBarrel>();
  engine::registerClass<MobileOnlyControl>();
  engine::registerClass<WeaponUpdate>();
  engine::registerClass<SmokeBillow>();
  // Passes the address of the object handHolder() refers to, not a copy, so both this call and the
  // reset hand over that function's own holder.
  provideItemHolder(&handHolder());
  engine::addDumpSection("held", heldDump);
  engine::addDumpSection("range", rangeDump);
}

// The holder is put back here too, so a test that took it away gets it again.
void resetProcessState() { provideItemHolder(&handHolder()); }

}  // namespace game::combat
