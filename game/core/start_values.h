#pragma once
// Statics that name their value at process start once, in their definition:
//
//   std::int32_t Vostrel::_Food = startValue(Vostrel::_Food, 100);
//
// restoreStartValues() puts every static defined this way, in every module,
// back to that value. The game never does; tests start each case from it.
#include <functional>
#include <vector>

namespace game {

namespace detail {
std::vector<std::function<void()>>& startValueRestorers();
}

/// Records `value` as the start value of `field` and returns it.
template <class T, class V = T>
T startValue(T& field, V value = V{}) {
  detail::startValueRestorers().push_back([&field, value] { field = value; });
  return T(value);
}

/// Puts every recorded static back to its start value.
void restoreStartValues();

}  // namespace game
