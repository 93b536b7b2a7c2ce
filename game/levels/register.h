#pragma once
// Levels: level scripts, endings, kill scenes, story triggers and win scenes.

namespace game::levels {

/// Registers the module's behaviour classes (idempotent).
void registerTypes();
/// Puts back what the module keeps beyond the statics that name a start
/// value (those come back with restoreStartValues()).
void resetProcessState();

}  // namespace game::levels
