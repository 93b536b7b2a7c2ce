#pragma once
// Bots: the bot base, hunters, animals, soldiers, peaceful bots and danger zones.

namespace game::bots {

/// Registers the bot base and every bot class (idempotent).
void registerTypes();
/// Puts back what the module keeps beyond the statics that name a start
/// value (those come back with restoreStartValues()).
void resetProcessState();

}  // namespace game::bots
