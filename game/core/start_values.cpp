/*
 * Keeps one list of restore callbacks, filled as statics are initialized and run by
 * restoreStartValues in the order they were recorded.
 */
#include "game/core/start_values.h"

#include <utility>

#include "engine/core/log.h"

namespace game {

namespace {

struct Restorer {
  const void* field;
  std::function<void()> restore;
};

std::vector<Restorer>& restorers() {
  // Built on first call, so definitions in other source files can record values whatever order
  // they are initialized in.
  static std::vector<Restorer> list;
  return list;
}

}  // namespace

bool detail::recordStartValue(const void* field, std::function<void()> restore) {
  for (const Restorer& r : restorers())
    if (r.field == field) {
      engine::log::error("startValue", "a static named its start value twice; only its definition may");
      return false;
    }
  restorers().push_back({field, std::move(restore)});
  return true;
}

std::size_t detail::startValueCount() { return restorers().size(); }

void restoreStartValues() {
  for (const Restorer& r : restorers()) r.restore();
}

}  // namespace game
