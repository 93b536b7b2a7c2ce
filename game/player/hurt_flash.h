#pragma once
// A red veil at the screen's edges that flares up whenever the health drops
// (a hit, a fall, a blast) and fades within a moment, so that no damage goes
// unseen. A bigger loss flares brighter. It sits on the player's screen
// effects canvas and listens to "changeLifes".
#include <cstdint>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class HurtFlash : public engine::Behaviour {
  HL_COMPONENT(HurtFlash, engine::Behaviour)
 public:
  engine::Ref<engine::Image> image;  ///< the vignette; its alpha is driven here
  float minAlpha = 0.35f;            ///< opacity after the smallest hit
  float maxAlpha = 0.85f;            ///< opacity after a loss of `fullLoss` or more
  float fullLoss = 60.f;             ///< health points that flare to maxAlpha
  float fadeSeconds = 0.7f;          ///< from full opacity to clear

  /// Opacity now (0 when nothing is shown).
  float alpha() const { return alpha_; }
  /// Flares for a loss of `points` of health.
  void flare(std::int32_t points);

  static void registerType(engine::ClassBuilder<HurtFlash>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void show();
  std::int32_t lastHealth_ = 0;
  float alpha_ = 0;
};

}  // namespace game
