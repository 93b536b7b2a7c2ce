#pragma once
// A bot that flees: it keeps track of the nearest hostile bot (tag
// "BotEnemy"), runs to the run point (ClassPoints0) that lies most directly
// away from it, then makes for the nearest safe point (ClassPoints1) that it
// reaches before the enemy, and hides there, turning to face a player who
// comes near. Peaceful bots become fleeing bots when the hunt starts.
//
// States: 0 choose a run point, 2 run to _PointGo, 3 decide on the nearest
// safe point, 4 run there, 5 hide, 6 dead.
#include <vector>

#include "engine/scene/scene.h"
#include "game/bots/nav_bot.h"

namespace game {

class BotAwayFromEnemyV2 : public NavBot {
  HL_COMPONENT(BotAwayFromEnemyV2, NavBot)
 public:
  engine::Ref<engine::GameObject> currentEnemy;
  std::int32_t _indexBot = 0;
  std::vector<engine::Vec3> runPointsList;
  std::vector<engine::Vec3> savePointsList;
  float minRunDistanceSave = 8;
  bool _Activate = false;
  engine::Vec3 nearestSavePoint{0};
  float _updateSpeed = 0;
  float _updateSpeedTime = 0;
  std::vector<engine::Ref<engine::BoxCollider>> _BoxColliders;

  engine::Routine _ActivateBot();
  void ChooseRunPoint();
  void Damage(float damageTmp, std::string weaponName) override;

  static void registerType(engine::ClassBuilder<BotAwayFromEnemyV2>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  /// Runs the state's action; false when the step ends there.
  bool act(engine::GameObject& enemy);
  void pickNearestSavePoint();
};

}  // namespace game
