#include "game/combat/register.h"

#include "game/combat/damage.h"

namespace game::combat {

void registerTypes() { engine::registerClass<Damage>(); }

void resetProcessState() {}

}  // namespace game::combat
