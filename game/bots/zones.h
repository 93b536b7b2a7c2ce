#pragma once
// Danger zones: the deadly zone costs the player a life on entry and hurts
// hostile bots that stray into it; the enemy zone sets the state of enemy
// bots when the player walks in. Also a switch plate of the yard that lets a
// hunter loose, and what a lost life leads to.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"
#include "game/bots/base/bots.h"

namespace game {

class DeadZone : public engine::Behaviour {
  HL_COMPONENT(DeadZone, engine::Behaviour)
 public:
  std::int32_t _State = 0;  ///< 0 armed, 1 while a death is handled
  std::int32_t _DamageToBot = 100;

  engine::Routine _SetState0();
  engine::Routine _LoadScene(std::string _name);
  static void registerType(engine::ClassBuilder<DeadZone>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

class CallEnemyZone : public engine::Behaviour {
  HL_COMPONENT(CallEnemyZone, engine::Behaviour)
 public:
  bool _CallAllEnemy = false;
  std::vector<engine::Ref<Bots>> _Bots;
  static void registerType(engine::ClassBuilder<CallEnemyZone>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

/// A plate of the test yard: the player stepping on it switches `_Target`
/// on and raises `_Event` ("StartEnemyGame"), once.
class HuntSwitch : public engine::Behaviour {
  HL_COMPONENT(HuntSwitch, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _Target;
  std::string _Event = "StartEnemyGame";
  bool _Used = false;
  static void registerType(engine::ClassBuilder<HuntSwitch>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

/// The life-lost screen ("Engine/UI/CanvasLifeMinus"); false when its
/// template does not exist.
bool openLifeLost(engine::World& world);
/// What closing the life-lost screen does, for scenes that have none yet:
/// full health, state "normal", "changeLifes" and "CanvasLifeMinus".
void lifeBack();

/// Loading screen, `seconds`, then the scene (the deadly zone's and the kill
/// scene's way to "GameOver").
engine::Routine loadSceneAfter(engine::World& world, std::string name, float seconds);

}  // namespace game
