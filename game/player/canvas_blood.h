#pragma once
// The blood overlay ("Engine/UI/CanvasBlood") made on every hit of the
// player: spots of blood ("Engine/UI/BloodItem") around the screen's edges,
// partly off screen, gone 3 s after the last hit. A hit while the overlay is
// up renews its time and adds one spot; the new overlay goes at once.
#include <cstdint>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class CanvasBlood : public engine::Behaviour {
  HL_COMPONENT(CanvasBlood, engine::Behaviour)
 public:
  static constexpr const char* kSpotTemplate = "Engine/UI/BloodItem";
  static constexpr float kShowSeconds = 3.f;

  static engine::Ref<CanvasBlood> instance;  ///< the overlay on screen, or none

  engine::Ref<engine::RectTransform> _Canvas;  ///< spots are placed on its edges
  std::int32_t itemCount = 6;                  ///< spots of a first hit
  float _timerLeft = kShowSeconds;             ///< s until the overlay goes
  bool _Init = false;                          ///< this overlay became `instance`

  /// Adds one spot on a random edge.
  void addSpot();

  static void registerType(engine::ClassBuilder<CanvasBlood>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;
};

}  // namespace game
