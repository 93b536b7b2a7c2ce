#pragma once
// The numbers of a firearm in hand: its template's base values raised by the
// upgrade levels bought for it. Integer steps divide as integers; the two
// times keep two decimals, halves going to the even hundredth.
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/records.h"

namespace game {

class Weapons;

/// What a held firearm does once its upgrades are counted in.
struct WeaponStatistics {
  std::int32_t magazine = 0;  ///< cartridges a magazine holds
  std::int32_t damage = 0;    ///< damage of one hit
  float reload = 0;           ///< seconds a reload takes
  float interval = 0;         ///< seconds between shots
  std::int32_t critical = 0;  ///< chance of a double hit, percent
};

/// The upgrade record of the weapon named `name` in Vostrel._weaponsUpgrade;
/// a new one with every level 0 is appended the first time a name is asked.
std::shared_ptr<weaponUpgrade> upgradeLevelsOf(const std::string& name);

/// `x` to two decimals, a half going to the even hundredth (0.625 -> 0.62).
float round2(double x);

/// Base values of `base` raised by the levels in `levels`:
/// magazine + L x (max(magazine, 4) / 4), damage + L x (damage / 3),
/// each reload or speed level an eighth off the base time, 10 % critical a level.
WeaponStatistics upgradedStatistics(const Weapons& base, const weaponUpgrade& levels);

/// The five ammunition types a firearm can take.
bool isKnownAmmoType(const std::string& type);

/// The shortest decimal text that reads back as `value` ("25", "12.5").
std::string shortestDecimal(float value);

}  // namespace game
