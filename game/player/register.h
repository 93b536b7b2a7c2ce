#pragma once
// The player subsystem as the application sees it.

namespace game::player {

/// Registers the player's behaviour classes, the game's own layers that the
/// player needs, and the "player" dump section (idempotent).
void registerTypes();

}  // namespace game::player
