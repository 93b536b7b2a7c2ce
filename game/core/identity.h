#pragma once
// The game's own names, which the engine receives instead of knowing them:
// the window title, the application identifier, and the save store's
// folder, password variable and default password.
#include "engine/store/store.h"

namespace game {

/// The window title.
inline constexpr const char* kWindowTitle = "Hollow Lanterns";
/// The application identifier (the store identifier of the platforms).
inline constexpr const char* kAppIdentifier = "org.hollowlanterns.game";

/// The save store's folder name ("hollow-lanterns" under the data and
/// config folders), its password variable ($HOLLOW_SAVE_PASSWORD) and the
/// password setting's default. That password only obfuscates the store
/// (anyone with the game has it), which is why a setting can replace it.
const engine::StoreIdentity& storeIdentity();

}  // namespace game
