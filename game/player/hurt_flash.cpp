/*
 * Ties the opacity of one image to the global health. The "changeLifes" listener compares the
 * health with the value it last saw and passes a drop to flare(), while onUpdate() fades the image
 * at a constant rate.
 */
#include "game/player/hurt_flash.h"

#include <algorithm>

#include "game/core/event_manager.h"
#include "game/core/vostrel.h"

namespace game {

void HurtFlash::registerType(engine::ClassBuilder<HurtFlash>& c) {
  c.field("image", &HurtFlash::image)
      .field("minAlpha", &HurtFlash::minAlpha)
      .field("maxAlpha", &HurtFlash::maxAlpha)
      .field("fullLoss", &HurtFlash::fullLoss)
      .field("fadeSeconds", &HurtFlash::fadeSeconds);
}

void HurtFlash::onStart() {
  lastHealth_ = Vostrel::_LifesFull;
  show();
  // Every change of the health is announced; only a drop flares.
  EventManager::StartListening("changeLifes", EventManager::listen(this, [this](const EventPayload&) {
                                 const std::int32_t now = Vostrel::_LifesFull;
                                 if (now < lastHealth_) flare(lastHealth_ - now);
                                 // Stored after gains too, so the next loss is measured from the
                                 // healed value.
                                 lastHealth_ = now;
                               }));
}

void HurtFlash::flare(std::int32_t points) {
  const float share = std::clamp(float(points) / std::max(fullLoss, 1.f), 0.f, 1.f);
  // With the defaults a loss of 30 gives 0.35 + 0.5 * 0.5 = 0.6; the max keeps a small hit from
  // dimming a brighter flare.
  alpha_ = std::max(alpha_, minAlpha + (maxAlpha - minAlpha) * share);
  show();
}

void HurtFlash::onUpdate() {
  if (alpha_ <= 0) return;
  alpha_ = std::max(0.f, alpha_ - world().time().deltaTime * maxAlpha / std::max(fadeSeconds, 1e-3f));
  show();
}

void HurtFlash::show() {
  if (image) image->color.a = alpha_;
}

}  // namespace game
