#pragma once
// Small scene operations the game repeats everywhere.
#include <optional>

#include "engine/scene/scene.h"

namespace game {

/// "Remove": deactivate the object at once and destroy it at the end of the frame.
void removeObject(engine::GameObject& object);

/// The player's controller, found by its registered class name (the player
/// subsystem sits above this one) and kept until it is destroyed.
class PlayerControllerRef {
 public:
  /// The controller's position, or none when the scene has no player.
  std::optional<engine::Vec3> position(const engine::World& world);

 private:
  engine::Ref<engine::Component> controller_;
};

}  // namespace game
