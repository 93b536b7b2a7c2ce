#include "game/bots/base/register.h"

#include "game/bots/base/bot_shoot_data.h"
#include "game/bots/base/bots.h"

namespace game::bots {

void registerBaseTypes() {
  engine::registerClass<ChangeLifesEvent>();
  engine::registerClass<Bots>();
  engine::registerClass<BotShootData>();
}

}  // namespace game::bots
