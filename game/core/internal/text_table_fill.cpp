/*
 * Turns one text table file into a flat vector of texts indexed by slot number, and reads slots
 * back by number. The fill passes through reading, parsing and the choice of a column, and a
 * failure in one of them logs a line and returns early with the vector already at full size. Rows
 * are then copied in file order, all from the same column.
 */
#include "game/core/text_table.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/localisation/text_table_file.h"

namespace game::internal {
namespace {
const std::string kEmpty = "empty";
}

void fillTextTable(std::vector<std::string>& slots, int size, std::string_view file, const std::string& language) {
  slots.assign(size_t(size), kEmpty);
  const std::optional<std::string> bytes = engine::resources().readFile(file);
  if (!bytes) {
    engine::log::error(file, "text table missing; every slot reads \"empty\"");
    return;
  }
  std::string error;
  const std::optional<TextTableFile> table = TextTableFile::parse(*bytes, error);
  if (!table) {
    engine::log::error(file, error + "; every slot reads \"empty\"");
    return;
  }
  const std::optional<size_t> english = table->column("English");
  if (!english) {
    engine::log::error(file, "no English column; every slot reads \"empty\"");
    return;
  }
  // A language without a column is not logged: the whole table then falls back to English.
  const std::optional<size_t> chosen = table->column(language);
  for (const TextTableFile::Row& row : table->rows()) {
    if (row.slot < 0 || row.slot >= size) {
      engine::log::warn(file, "slot " + std::to_string(row.slot) + " lies outside the table; skipped");
      continue;
    }
    slots[size_t(row.slot)] = row.texts[chosen ? *chosen : *english];
  }
}

// The result refers into `slots` or to the file-level constant, so a text from the table is valid
// only until the vector is refilled.
const std::string& textSlot(const std::vector<std::string>& slots, int slot, std::string_view table) {
  if (slot >= 0 && size_t(slot) < slots.size()) return slots[size_t(slot)];
  engine::log::warn(table, "read of slot " + std::to_string(slot) + " outside the table");
  return kEmpty;
}

}  // namespace game::internal
