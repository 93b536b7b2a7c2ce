#include "engine/core/json_read.h"

namespace engine::json {

int nestingDepth(std::string_view text, int stopAt) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest && (deepest = depth) >= stopAt) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> parse(std::string_view text, std::string& error, int maxNesting) {
  if (nestingDepth(text, maxNesting + 1) > maxNesting) {
    error = "nested deeper than " + std::to_string(maxNesting) + " levels";
    return std::nullopt;
  }
  // Load time, not the frame loop: the parser's exception carries the place.
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
    std::string what = e.what();
    const std::size_t at = what.find("at line ");
    error = at == std::string::npos ? what : what.substr(at + 3);
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number past any double ("1e400") is an out_of_range error, not a
    // parse error (found by the clip fuzzer).
    std::string what = e.what();
    const std::size_t at = what.find("] ");
    error = at == std::string::npos ? what : what.substr(at + 2);
    return std::nullopt;
  }
}

}  // namespace engine::json
