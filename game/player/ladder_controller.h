#pragma once
// A ladder's trigger volume: the player climbs while inside it.
#include "engine/scene/scene.h"

namespace game {

class LadderController : public engine::Behaviour {
  HL_COMPONENT(LadderController, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<LadderController>&) {}

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
