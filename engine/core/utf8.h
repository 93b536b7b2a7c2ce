#pragma once
// UTF-8 at the edges: text that comes from outside (the save store, scripts,
// settings, text tables) is checked here before anything prints or dumps it,
// since a JSON dump of malformed text is refused by the JSON library.
// Malformed bytes read as U+FFFD, one per bad byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Decodes the code point starting at `offset`; advances `offset` past it.
/// A malformed sequence (overlong, surrogate, past U+10FFFF, cut short)
/// yields U+FFFD and advances by one byte.
char32_t decode(std::string_view s, std::size_t& offset);

/// Appends the UTF-8 form of `c` (U+FFFD for surrogates and values past U+10FFFF).
void append(std::string& out, char32_t c);

/// True when every byte belongs to a well-formed sequence.
bool isValid(std::string_view s);

/// `s` with every malformed byte replaced by U+FFFD (valid text unchanged).
std::string sanitized(std::string_view s);

}  // namespace engine::utf8
