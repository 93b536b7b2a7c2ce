/*
 * Toggles the light found below the player's object and colours an icon to match. The light itself
 * holds the on or off state; this class keeps no copy and reads it again whenever it draws.
 */
#include "game/player/flashlight_switch.h"

#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

void FlashlightSwitch::registerType(engine::ClassBuilder<FlashlightSwitch>& c) {
  c.field("_icon", &FlashlightSwitch::_icon)
      .field("onColor", &FlashlightSwitch::onColor)
      .field("offColor", &FlashlightSwitch::offColor)
      .method("_Click", &FlashlightSwitch::_Click);
}

// Searches on each call, so a player that appears later or is replaced is picked up without any
// registration.
engine::Flashlight* FlashlightSwitch::torch() {
  FPSController* player = Vostrel::_FPSController.get();
  return player ? player->gameObject().getComponentInChildren<engine::Flashlight>() : nullptr;
}

void FlashlightSwitch::_Click() {
  if (Vostrel::_GamePause) return;
  if (engine::Flashlight* t = torch()) t->toggle();
  show();
}

void FlashlightSwitch::onStart() { show(); }

void FlashlightSwitch::onUpdate() {
  if (Vostrel::_Device != "mobile") {
    const auto* input = world().service<engine::InputState>();
    if (input && input->keyDown("F")) _Click();
  }
  // Repeated each frame so that the icon follows changes made other than through _Click.
  show();
}

void FlashlightSwitch::show() {
  const engine::Flashlight* t = torch();
  // With no player or no torch the icon takes the off colour.
  if (_icon) _icon->color = t && t->isOn() ? onColor : offColor;
}

}  // namespace game
