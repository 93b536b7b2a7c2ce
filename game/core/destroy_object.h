#pragma once
// Behaviours that remove their own object after a time or a distance.
#include "engine/scene/scene.h"
#include "game/core/scene_helpers.h"

namespace game {

/// Removes its object after `_TimeLeft` seconds of unpaused play.
class DestroyObject : public engine::Behaviour {
  HL_COMPONENT(DestroyObject, engine::Behaviour)
 public:
  float _TimeLeft = 5;  ///< seconds left

  static void registerType(engine::ClassBuilder<DestroyObject>& c);

 protected:
  void onUpdate() override;
};

/// Removes its object once the player is farther than 20 units away.
class DestroyObjectDistance : public engine::Behaviour {
  HL_COMPONENT(DestroyObjectDistance, engine::Behaviour)
 public:
  static constexpr float kDistance = 20;
  static void registerType(engine::ClassBuilder<DestroyObjectDistance>&) {}

 protected:
  void onUpdate() override;

 private:
  PlayerControllerRef player_;
};

}  // namespace game
