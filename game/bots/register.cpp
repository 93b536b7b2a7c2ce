#include "game/bots/register.h"

#include "game/bots/base/register.h"
#include "game/bots/bot_helper.h"

namespace game::bots {

void registerTypes() {
  registerBaseTypes();
  engine::registerClass<BotHelper>();
}

void resetProcessState() {}

}  // namespace game::bots
