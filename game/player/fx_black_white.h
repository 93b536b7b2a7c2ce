#pragma once
// The black-and-white overlay of scene starts and lost lives: a full-screen
// image that fades from opaque to clear over TimerLeft seconds and is
// removed TimerLeft seconds after that.
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class FxBlackWhite : public engine::Behaviour {
  HL_COMPONENT(FxBlackWhite, engine::Behaviour)
 public:
  float Alpha = 1.f;      ///< opacity of the image now
  float TimerLeft = 1.f;  ///< s of the fade, then s until removal
  engine::Ref<engine::Image> image;

  static void registerType(engine::ClassBuilder<FxBlackWhite>& c);

 protected:
  void onUpdate() override;
};

}  // namespace game
