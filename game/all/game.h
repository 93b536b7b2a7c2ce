#pragma once
// The game as the application and the tests see it: one call registers
// every behaviour class of every module, one puts every module's statics
// back to their start, one applies the command-line options.
#include <string>

#include "engine/platform/device.h"

namespace game {

struct BootOptions {
  std::string saveDir;   ///< empty: the player's data folder
  std::string language;  ///< empty: the device language from the environment
  std::string device;    ///< "mobile" or "desktop" (empty: desktop)
  bool headless = false;
  int character = -1;    ///< 0 or 1 sets the chosen character (SelectCharacterC); -1 leaves it
};

/// Registers the engine's and the game's classes, layers and resource kinds,
/// module by module in their order (idempotent).
void registerAll();
/// Puts the statics of every module back to their values at process start
/// (the game never does; tests start each case from it).
void resetAll();
/// Applies options before the first scene loads.
void applyOptions(const BootOptions& options);
/// The window's title.
const char* windowTitle();
/// The device as the game describes itself (its application identifier).
engine::DeviceConfig deviceConfig();
/// The scene a plain start opens.
const char* firstScene();

}  // namespace game
