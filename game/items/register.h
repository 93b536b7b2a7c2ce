#pragma once
// Items: interactables, the item catalogue, backpack, spawn markers, containers, doors and locks.

namespace game::items {

/// Registers the module's behaviour classes (idempotent).
void registerTypes();
/// Puts back what the module keeps beyond the statics that name a start
/// value (those come back with restoreStartValues()).
void resetProcessState();

}  // namespace game::items
