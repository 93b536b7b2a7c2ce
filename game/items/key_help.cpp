/*
 * Removes its object at start when Vostrel::_Device is exactly "mobile".
 */
#include "game/items/key_help.h"

#include "game/core/vostrel.h"

namespace game {

void KeyHelp::onStart() {
  if (Vostrel::_Device != "mobile") return;
  gameObject().setActive(false);
  gameObject().destroy();
}

}  // namespace game
