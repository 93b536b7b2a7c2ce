#pragma once
// The command line of `hollow`.
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool render = false;     ///< headless runs also draw (offscreen), for screenshots
  std::string script;      ///< headless script file
  std::string scene;       ///< start scene (empty: the game's first scene)
  std::string saveDir;
  std::string device;      ///< "mobile" or "desktop"
  std::string language;
  int character = -1;      ///< 0 or 1: the character chosen before a location scene (-1: as saved)
  double frameTime = 1.0 / 60.0;
  unsigned long seed = 1;
  int maxFrames = -1;      ///< headless without a script: stop after this many frames
  double soakSeconds = 0;  ///< headless: random input for this long (0: no soak)
  std::string quality = "medium";  ///< "low", "medium" or "high": shadows, effects, resolution
};

/// Parses argv; on a bad option prints the problem and returns none (exit 2).
/// `--help` prints usage and returns none with `helpShown` set.
std::optional<Options> parseOptions(int argc, char** argv, bool& helpShown);
void printUsage();

}  // namespace app
