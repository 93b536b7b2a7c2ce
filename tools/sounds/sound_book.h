#pragma once
// The game's sound book: one JSON file (assets/Sounds/sounds.json, format in
// docs/sounds.md) that describes every synthesised sound by its resource
// path. Reading it gives, per sound, the WAV bytes and, when asked for, the
// text of the template that plays it. Rendering is deterministic, so the
// files committed beside the book can be checked against it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::sounds {

struct BookEntry {
  std::string path;          ///< resource path, "Sounds/Standart/click"
  std::vector<std::uint8_t> wav;
  std::string templateText;  ///< the ".tpl.json" text; empty when the sound has none
  double seconds = 0;        ///< length of the clip
};

/// Every sound of the book in the order written. Bad data logs under `where`
/// (naming the sound) and gives none.
std::optional<std::vector<BookEntry>> readBook(const nlohmann::json& book, std::string_view where);

/// Renders the book and writes `<root>/<path>.wav` (and `.tpl.json`) for each
/// sound; with `check` writes nothing and reports files that differ. Returns
/// the number of files written (or found different), or none on bad data or
/// a failed write.
std::optional<int> writeBook(const std::string& bookFile, const std::string& root, bool check);

}  // namespace engine::sounds
