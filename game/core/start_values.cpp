#include "game/core/start_values.h"

namespace game {

std::vector<std::function<void()>>& detail::startValueRestorers() {
  static std::vector<std::function<void()>> restorers;
  return restorers;
}

void restoreStartValues() {
  for (const auto& restore : detail::startValueRestorers()) restore();
}

}  // namespace game
