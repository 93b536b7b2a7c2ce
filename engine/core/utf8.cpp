/*
 * Reads and writes UTF-8 one code point at a time. decode() moves the caller's offset by the
 * sequence length, or by one byte when the input is malformed, so loops over it get to the end.
 * isValid() runs such a loop as a test, and sanitized() feeds decode() into append() when that
 * test fails.
 */
#include "engine/core/utf8.h"

namespace engine::utf8 {
namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

// The offset must be below s.size(), since the first byte is read unchecked.
char32_t decode(std::string_view s, std::size_t& offset) {
  const auto b0 = static_cast<unsigned char>(s[offset]);
  if (b0 < 0x80) {
    ++offset;
    return b0;
  }
  int length = 0;
  char32_t c = 0;
  // Smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, c = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, c = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, c = b0 & 0x07, minimum = 0x10000;
  } else {
    ++offset;
    return kReplacement;
  }
  if (offset + length > s.size()) {
    ++offset;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[offset + i]);
    if (!isContinuation(b)) {
      // Stepping over the lead byte alone keeps what follows: C3 41 gives U+FFFD, then A.
      ++offset;
      return kReplacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are malformed, not alternative spellings.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++offset;
    return kReplacement;
  }
  offset += length;
  return c;
}

void append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool isValid(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t at = i;
    // A real U+FFFD in the text decodes to the same value, so its three bytes tell it from an
    // error.
    if (decode(s, i) == kReplacement && s.compare(at, 3, "\xEF\xBF\xBD") != 0) return false;
  }
  return true;
}

std::string sanitized(std::string_view s) {
  if (isValid(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  for (std::size_t i = 0; i < s.size();) append(out, decode(s, i));
  return out;
}

}  // namespace engine::utf8
