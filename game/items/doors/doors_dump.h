#pragma once
// The state dump's "doors" section: every door (name, open, yaw) and every
// lock still in the scene (name, key, state), in creation order.
#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"

namespace game {

nlohmann::json doorsDump(engine::World& world);

}  // namespace game
