/*
 * Takes objects out of the scene and finds the player's position through a cached reference.
 */
#include "game/core/scene_helpers.h"

namespace game {

void removeObject(engine::GameObject& object) {
  object.setActive(false);
  object.destroy();
}

std::optional<engine::Vec3> PlayerControllerRef::position(const engine::World& world) {
  if (!controller_) {
    const engine::ClassInfo* info = engine::registry().find("FPSController");
    if (!info) return std::nullopt;
    // A miss is not remembered, so without a player each call searches again.
    controller_ = world.findFirst(info->type);
    if (!controller_) return std::nullopt;
  }
  return controller_->transform().position();
}

}  // namespace game
