#pragma once
// The game as the application sees it: one call registers every behaviour
// class of every subsystem, one applies the command-line options.
#include <string>

namespace game {

struct BootOptions {
  std::string saveDir;   ///< empty: the player's data folder
  std::string language;  ///< empty: the device language from the environment
  std::string device;    ///< "mobile" or "desktop" (empty: desktop)
  bool headless = false;
};

/// Registers the game's classes, layers and resource kinds (idempotent).
void registerAll();
/// Applies options before the first scene loads.
void applyOptions(const BootOptions& options);
/// The scene a plain start opens.
const char* firstScene();

}  // namespace game
