/*
 * Keeps its object near the player by copying the player's position about once a second, and keeps
 * a single registered instance.
 */
#include "game/player/bot_helper.h"

#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

engine::Ref<BotHelper> BotHelper::instance;

void BotHelper::registerType(engine::ClassBuilder<BotHelper>& c) { c.field("_time", &BotHelper::_time); }

void BotHelper::onStart() {
  if (instance && instance != this) {
    gameObject().setActive(false);
    gameObject().destroy();
    return;
  }
  instance = engine::Ref<BotHelper>(this);
}

void BotHelper::onUpdate() {
  const float now = float(world().time().time);
  if (now - _time < 1.f) return;
  _time = now;
  FPSController* player = Vostrel::_FPSController.get();
  if (player) transform().setPosition(player->transform().position());
}

// Leaves _time alone, so with a player present the next copy, at most about a second later,
// replaces this position.
void BotHelper::_TeleporteT(engine::Vec3 PosTeleport) { transform().setPosition(PosTeleport); }

}  // namespace game
