/*
 * Builds a JSON object with one array for doors and one for locks, read from the live components
 * at the moment of the call.
 */
#include "game/items/doors/doors_dump.h"

#include <cmath>

#include "game/items/doors/door.h"
#include "game/items/doors/lock_by_key.h"

namespace game {

nlohmann::json doorsDump(engine::World& world) {
  nlohmann::json doors = nlohmann::json::array(), locks = nlohmann::json::array();
  // Yaw is rounded to a tenth of a degree: 12.34 becomes 12.3.
  for (Door* d : world.findObjectsOfType<Door>())
    doors.push_back({{"name", d->gameObject().name()}, {"open", d->Open}, {"yaw", std::round(d->yaw() * 10.f) / 10.f}});
  for (LockByKey* l : world.findObjectsOfType<LockByKey>())
    locks.push_back({{"name", l->gameObject().name()}, {"key", l->_name}, {"state", l->_State}});
  return {{"doors", doors}, {"locks", locks}};
}

}  // namespace game
