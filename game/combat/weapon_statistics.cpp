/*
 * Turns a weapon's base values and bought levels into the numbers used in play, and formats floats
 * for display. Levels live in a shared list, looked up by weapon name and filled on demand; the
 * calculation itself changes neither input.
 */
#include "game/combat/weapon_statistics.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/core/held_items.h"
#include "game/core/vostrel.h"

namespace game {

float round2(double x) {
  // nearbyint follows the rounding mode, which is to-nearest-even unless
  // someone changed it; say so rather than trust it.
  const int mode = std::fegetround();
  // The caller's rounding mode is put back afterwards, so other floating-point code is unaffected.
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double hundredths = std::nearbyint(x * 100.0);
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return float(hundredths * 0.01);
}

std::shared_ptr<weaponUpgrade> upgradeLevelsOf(const std::string& name) {
  for (const auto& record : Vostrel::_weaponsUpgrade)
    if (record && record->_Name == name) return record;
  // The list and the caller share this record, so raising a level through the returned pointer
  // changes the stored one.
  auto added = std::make_shared<weaponUpgrade>();
  added->_Name = name;
  Vostrel::_weaponsUpgrade.push_back(added);
  return added;
}

WeaponStatistics upgradedStatistics(const Weapons& base, const weaponUpgrade& levels) {
  WeaponStatistics s;
  const std::int32_t m = base._magazinCount;
  // A magazine of 30 at level 2 gives 30 + 2 x 7 = 44; the floor of 4 lets a magazine of 2 still
  // gain 1 a level.
  s.magazine = m + levels._magazinCount * (std::max(m, 4) / 4);
  // Damage 25 at level 2 gives 25 + 2 x 8 = 41; a base below 3 gains nothing.
  s.damage = base._Damage + levels._Damage * (base._Damage / 3);
  const double r = base._timeReload, i = base._speedShoot;
  s.reload = round2(r - r * 0.125 * levels._timeReload);
  s.interval = round2(i - i * 0.125 * levels._speedShoot);
  s.critical = levels._critical * 10;
  return s;
}

bool isKnownAmmoType(const std::string& type) {
  return type == "pistols" || type == "shotguns" || type == "smgs" || type == "assaults" || type == "snipers";
}

std::string shortestDecimal(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // Plain decimals as a number is usually written; only far-out magnitudes
  // take an exponent.
  const float magnitude = std::fabs(value);
  if (magnitude == 0 || (magnitude >= 1e-4f && magnitude < 1e9f)) {
    // Adds decimals until the text reads back exactly: 12.5 fails as "12" and succeeds as "12.5".
    for (int decimals = 0; decimals <= 12; ++decimals) {
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(value));
      if (std::strtof(buffer, nullptr) == value) return buffer;
    }
  }
  // Nine significant digits identify any float, so the last pass always leaves a usable text.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

}  // namespace game
