#pragma once
// What the story table and the interface table share: their static slots,
// the language of the last fill, and the fill itself. Each table class
// derives from TextTable<itself> and names its size, file and log name.
#include <string>
#include <vector>

#include "game/core/internal/text_table_fill.h"
#include "game/core/language.h"

namespace game {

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
