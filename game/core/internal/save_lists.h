#pragma once
// The record format of the lists in the save store: each element is its
// fields joined by ":" and followed by ";" ("apple:3;axe:1;"), integers in
// decimal, booleans as "True"/"False".
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::internal {

/// Appends one element. A field holding ":" or ";" would break the list, so
/// the element is refused (logged under `key`) and false returned.
bool appendElement(std::string& list, std::string_view key, std::initializer_list<std::string_view> fields);

std::string intField(std::int32_t value);
std::string_view boolField(bool value);

/// The elements of a stored list, each split into its fields. A text with no
/// ";" yields nothing; pieces with fewer than two fields are dropped (the
/// empty piece after the final ";", and damaged pieces, which are logged).
std::vector<std::vector<std::string_view>> splitList(std::string_view list, std::string_view key);

/// Reads the fields of one element for a record that needs `count` of them.
/// Every failed conversion marks the element damaged; the loader then skips
/// it with a log line naming the key, the element and the field.
class ElementReader {
 public:
  ElementReader(const std::vector<std::string_view>& fields, size_t count, std::string_view key, size_t index);
  std::string text(size_t i);
  std::int32_t integer(size_t i);
  bool boolean(size_t i);
  /// False (and logged, once) when a field was missing or did not convert.
  bool ok();

 private:
  void fail(std::string problem);
  const std::vector<std::string_view>& fields_;
  std::string_view key_;
  size_t index_;
  std::string problem_;
  bool reported_ = false;
};

}  // namespace game::internal
