#pragma once
// The melee panel ("UI/toolWeaponCanvas") of an axe or a machete in hand: a
// press swings; the blow lands 0.3 s later one step in front of the eyes
// and the next swing can start 1.1 s after the press.
#include "game/core/held_items.h"

namespace engine {
class Animator;
}

namespace game {

class toolWeaponCanvas : public toolCanvas {
  HL_COMPONENT(toolWeaponCanvas, toolCanvas)
 public:
  static engine::Ref<toolWeaponCanvas> instance;
  bool _processReload = false;  ///< a swing runs
  engine::Ref<engine::Animator> _handAnimation;

  /// Swings, unless a swing runs.
  void _Click();
  void _Destroy() override;

  static void registerType(engine::ClassBuilder<toolWeaponCanvas>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  engine::Routine _AttackBox();
  engine::Routine _StopReload();
};

}  // namespace game
