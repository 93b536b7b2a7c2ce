#pragma once
// Behaviours that follow the player's position: a label that keeps its size
// on screen, and a name label that turns to read correctly.
#include "engine/scene/scene.h"
#include "game/core/scene_helpers.h"

namespace game {

/// Scales `transform` by its distance to the player ÷ 7.
class SizeByDistance : public engine::Behaviour {
  HL_COMPONENT(SizeByDistance, engine::Behaviour)
 public:
  static constexpr float kDivisor = 7;
  /// The node to scale (a field named as the level data names it; it hides
  /// Component::transform() inside this class).
  engine::Ref<engine::GameObject> transform;

  static void registerType(engine::ClassBuilder<SizeByDistance>& c);

 protected:
  void onUpdate() override;

 private:
  PlayerControllerRef player_;
};

/// Every 0.1 s turns its object to face away from the player.
class NIckName3D : public engine::Behaviour {
  HL_COMPONENT(NIckName3D, engine::Behaviour)
 public:
  static constexpr float kTick = 0.1f;          ///< seconds between turns
  static constexpr float kTurnRadians = 100;    ///< most radians turned per second
  float _TickTime = 10;  ///< seconds since the last turn (starts past the tick: the first frame turns)

  static void registerType(engine::ClassBuilder<NIckName3D>& c);

 protected:
  void onUpdate() override;

 private:
  PlayerControllerRef player_;
};

}  // namespace game
