#pragma once
// Darkens the screen as the player drops out of the world, so that the fall
// ends in black rather than a jump cut back to the spawn point; once the
// player is back up, the view fades in again.
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class FallVeil : public engine::Behaviour {
  HL_COMPONENT(FallVeil, engine::Behaviour)
 public:
  engine::Ref<engine::Image> image;  ///< full-screen black; its alpha is driven here
  float fadeFrom = -30.f;            ///< height where the veil starts, m
  float blackAt = -80.f;             ///< height where it is opaque (above the fall floor at -100), m
  float holdSeconds = 0.25f;         ///< black kept once the player is back up, s
  float fadeInSeconds = 0.6f;        ///< then from black to clear, s

  /// Opacity now.
  float alpha() const { return alpha_; }

  static void registerType(engine::ClassBuilder<FallVeil>& c);

 protected:
  void onUpdate() override;

 private:
  float alpha_ = 0;
  float hold_ = 0;  // s of black left
};

}  // namespace game
