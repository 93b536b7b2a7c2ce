#pragma once
// Enum fields in templates are written by name ("Directional", "upperLeft"):
// specialise EnumNames<E> with a `names` table and the codec follows. Names
// compare without regard to ASCII case, so "MiddleCenter" and "middleCenter"
// are one value; a dump writes the table's spelling.
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/registry.h"

namespace engine {

/// Specialise with `static constexpr std::pair<E, const char*> names[] = {...}`
/// (or a std::array of such pairs).
template <class E>
struct EnumNames {};

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

namespace detail {
bool equalsIgnoringCase(std::string_view a, std::string_view b);
}

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && HasEnumNames<E>::value>> {
  static const char* kind() { return "text"; }
  static bool read(const Json& j, E& v, RefContext&) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    for (const auto& [value, name] : EnumNames<E>::names)
      if (detail::equalsIgnoringCase(s, name)) {
        v = value;
        return true;
      }
    return false;
  }
  static Json write(const E& v) {
    for (const auto& [value, name] : EnumNames<E>::names)
      if (value == v) return name;
    return nullptr;
  }
  static void copy(const E& a, E& b, RefContext&) { b = a; }
};

}  // namespace engine
