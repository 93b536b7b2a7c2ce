#pragma once
// The "held" and "range" sections of the runner's state dump.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

/// What the player holds: name (the tool's or firearm's item name, "" for
/// nothing), panel ("shoot", "melee", "binoculars" or ""), and for a firearm
/// its effective statistics (magazine, inMagazine, damage, interval,
/// reload, critical, ammo), reloading, zoomed; the texts of the damage
/// numbers floating now (numbers).
nlohmann::json heldDump(engine::World& world);
/// Each training dummy and barrel by object name: lives and the last hit.
nlohmann::json rangeDump(engine::World& world);

}  // namespace game
