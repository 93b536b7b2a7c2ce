#pragma once
// Rich-text tags: <color=#rrggbb>, <color=#rrggbbaa>, <color=name>, <b>,
// <size=N> and their closing tags. A tag that is malformed, unknown or closes
// nothing stays in the text as typed, so a stray '<' in a message still shows.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::text::internal {

struct SpanStyle {
  Color color;
  bool bold = false;
  int size = 0;  // pixels; 0 = the layout's base size
  bool operator==(const SpanStyle&) const = default;
};

/// The input decoded to code points, each with its byte offset and style.
struct RichText {
  std::vector<char32_t> chars;
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint32_t> styleOf;
  std::vector<SpanStyle> styles;
  void clear() {
    chars.clear();
    offsets.clear();
    styleOf.clear();
    styles.clear();
  }
};

/// Fills `out` from `utf8`. With `rich` off every character is text.
/// Carriage returns are dropped and tabs read as spaces.
void parseRichText(std::string_view utf8, bool rich, Color base, RichText& out);

/// "#rrggbb", "#rrggbbaa" or a colour name (red, white, grey, ...).
bool parseColor(std::string_view value, Color& out);

}  // namespace engine::text::internal
