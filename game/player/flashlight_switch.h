#pragma once
// The switch of the player's torch (the Flashlight on the view camera): F on
// a desktop, the torch button on a touch screen. The button's picture is the
// HUD's sign of it as well: bright while the torch is on, dim while it is off.
// A paused game switches nothing.
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace engine {
class Flashlight;
}

namespace game {

class FlashlightSwitch : public engine::Behaviour {
  HL_COMPONENT(FlashlightSwitch, engine::Behaviour)
 public:
  engine::Ref<engine::Image> _icon;               ///< the torch picture on the control canvas
  engine::Color onColor{1, 0.88f, 0.55f, 0.95f};  ///< the picture while the torch is on
  engine::Color offColor{0.85f, 0.9f, 1, 0.35f};  ///< and while it is off

  /// The player's torch, or none.
  static engine::Flashlight* torch();
  /// Switches the torch over (bound to the button; F calls it on a desktop).
  void _Click();

  static void registerType(engine::ClassBuilder<FlashlightSwitch>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void show();
};

}  // namespace game
