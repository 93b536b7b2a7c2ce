#include "game/levels/win_scenes.h"

#include "engine/physics/physics_scene.h"
#include "game/bots/zones.h"
#include "game/core/object_id.h"
#include "game/core/vostrel.h"
#include "game/levels/level_common.h"

namespace game {

void WinScene::onStart() {
  setPlayerHearing(false);
  playBlackWhite(world());
  showControls(false);
  // The HUD (vitals, coins, backpack) is a canvas of its own: the staged
  // ending runs to the scene "Win" with nothing of the play on top of it.
  if (engine::GameObject* hud = Vostrel::_Canvas.get()) hud->setActive(false);
}

void _ScNeWin0::onStart() {
  WinScene::onStart();
  for (std::int32_t id : {5, 6}) {
    engine::GameObject* board = ObjectId::GetObjectById(id);
    if (!board) continue;
    engine::Rigidbody* body = board->getComponent<engine::Rigidbody>();
    if (!body) body = board->addComponent<engine::Rigidbody>();
    body->setIsKinematic(false);
    body->wakeUp();
  }
}

void WinCamera::registerType(engine::ClassBuilder<WinCamera>& c) { c.method("_LoadWin", &WinCamera::_LoadWin); }

void WinCamera::_LoadWin() {
  if (loading_) return;
  loading_ = true;
  startRoutine(_LoadScene("Win"));
}

engine::Routine WinCamera::_LoadScene(std::string _name) { return loadSceneAfter(world(), std::move(_name), kLoadDelay); }

}  // namespace game
