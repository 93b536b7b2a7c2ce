#pragma once
// Filling one text table from its file in the resource store.
#include <string>
#include <string_view>
#include <vector>

namespace game::internal {

/// Makes `slots` `size` texts of "empty", then writes the English text of
/// every slot the file fills and, where the file has a column named
/// `language`, that column's text over it. A missing or malformed file is
/// logged and leaves every slot "empty".
void fillTextTable(std::vector<std::string>& slots, int size, std::string_view file, const std::string& language);

/// Slot `slot` of a table, or "empty" for a slot outside it (logged).
const std::string& textSlot(const std::vector<std::string>& slots, int slot, std::string_view table);

}  // namespace game::internal
