#include "game/bots/base/register.h"

#include "game/bots/base/bots.h"

namespace game::bots {

void registerBaseTypes() {
  engine::registerClass<ChangeLifesEvent>();
  engine::registerClass<Bots>();
}

}  // namespace game::bots
