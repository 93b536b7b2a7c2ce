#pragma once
// The weapon-upgrade screen ("Engine/Backpack/WeaponUpdate") as the backpack
// opens it: the upgrades side implements this on its WeaponUpdate.
#include <string>

#include "engine/scene/scene.h"

namespace game {

struct IUpgradeScreen {
  HL_INTERFACE(IUpgradeScreen)
  virtual ~IUpgradeScreen() = default;
  /// The weapon whose upgrades the screen shows (before its first frame).
  virtual void showWeapon(const std::string& itemName) = 0;
};

}  // namespace game
