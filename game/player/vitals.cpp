#include "game/player/vitals.h"

#include <algorithm>

#include "game/core/event_manager.h"
#include "game/core/vostrel.h"

namespace game {

namespace {
constexpr std::int64_t kFull = 100;

std::int32_t change(std::int32_t& value, std::int32_t points, const char* event) {
  // Counted wide, so no amount can wrap the value round.
  value = std::int32_t(std::clamp<std::int64_t>(std::int64_t(value) + points, 0, kFull));
  EventManager::TriggerEvent(event);
  return value;
}
}  // namespace

std::int32_t changeFood(std::int32_t points) { return change(Vostrel::_Food, points, "changeFood"); }
std::int32_t changeWater(std::int32_t points) { return change(Vostrel::_Water, points, "changeWater"); }

}  // namespace game
