#include "game/combat/register.h"

namespace game::combat {

void registerTypes() {}

void resetProcessState() {}

}  // namespace game::combat
