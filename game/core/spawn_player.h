#pragma once
#include "engine/scene/scene.h"

namespace game {

/// Marks the player's spawn point (found by class).
class SpawnPlayer : public engine::Behaviour {
  HL_COMPONENT(SpawnPlayer, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<SpawnPlayer>&) {}
};

}  // namespace game
