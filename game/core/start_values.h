#pragma once
// Statics that name their value at process start once, in their definition:
//
//   std::int32_t Vostrel::_Food = startValue(Vostrel::_Food, 100);
//
// restoreStartValues() puts every static defined this way, in every module,
// back to that value. The game never does; tests start each case from it.
// Only a definition names a start value: code in play assigns plainly
// (a second start value for the same static is refused with a log line).
#include <cstddef>
#include <functional>
#include <vector>

namespace game {

namespace detail {
/// Keeps `restore` as the way back for the static at `field`; false (and a
/// log line) when that static has a start value already.
bool recordStartValue(const void* field, std::function<void()> restore);
/// How many statics have a start value (tests).
std::size_t startValueCount();
}

/// Records `value` as the start value of `field` and returns it.
template <class T, class V = T>
T startValue(T& field, V value = V{}) {
  detail::recordStartValue(&field, [&field, value] { field = value; });
  return T(value);
}

/// Puts every recorded static back to its start value.
void restoreStartValues();

}  // namespace game
