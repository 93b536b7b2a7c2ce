#pragma once
// The "state" section of the runner's dump: every static field of Vostrel
// under its exact name (lists as arrays of records), the MySkin paths, the
// languages of both text tables and their slots as "story" and "ui".
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

nlohmann::json buildStateDump(engine::World& world);

}  // namespace game
