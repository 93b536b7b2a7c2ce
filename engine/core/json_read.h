#pragma once
// Reading JSON that comes from files: parse errors name the line and column,
// nesting is bounded (the library's copy, compare and dump recurse), and
// numbers are checked against the kind of field they fill before converting.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine::json {

/// Deeper documents are refused; real data stays below a dozen levels.
inline constexpr int kMaxNesting = 200;

/// Parses a whole document. None on failure, with `error` saying where
/// ("line 3, column 7: ...") or that the nesting is too deep.
std::optional<nlohmann::json> parse(std::string_view text, std::string& error, int maxNesting = kMaxNesting);

/// The deepest array/object nesting of `text` (strings skipped), counting up
/// to `stopAt` at most.
int nestingDepth(std::string_view text, int stopAt);

/// A JSON number that fits T (finite and in range for floats; in range for
/// integers, fractions cut towards zero), converted; false otherwise.
template <class T>
bool toNumber(const nlohmann::json& j, T& out) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (!j.is_number()) return false;
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      if (v > std::uint64_t(std::numeric_limits<T>::max())) return false;
      out = T(v);
      return true;
    }
    if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0 || std::uint64_t(v) > std::uint64_t(std::numeric_limits<T>::max())) return false;
      } else {
        if (v < std::int64_t(std::numeric_limits<T>::min()) || v > std::int64_t(std::numeric_limits<T>::max()))
          return false;
      }
      out = T(v);
      return true;
    }
    const double d = std::trunc(j.get<double>());
    // The bounds are exact powers of two for every integer type, so the
    // comparison itself cannot round a value into range.
    if (!std::isfinite(d) || d < double(std::numeric_limits<T>::min()) ||
        d >= double(std::numeric_limits<T>::max()) + 1.0)
      return false;
    out = T(d);
    return true;
  } else {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<T>::max())) return false;
    out = T(d);
    return true;
  }
}

/// The same, with `fallback` when the value does not fit.
template <class T>
T numberOr(const nlohmann::json& j, T fallback) {
  T v{};
  return toNumber(j, v) ? v : fallback;
}

}  // namespace engine::json
