#pragma once
// Sits on a keyboard hint: on a phone the hint removes itself.
#include "engine/scene/scene.h"

namespace game {

class KeyHelp : public engine::Behaviour {
  HL_COMPONENT(KeyHelp, engine::Behaviour)

 protected:
  void onStart() override;
};

}  // namespace game
