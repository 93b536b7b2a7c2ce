#pragma once
// What follows the player's teleports: the guide agent of the bots
// (BotHelper) implements it. The controller moves the guide along whenever
// it puts the player somewhere, and creates one from the template
// "Engine/LoadWorld/BotHelper" when the scene has none.
#include "engine/scene/scene.h"

namespace game {

struct IPlayerGuide {
  HL_INTERFACE(IPlayerGuide)
  virtual ~IPlayerGuide() = default;
  /// Stops, clears the path and puts the guide at `PosTeleport`.
  virtual void _TeleporteT(engine::Vec3 PosTeleport) = 0;
};

}  // namespace game
