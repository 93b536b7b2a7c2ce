#pragma once
// Turns the picture of a loading screen slowly, so a player sees that the
// game is working and not stuck.
#include "engine/scene/scene.h"

namespace game::ui {

class LoadingSpinner : public engine::Behaviour {
  HL_COMPONENT(LoadingSpinner, engine::Behaviour)
 public:
  float degreesPerSecond = 180;
  static void registerType(engine::ClassBuilder<LoadingSpinner>& c) {
    c.field("degreesPerSecond", &LoadingSpinner::degreesPerSecond);
  }

 protected:
  void onUpdate() override {
    // Real time: a loading screen turns even while the game is paused.
    transform().rotate({0, 0, -degreesPerSecond * world().time().unscaledDelta});
  }
};

}  // namespace game::ui
