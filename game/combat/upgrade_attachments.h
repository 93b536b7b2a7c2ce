#pragma once
// The parts a bought upgrade bolts onto a weapon model: a red-dot sight for
// damage, a silencer for shot speed, a laser for criticals, each at its
// point of the weapon record when the record has one. Used on both copies
// of a held weapon and by the upgrade screen's preview.
#include <string>

#include "game/core/records.h"

namespace game {

class Weapons;

/// Adds the attachments of the levels above 0 under their points; a
/// non-empty `layer` is given to each attachment and all below it.
void setViewUpgrades(Weapons* weapon, const weaponUpgrade& levels, const std::string& layer);
/// Removes everything under the three attachment points.
void clearViewUpgrades(Weapons* weapon);

}  // namespace game
