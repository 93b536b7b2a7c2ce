#pragma once
// The game core as the application sees it.
#include <string>

namespace game::core {

/// Registers the core's behaviour classes and its "state" dump section
/// (idempotent).
void registerTypes();

/// Applies the command-line options before the first scene: the save folder
/// (empty: the player's data folder), the device language (empty: from the
/// environment), the device kind (empty: "desktop"); and reads the
/// configuration of SetupMain from the resource store of the current world.
void applyBootOptions(const std::string& saveDir, const std::string& language, const std::string& device);

/// Puts every static of the core back to its value at process start, and
/// every static of any module that names a start value (start_values.h).
/// The game never does; tests start each case from it.
void resetProcessState();

}  // namespace game::core
