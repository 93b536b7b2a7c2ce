/*
 * Turns UTF-8 text with optional bold, color and size tags into code points, each with its byte
 * offset and the index of its style. parseRichText tries readTag at every '<' and keeps nested
 * state per tag kind; a tag that is malformed, unknown or closes nothing stays in the text as
 * written. The three per-character arrays grow together, so one index serves them all.
 */
#include "engine/text/internal/rich_text.h"

#include <cctype>

#include "engine/text/utf.h"

namespace engine::text::internal {
namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// The colour names designers write in rich text.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},  {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},  {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080},    {"red", 0xff0000},   {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},     {"yellow", 0xffff00},
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The second argument must already be lower case, as only the first is folded.
bool equalsLower(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != lower[i]) return false;
  return true;
}

// Accepts plain decimals and rounds to the nearest pixel: "12.5" gives 13, while "0.4" rounds to 0
// and is refused. A sign, a unit or a second point fails too.
bool parseSize(std::string_view v, int& out) {
  if (v.empty()) return false;
  double value = 0;
  double scale = 0;  // 0 while in the integer part
  for (char c : v) {
    if (c == '.' && scale == 0) {
      scale = 0.1;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale *= 0.1;
      }
      // Testing after each digit keeps a long number from growing past what the cast to int can
      // hold.
      if (value > 4096) return false;
    } else {
      return false;
    }
  }
  out = static_cast<int>(value + 0.5);
  return out > 0;
}

std::string_view unquote(std::string_view v) {
  // The length test stops a lone quote from counting as both the opening and the closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

enum class TagKind { Bold, Color, Size };

struct Tag {
  TagKind kind;
  bool closing = false;
  Color color;
  int size = 0;
};

// Reads the tag whose '<' is at s[0]; returns its length, or 0 if it is not one.
std::size_t readTag(std::string_view s, Tag& tag) {
  const std::size_t close = s.find('>');
  // The closing bracket must lie within 64 characters of the '<', so a stray '<' in prose does not
  // swallow a long stretch of text.
  if (close == std::string_view::npos || close > 64) return 0;
  std::string_view body = s.substr(1, close - 1);
  tag.closing = !body.empty() && body[0] == '/';
  if (tag.closing) body.remove_prefix(1);
  const std::size_t eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : unquote(body.substr(eq + 1));
  const bool hasValue = eq != std::string_view::npos;
  if (equalsLower(name, "b")) {
    tag.kind = TagKind::Bold;
    if (hasValue) return 0;
  } else if (equalsLower(name, "color")) {
    tag.kind = TagKind::Color;
    // A closing tag must have no value and an opening one must have a valid value, so
    // "</color=red>" and "<color>" are both treated as text. The size tag follows the same rule.
    if (tag.closing ? hasValue : !parseColor(value, tag.color)) return 0;
  } else if (equalsLower(name, "size")) {
    tag.kind = TagKind::Size;
    if (tag.closing ? hasValue : !parseSize(value, tag.size)) return 0;
  } else {
    return 0;
  }
  return close + 1;
}

}  // namespace

bool parseColor(std::string_view value, Color& out) {
  if (!value.empty() && value[0] == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1 and keeps that value when just six digits are given. "#ff8000" gives 1,
    // 128/255 or about 0.5, and 0. The length check above makes the digit count even, so hex[i +
    // 1] is in range.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  for (const auto& named : kNames) {
    if (equalsLower(value, named.name)) {
      out = Color{static_cast<float>((named.rgb >> 16) & 0xff) / 255.0f,
                  static_cast<float>((named.rgb >> 8) & 0xff) / 255.0f,
                  static_cast<float>(named.rgb & 0xff) / 255.0f, 1.0f};
      return true;
    }
  }
  return false;
}

void parseRichText(std::string_view utf8, bool rich, Color base, RichText& out) {
  out.clear();
  out.chars.reserve(utf8.size());
  out.offsets.reserve(utf8.size());
  out.styleOf.reserve(utf8.size());
  // Each kind has its own stack or depth, so tags of different kinds may overlap: in
  // "<b><color=red></b>" the bold ends and the red goes on.
  std::vector<Color> colors;
  std::vector<int> sizes;
  int boldDepth = 0;
  // Style 0 is the base style, which makes styles.back() valid from the start. A size of 0 means
  // that no size tag is open.
  out.styles.push_back(SpanStyle{base, false, 0});

  auto current = [&] {
    return SpanStyle{colors.empty() ? base : colors.back(), boldDepth > 0, sizes.empty() ? 0 : sizes.back()};
  };

  std::size_t i = 0;
  while (i < utf8.size()) {
    if (rich && utf8[i] == '<') {
      Tag tag{};
      const std::size_t length = readTag(utf8.substr(i), tag);
      bool applied = length > 0;
      if (applied) {
        switch (tag.kind) {
          case TagKind::Bold:
            if (!tag.closing) ++boldDepth;
            else if (boldDepth > 0) --boldDepth;
            else applied = false;
            break;
          case TagKind::Color:
            if (!tag.closing) colors.push_back(tag.color);
            else if (!colors.empty()) colors.pop_back();
            else applied = false;
            break;
          case TagKind::Size:
            if (!tag.closing) sizes.push_back(tag.size);
            else if (!sizes.empty()) sizes.pop_back();
            else applied = false;
            break;
        }
      }
      if (applied) {
        const SpanStyle s = current();
        // A style is compared with the last one only, so "<b></b>" adds a bold entry that no
        // character uses and then a second copy of the base style.
        if (!(s == out.styles.back())) out.styles.push_back(s);
        i += length;
        continue;
      }
    }
    // The offset is taken before decodeUtf8 moves i past the character. For "a<b>c" the offsets
    // are 0 and 4, which lets a character be traced back to the source text despite removed tags.
    const std::size_t at = i;
    char32_t c = decodeUtf8(utf8, i);
    // Line ends are line feeds; a tab is a space (fonts rarely draw either).
    if (c == '\r') continue;
    if (c == '\t') c = ' ';
    out.chars.push_back(c);
    out.offsets.push_back(static_cast<std::uint32_t>(at));
    out.styleOf.push_back(static_cast<std::uint32_t>(out.styles.size() - 1));
  }
}

}  // namespace engine::text::internal
