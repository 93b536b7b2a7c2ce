#pragma once
// UTF-8 text helpers. The game stores text as UTF-8 but counts characters in
// UTF-16 units (name cuts, typewriter effects, voice blips), so these helpers
// convert and count without ever splitting a character. Malformed bytes read
// as U+FFFD, one per bad byte, so counts never depend on what follows them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/utf8.h"

namespace engine::text {

/// Decodes the code point starting at `offset`; advances `offset` past it.
/// A malformed sequence yields U+FFFD and advances by one byte.
inline char32_t decodeUtf8(std::string_view s, std::size_t& offset) { return utf8::decode(s, offset); }

/// Appends the UTF-8 form of `c` (U+FFFD for surrogates and values past U+10FFFF).
inline void appendUtf8(std::string& out, char32_t c) { utf8::append(out, c); }

/// Number of code points.
std::size_t codePointCount(std::string_view utf8);

/// Number of UTF-16 units (code points past U+FFFF count two).
std::size_t utf16Length(std::string_view utf8);

std::u16string utf8ToUtf16(std::string_view utf8);
/// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

/// The part of `utf8` covering UTF-16 units [start, start + count). A cut that
/// would fall inside a surrogate pair keeps the whole character out, so the
/// result is always valid text.
std::string utf16Substring(std::string_view utf8, std::size_t start,
                           std::size_t count = std::u16string::npos);

}  // namespace engine::text
