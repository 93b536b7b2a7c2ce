#include "game/items/register.h"

#include "game/items/interactable_object.h"

namespace game::items {

void registerTypes() { engine::registerClass<interactableObject>(); }

void resetProcessState() {}

}  // namespace game::items
