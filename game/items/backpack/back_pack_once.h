#pragma once
// The HUD backpack button: opens the window (its click, the I key, the
// gamepad's North button) unless a window is open, and pulses when the
// contents change.
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/core/event_manager.h"

namespace game {

class BackPackOnce : public engine::Behaviour {
  HL_COMPONENT(BackPackOnce, engine::Behaviour)
 public:
  engine::Ref<engine::Image> _image;        ///< the button's picture that pulses
  engine::Ref<engine::GameObject> _BackPack;  ///< the window it opened, or none
  bool isAnimating = false;

  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseStep = 0.3f;  ///< seconds of each half beat

  /// Opens the window unless the one it opened is still open.
  void _ShowBackPack();
  /// The "updateBackPack" listener: a pulse unless one runs.
  void _UpdatePoyas(const EventPayload& data);
  engine::Routine AnimateImageScale();
  /// Scales `image` from its scale to `targetScale` over `duration` seconds.
  engine::Routine ScaleImage(engine::Ref<engine::Image> image, float targetScale, float duration);

  static void registerType(engine::ClassBuilder<BackPackOnce>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  // Paints the icons of what the player carries ahead of the first opening,
  // one a frame, so the window never waits for them.
  engine::Routine PaintIconsAhead();
  std::vector<std::string> iconsToPaint_;
  bool painting_ = false;
};

}  // namespace game
