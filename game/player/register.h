#pragma once
// The player subsystem as the application sees it.

namespace game::player {

/// Registers the player's behaviour classes (and the bot base they stand
/// on), the game's own layers that the player needs, and the "player" dump
/// section (idempotent).
void registerTypes();
/// Puts back what the player keeps beyond the statics that name a start
/// value (those come back with restoreStartValues()).
void resetProcessState();

}  // namespace game::player
