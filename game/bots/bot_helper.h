#pragma once
// The guide agent: an invisible navigation agent that walks toward the
// player once a second, so that it stands on the reachable place nearest to
// them. Hunters that cannot reach the player walk to it. The player
// controller moves it along on teleports (IPlayerGuide).
#include "engine/nav/nav_scene.h"
#include "engine/scene/scene.h"
#include "game/player/player_guide.h"

namespace game {

class BotHelper : public engine::Behaviour, public IPlayerGuide {
  HL_COMPONENT(BotHelper, engine::Behaviour)
 public:
  static engine::Ref<BotHelper> instance;  ///< the guide of the scene
  engine::Ref<engine::NavAgent> navigationAgent;
  float _time = 0;  ///< game time of the last destination update, s

  /// Stops the agent, clears its path, warps it and the object to the
  /// position and makes the position its destination.
  void _TeleporteT(engine::Vec3 PosTeleport) override;

  static void registerType(engine::ClassBuilder<BotHelper>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
