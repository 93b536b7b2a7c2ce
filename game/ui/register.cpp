#include "game/ui/register.h"

namespace game::ui {

void registerTypes() {}

void resetProcessState() {}

}  // namespace game::ui
