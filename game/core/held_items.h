#pragma once
// What the player holds: the weapon record every firearm template carries,
// the base of a held tool's panel, and the two held-item records on the
// player object. The item side fills the records when something is taken in
// hand; the player's animation, the firing and melee panels read them. They
// live in the core because the player, the items and combat all meet here.
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"

namespace game {

/// The weapon record of a firearm item template (designer-set; read when
/// the weapon is taken in hand).
class Weapons : public engine::Behaviour {
  HL_COMPONENT(Weapons, engine::Behaviour)
 public:
  std::int32_t _magazinCount = 0;  ///< base magazine size
  float _speedShoot = 0;           ///< base time between shots, s
  float _timeReload = 0;           ///< base reload time, s
  std::string _typeAmmo;           ///< "pistols", "shotguns", "smgs", "assaults" or "snipers"
  std::int32_t _Damage = 1;        ///< base damage per hit
  engine::Ref<engine::GameObject> _PointFire;    ///< muzzle point
  engine::Ref<engine::GameObject> _PointDamage;  ///< damage upgrade attachment point, or none
  engine::Ref<engine::GameObject> _PointSpeed;   ///< shot-speed upgrade attachment point, or none
  engine::Ref<engine::GameObject> _PointCrit;    ///< critical upgrade attachment point, or none
  std::int32_t _Critical = 0;  ///< critical-hit chance, percent (the held record's)
  std::string _IcoWeapon;      ///< resource path of the weapon icon

  static void registerType(engine::ClassBuilder<Weapons>& c);
};

/// Base of the panels that belong to a held tool (melee, binoculars).
class toolCanvas : public engine::Behaviour {
  HL_COMPONENT(toolCanvas, engine::Behaviour)
 public:
  /// Takes the panel down; the base does nothing.
  virtual void _Destroy() {}

  static void registerType(engine::ClassBuilder<toolCanvas>& c);
};

/// The held firearm (on the player object): the effective statistics of the
/// weapon in hand, with upgrades, and what is in the magazine.
class valueWeapon : public Weapons {
  HL_COMPONENT(valueWeapon, Weapons)
 public:
  std::int32_t _magazinCountCurrent = 0;       ///< cartridges in the magazine
  engine::Ref<engine::GameObject> _weapon;     ///< the held weapon model, none when no firearm is held
  /// The firing panel (combat's CanvasShoot), or none.
  engine::Ref<engine::Behaviour> _weaponCanvas;

  /// A firearm model is in hand.
  bool holdsWeapon() const { return bool(_weapon); }

  static void registerType(engine::ClassBuilder<valueWeapon>& c);
};

/// The held tool (on the player object).
class valueTool : public engine::Behaviour {
  HL_COMPONENT(valueTool, engine::Behaviour)
 public:
  std::string _name;                     ///< item name of the tool, "" when none is held
  engine::Ref<toolCanvas> _toolCanvas;   ///< the tool's panel, or none
  std::int32_t _Damage = 0;              ///< melee damage of the held tool

  /// A tool is in hand.
  bool holdsTool() const { return !_name.empty(); }

  static void registerType(engine::ClassBuilder<valueTool>& c);
};

}  // namespace game
