#pragma once
// The plain records kept in the global lists of Vostrel. Lists hold them by
// shared handle: a screen that keeps one achievement record sees the changes
// an ending makes to the same record in the list.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// One of the five achievements (built by SetupAchivments).
struct Achivments {
  std::int32_t _IDtask = 0;       ///< achievement number 0..4
  std::int32_t _IDtranslate = 0;  ///< story line that names it
  bool _Completed = false;
  std::int32_t _Stars = 0;
  std::int32_t _Count = 0;
  std::int32_t _CountMax = 1;
};

/// A backpack entry: an item name and how many of it.
struct BackPacks {
  std::string _NameItem;
  std::int32_t _Count = 0;
};

struct PetClass {
  std::string _Class;
  std::int32_t _Skill = 0;
  std::int32_t _Age = 0;
  std::int32_t _Wash = 0;
  std::int32_t _Eat = 0;
  std::int32_t _Happy = 0;
};

/// A character skin the player owns (resource path such as "Skins/Players/0").
struct SkinClasses {
  std::string _PrefabMaterialPath;
  bool stateUnlock = false;
};

/// A hat the player owns.
struct HatClasses {
  std::string _PrefabPath;
  bool stateUnlock = false;
};

/// Upgrade levels (0..3 each) of one weapon, by its item name.
struct weaponUpgrade {
  std::string _Name;
  std::int32_t _Damage = 0;
  std::int32_t _magazinCount = 0;
  std::int32_t _timeReload = 0;
  std::int32_t _speedShoot = 0;
  std::int32_t _critical = 0;
};

// The dump shows each record as an object with its field names.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Achivments, _IDtask, _IDtranslate, _Completed, _Stars, _Count, _CountMax)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BackPacks, _NameItem, _Count)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PetClass, _Class, _Skill, _Age, _Wash, _Eat, _Happy)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SkinClasses, _PrefabMaterialPath, stateUnlock)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(HatClasses, _PrefabPath, stateUnlock)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(weaponUpgrade, _Name, _Damage, _magazinCount, _timeReload, _speedShoot, _critical)

}  // namespace game
