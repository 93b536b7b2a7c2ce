#include "game/bots/bot_helper.h"

#include "game/bots/base/bots.h"

#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

engine::Ref<BotHelper> BotHelper::instance = startValue(BotHelper::instance);

void BotHelper::registerType(engine::ClassBuilder<BotHelper>& c) {
  c.field("navigationAgent", &BotHelper::navigationAgent)
      .field("_time", &BotHelper::_time)
      .implements<IPlayerGuide>();
}

void BotHelper::onStart() {
  if (instance && instance != this) {
    gameObject().setActive(false);
    gameObject().destroy();
    return;
  }
  instance = engine::Ref<BotHelper>(this);
  navigationAgent = engine::Ref<engine::NavAgent>(getComponent<engine::NavAgent>());
}

void BotHelper::onUpdate() {
  const float now = float(world().time().time);
  if (now - _time < 1.f) return;
  _time = now;
  FPSController* player = Vostrel::_FPSController.get();
  if (!player || !navigationAgent) return;
  // A teleport stops the agent; the next walk toward the player resumes it,
  // or the guide would stand at its first teleport for good.
  navigationAgent->resume();
  navigationAgent->setDestination(player->transform().position());
}

void BotHelper::_TeleporteT(engine::Vec3 PosTeleport) { teleportAgent(navigationAgent.get(), transform(), PosTeleport); }

}  // namespace game
