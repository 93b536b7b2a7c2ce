#include "game/player/fall_veil.h"

#include <algorithm>

#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

void FallVeil::registerType(engine::ClassBuilder<FallVeil>& c) {
  c.field("image", &FallVeil::image)
      .field("fadeFrom", &FallVeil::fadeFrom)
      .field("blackAt", &FallVeil::blackAt)
      .field("holdSeconds", &FallVeil::holdSeconds)
      .field("fadeInSeconds", &FallVeil::fadeInSeconds);
}

void FallVeil::onUpdate() {
  float depth = 0;  // 0 above fadeFrom, 1 at blackAt and below
  if (FPSController* player = Vostrel::_FPSController.get()) {
    const float y = player->transform().position().y;
    const float t = std::clamp((fadeFrom - y) / std::max(fadeFrom - blackAt, 1e-3f), 0.f, 1.f);
    depth = t * t * (3 - 2 * t);
  }
  // Darkening follows the depth. Once black, the veil holds a moment (the
  // player is put back and lands meanwhile), then clears over its time.
  const float dt = world().time().deltaTime;
  if (depth >= 1.f) hold_ = holdSeconds;
  else if (hold_ > 0) hold_ -= dt;
  else alpha_ -= dt / std::max(fadeInSeconds, 1e-3f);
  alpha_ = std::max(alpha_, depth);
  if (image) image->color.a = alpha_;
}

}  // namespace game
