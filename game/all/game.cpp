/*
 * Passes registration and reset on to each module in one fixed order, core first and levels last,
 * and answers the application's questions about title, device and first scene. Engine types are
 * registered ahead of the game's.
 */
#include "game/all/game.h"

#include "engine/systems/systems.h"
#include "game/bots/register.h"
#include "game/combat/register.h"
#include "game/core/identity.h"
#include "game/core/register.h"
#include "game/core/shared_statics.h"
#include "game/items/register.h"
#include "game/levels/register.h"
#include "game/player/register.h"
#include "game/ui/register.h"

namespace game {

void registerAll() {
  engine::registerEngineTypes();
  core::registerTypes();
  player::registerTypes();
  items::registerTypes();
  combat::registerTypes();
  bots::registerTypes();
  ui::registerTypes();
  levels::registerTypes();
}

void resetAll() {
  core::resetProcessState();
  player::resetProcessState();
  items::resetProcessState();
  combat::resetProcessState();
  bots::resetProcessState();
  ui::resetProcessState();
  levels::resetProcessState();
}

void applyOptions(const BootOptions& o) {
  core::applyBootOptions(o.saveDir, o.language, o.device);
  // Anything but 0 and 1 is ignored, so a 2 leaves the choice alone just as -1 does.
  if (o.character == 0 || o.character == 1) SelectCharacterCStatics::_SelectIdCharacter = o.character;
}

const char* windowTitle() { return kWindowTitle; }

// Only the identifier is set; the other fields keep DeviceConfig's defaults.
engine::DeviceConfig deviceConfig() {
  engine::DeviceConfig config;
  config.appIdentifier = kAppIdentifier;
  return config;
}

const char* firstScene() { return "Policy"; }

}  // namespace game
