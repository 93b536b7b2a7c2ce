/*
 * Counts, converts and cuts UTF-8 text by walking it one code point at a time. decodeUtf8 moves
 * the index itself, so the loops over UTF-8 do not advance it again.
 */
#include "engine/text/utf.h"

namespace engine::text {
namespace {

std::size_t utf16Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

}  // namespace

std::size_t codePointCount(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) decodeUtf8(utf8, i);
  return n;
}

std::size_t utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) n += utf16Units(decodeUtf8(utf8, i));
  return n;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = decodeUtf8(utf8, i);
    if (c > 0xFFFF) {
      // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    // The bound on i + 1 keeps a high surrogate at the very end from reading past the text.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    appendUtf8(out, c);  // a lone surrogate becomes U+FFFD here
  }
  return out;
}

std::string utf16Substring(std::string_view utf8, std::size_t start, std::size_t count) {
  // Adding the default count to a start above zero would wrap round, so the end is held at npos.
  const std::size_t end = count > std::u16string::npos - start ? std::u16string::npos : start + count;
  std::size_t unit = 0;
  std::size_t from = utf8.size();
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t at = i;
    const std::size_t units = utf16Units(decodeUtf8(utf8, i));
    // While `from` equals the text size the start is not found yet. A start inside a pair moves on
    // to the next character.
    if (unit >= start && from == utf8.size()) from = at;
    // With "a😀b", start 0 and count 2, the emoji would end at unit 3, so only "a" is returned.
    if (unit + units > end) return from <= at ? std::string(utf8.substr(from, at - from)) : std::string();
    unit += units;
  }
  return from < utf8.size() ? std::string(utf8.substr(from)) : std::string();
}

}  // namespace engine::text
