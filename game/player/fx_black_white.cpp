#include "game/player/fx_black_white.h"

#include <algorithm>

namespace game {

void FxBlackWhite::registerType(engine::ClassBuilder<FxBlackWhite>& c) {
  c.field("Alpha", &FxBlackWhite::Alpha).field("TimerLeft", &FxBlackWhite::TimerLeft).field("image", &FxBlackWhite::image);
}

void FxBlackWhite::onUpdate() {
  const float dt = world().time().deltaTime;
  // Once clear the fade stops, so the shrinking timer never divides.
  if (Alpha > 0 && TimerLeft > 0) Alpha -= dt / TimerLeft;
  if (image) image->color.a = std::max(Alpha, 0.f);
  if (Alpha > 0) return;
  TimerLeft -= dt;
  if (TimerLeft <= 0) {
    gameObject().setActive(false);
    gameObject().destroy();
  }
}

}  // namespace game
