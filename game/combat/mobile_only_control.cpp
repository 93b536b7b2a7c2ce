/*
 * Switches its object off at start unless the device is "mobile".
 */
#include "game/combat/mobile_only_control.h"

#include "game/core/vostrel.h"

namespace game {

void MobileOnlyControl::onStart() {
  if (Vostrel::_Device != "mobile") gameObject().setActive(false);
}

}  // namespace game
