#pragma once
// An on-screen control of a touch device (fire, reload, zoom, attack): on
// any other device it takes itself away on its first frame, since the mouse,
// the keys and the gamepad do the same there.
#include "engine/scene/scene.h"

namespace game {

class MobileOnlyControl : public engine::Behaviour {
  HL_COMPONENT(MobileOnlyControl, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<MobileOnlyControl>&) {}

 protected:
  void onStart() override;
};

}  // namespace game
