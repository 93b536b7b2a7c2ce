#pragma once
// What the story table and the interface table share: their static slots,
// the language of the last fill, and the fill itself. Each table class
// derives from TextTable<itself> and names its size, file and log name.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/language.h"

namespace game {

// What the template below calls; the file reading lives in
// internal/text_table_fill.cpp.
namespace internal {

/// Makes `slots` `size` texts of "empty", then writes the English text of
/// every slot the file fills and, where the file has a column named
/// `language`, that column's text over it. A missing or malformed file is
/// logged and leaves every slot "empty".
void fillTextTable(std::vector<std::string>& slots, int size, std::string_view file, const std::string& language);

/// Slot `slot` of a table, or "empty" for a slot outside it (logged).
const std::string& textSlot(const std::vector<std::string>& slots, int slot, std::string_view table);

}  // namespace internal

template <class Table>
struct TextTable {
  static inline std::vector<std::string> _Translate;  ///< the slots; empty until filled
  static inline bool initialization = false;          ///< filled for the current language
  static inline std::string _Language;                ///< effective language of the last fill

  /// Slot `slot`; "empty" (and a log line) outside the table or before the fill.
  static const std::string& text(int slot) { return internal::textSlot(_Translate, slot, Table::kName); }

 protected:
  /// Every slot "empty", then the texts of the effective language.
  static void fill() {
    _Language = effectiveLanguage();
    internal::fillTextTable(_Translate, Table::kSlots, Table::kFile, _Language);
  }
  static void fillOnce() {
    if (initialization) return;
    fill();
    initialization = true;
  }
};

}  // namespace game
