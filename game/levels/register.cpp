#include "game/levels/register.h"

namespace game::levels {

void registerTypes() {}

void resetProcessState() {}

}  // namespace game::levels
