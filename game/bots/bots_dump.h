#pragma once
// The "bots" section of the runner's state dump: one entry per bot in
// Vostrel::_BotsOnScene (the player is one of them), in list order.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

/// Each entry: class, name (the object's), label (its BotsName text or ""),
/// position [x, y, z], state (the AI state number), stateBot ("norm" or
/// "death"), lives, animation (the parameter on), target (the object it
/// chases or flees from, or null).
nlohmann::json botsDump(engine::World& world);

}  // namespace game
