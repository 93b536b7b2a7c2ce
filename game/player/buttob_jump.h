#pragma once
// The jump button: a press (or the space bar, or the pad's south button)
// becomes a pending jump that the controller uses on its next grounded
// frame. Presses closer than 0.1 s count once; a paused game takes none.
#include "engine/scene/scene.h"

namespace game {

class ButtobJump : public engine::Behaviour {
  HL_COMPONENT(ButtobJump, engine::Behaviour)
 public:
  static engine::Ref<ButtobJump> instance;  ///< the jump button of the scene
  bool _clickJump = false;   ///< a jump is pending; the controller clears it
  float _timeInterval = 0;   ///< engine time of the last accepted press, s

  /// Bound to the button's press.
  void _Click();

  static void registerType(engine::ClassBuilder<ButtobJump>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
