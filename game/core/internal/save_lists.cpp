/*
 * Writes and reads the text lists of the save store. appendElement builds them, splitList cuts a
 * stored text back into fields, and an ElementReader converts the fields of one element, holding
 * any problem until ok() is asked. The pieces are views into the stored text and the reader keeps
 * a reference to its field vector, so both must outlive their use.
 */
#include "game/core/internal/save_lists.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace game::internal {
namespace {

std::string where(std::string_view key) { return "save " + std::string(key); }

}  // namespace

bool appendElement(std::string& list, std::string_view key, std::initializer_list<std::string_view> fields) {
  // Every field is checked before anything is appended, so a refused element leaves the list
  // untouched.
  for (std::string_view f : fields) {
    if (f.find_first_of(":;") != std::string_view::npos) {
      engine::log::warn(where(key), "element with the name \"" + std::string(f) +
                                        "\" not saved: a name must not contain ':' or ';'");
      return false;
    }
  }
  bool first = true;
  for (std::string_view f : fields) {
    if (!first) list += ':';
    list += f;
    first = false;
  }
  list += ';';
  return true;
}

std::string intField(std::int32_t value) { return std::to_string(value); }
std::string_view boolField(bool value) { return value ? "True" : "False"; }

std::vector<std::vector<std::string_view>> splitList(std::string_view list, std::string_view key) {
  std::vector<std::vector<std::string_view>> elements;
  if (list.find(';') == std::string_view::npos) {
    if (!list.empty()) engine::log::warn(where(key), "no ';' in \"" + std::string(list) + "\"; nothing loaded");
    return elements;
  }
  size_t start = 0;
  // "apple:3;axe:1;" gives "apple:3", "axe:1" and an empty piece after the last ';', which is
  // dropped silently. A last piece without its ';' still counts if it has two fields.
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view piece = list.substr(start, end - start);
    std::vector<std::string_view> fields;
    size_t f = 0;
    while (true) {
      const size_t colon = piece.find(':', f);
      // A trailing colon yields an empty last field: "axe:" becomes "axe" and "".
      fields.push_back(piece.substr(f, colon == std::string_view::npos ? std::string_view::npos : colon - f));
      if (colon == std::string_view::npos) break;
      f = colon + 1;
    }
    if (fields.size() >= 2) {
      elements.push_back(std::move(fields));
    } else if (!piece.empty()) {
      engine::log::warn(where(key), "element \"" + std::string(piece) + "\" has one field; skipped");
    }
    start = end + 1;
  }
  return elements;
}

ElementReader::ElementReader(const std::vector<std::string_view>& fields, size_t count, std::string_view key,
                             size_t index)
    : fields_(fields), key_(key), index_(index) {
  // Only too few fields count as damage; extra ones are ignored.
  if (fields.size() < count)
    fail(std::to_string(fields.size()) + " fields where " + std::to_string(count) + " are needed");
}

std::string ElementReader::text(size_t i) { return i < fields_.size() ? std::string(fields_[i]) : std::string(); }

std::int32_t ElementReader::integer(size_t i) {
  if (i >= fields_.size()) return 0;
  const std::string_view f = fields_[i];
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
  // from_chars stops at the first character it cannot use, so the end is checked too: "12x" parses
  // as 12 but is marked damaged. Callers must therefore ask ok() before using the value.
  if (ec != std::errc() || end != f.data() + f.size() || f.empty())
    fail("field " + std::to_string(i + 1) + " \"" + std::string(f) + "\" is not a whole number");
  return value;
}

bool ElementReader::boolean(size_t i) {
  if (i >= fields_.size()) return false;
  const std::string_view f = fields_[i];
  if (engine::detail::equalsIgnoringCase(f, "true")) return true;
  if (!engine::detail::equalsIgnoringCase(f, "false")) fail("field " + std::to_string(i + 1) + " \"" + std::string(f) + "\" is not True or False");
  return false;
}

void ElementReader::fail(std::string problem) {
  // The first problem is kept and later ones are discarded.
  if (problem_.empty()) problem_ = std::move(problem);
}

bool ElementReader::ok() {
  if (problem_.empty()) return true;
  if (!reported_) {
    reported_ = true;
    std::string element;
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (i) element += ':';
      element += fields_[i];
    }
    engine::log::warn(where(key_), "element " + std::to_string(index_ + 1) + " \"" + element + "\" skipped: " + problem_);
  }
  return false;
}

}  // namespace game::internal
