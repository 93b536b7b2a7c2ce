#pragma once
// Combat: held items, weapons, damage, explosions and upgrades.

namespace game::combat {

/// Registers the module's behaviour classes (idempotent).
void registerTypes();
/// Puts back what the module keeps beyond the statics that name a start
/// value (those come back with restoreStartValues()).
void resetProcessState();

}  // namespace game::combat
