/*
 * Pays the coin's value, announces it with "changeMoney", then hides and destroys the coin.
 */
#include "game/items/coin.h"

#include "game/core/event_manager.h"
#include "game/core/vostrel.h"

namespace game {

void coin::_Action() {
  Vostrel::_Money += kValue;
  EventManager::TriggerEvent("changeMoney");
  playSound("Sounds/Standart/coin", transform().position());
  gameObject().setActive(false);
  gameObject().destroy();
}

}  // namespace game
