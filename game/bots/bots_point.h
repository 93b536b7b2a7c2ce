#pragma once
// Patrol points by marker class: on its first frame every object carrying
// the class named by `className` joins the bot's _Waypoints, in the order
// the scene search returns them. An unknown class adds none.
#include <string>

#include "game/bots/base/bots.h"

namespace game {

class BotsPoint : public engine::Behaviour {
  HL_COMPONENT(BotsPoint, engine::Behaviour)
 public:
  std::string className;
  engine::Ref<Bots> _Bot;

  static void registerType(engine::ClassBuilder<BotsPoint>& c) {
    c.field("className", &BotsPoint::className).field("_Bot", &BotsPoint::_Bot);
  }

 protected:
  void onStart() override;
};

/// Swaps its renderer's material to the next of `matFear` at every
/// "StartEnemyGame" (the first event shows the second entry).
class ChangeMaterial : public engine::Behaviour {
  HL_COMPONENT(ChangeMaterial, engine::Behaviour)
 public:
  std::vector<std::string> matFear;  ///< material resource paths
  engine::Ref<engine::Component> objectRenderer;  ///< the MeshRenderer of this object
  std::int32_t currentMaterialIndex = 0;

  void _StartEnemyGame();
  static void registerType(engine::ClassBuilder<ChangeMaterial>& c);

 protected:
  void onStart() override;
};

}  // namespace game
