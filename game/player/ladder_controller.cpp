#include "game/player/ladder_controller.h"

#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "engine/physics/physics_scene.h"

namespace game {

namespace {
// Leaving any ladder ends climbing, even inside a second one: the volumes
// of one ladder never overlap.
void setClimbing(engine::Collider& other, bool climbing) {
  if (!other.gameObject().compareTag("Player")) return;
  if (FPSController* player = Vostrel::_FPSController.get()) player->isClimbing = climbing;
}
}  // namespace

void LadderController::onTriggerEnter(engine::Collider& other) { setClimbing(other, true); }
void LadderController::onTriggerExit(engine::Collider& other) { setClimbing(other, false); }

}  // namespace game
