// The text tables: the file reader, then the fill of a table's slots as the
// game does it, every text shown in a dump.
#include <nlohmann/json.hpp>

#include "game/core/text_table.h"
#include "game/localisation/text_table_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::world();
  std::string error;
  if (auto table = game::TextTableFile::parse(fuzz::text(data, size), error)) {
    nlohmann::json dump = nlohmann::json::array();
    for (const auto& row : table->rows())
      for (const auto& text : row.texts) dump.push_back(text);
    (void)dump.dump();
  }
  fuzz::writeFile(fuzz::scratch() / "assets" / "Texts" / "fuzz.tsv", fuzz::text(data, size));
  std::vector<std::string> slots;
  game::internal::fillTextTable(slots, 300, "Texts/fuzz.tsv", "Russian");
  (void)nlohmann::json(slots).dump();
  return 0;
}
