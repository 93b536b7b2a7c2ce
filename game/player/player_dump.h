#pragma once
// The "player" section of the runner's state dump.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

/// position [x, y, z], yaw and pitch (degrees as the controller counts them:
/// yaw 90 faces +X, positive pitch looks up), grounded, climbing, health
/// (Vostrel._LifesFull), lives (Vostrel._Lifes), state (Vostrel._StatePlayer);
/// null when the scene has no player.
nlohmann::json playerDump(engine::World& world);

}  // namespace game
