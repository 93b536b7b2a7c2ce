// The catalogue as data: every row of the table in docs/items.md has its
// template with the class, name, icon and values the row says, a model that
// builds, and firearms a weapon record; no template is missing from the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/render/model.h"
#include "game/core/held_items.h"
#include "items_fixture.h"

namespace {

struct Row {
  std::string name, kind;
  int count = 0, price = 0;
  bool triggerOn = false, backPackUse = false, trade = false;
};

std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream ss(line);
  std::string cell;
  std::getline(ss, cell, '|');  // before the first bar
  while (std::getline(ss, cell, '|')) {
    const auto a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
    cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
  }
  return cells;
}

std::vector<Row> documentedRows() {
  std::ifstream in(HL_SOURCE_DIR "/docs/items.md");
  std::vector<Row> rows;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "<!-- catalogue -->") inTable = true;
    else if (line == "<!-- /catalogue -->") inTable = false;
    else if (inTable && line.rfind("| ", 0) == 0 && line.find("---") == std::string::npos && line.rfind("| item ", 0) != 0) {
      const auto c = cellsOf(line);
      if (c.size() < 8) continue;
      rows.push_back({c[0], c[1], std::stoi(c[2]), std::stoi(c[3]), c[5] == "yes", c[6] == "yes", c[7] == "yes"});
    }
  }
  return rows;
}

using test::Items;

TEST_F(Items, EveryItemOfTheTableHasItsTemplateClassModelAndValues) {
  const std::vector<Row> rows = documentedRows();
  ASSERT_EQ(rows.size(), 65u) << "64 item names and cash_doll";
  std::set<std::string> names;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    names.insert(r.name);
    game::Objects* item = spawn(r.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type()->name, r.name == "cash_doll" ? std::string("Objects") : r.name);
    EXPECT_EQ(item->_Name, r.name);
    EXPECT_EQ(item->_Ico, "Icons/Objects/" + r.name);
    EXPECT_EQ(item->_Count, r.count);
    EXPECT_EQ(item->price, r.price);
    EXPECT_EQ(item->triggerOn, r.triggerOn);
    EXPECT_EQ(item->backPackUse, r.backPackUse);
    EXPECT_EQ(item->_Trade, r.trade);
    EXPECT_NE(world.resources().load<engine::ModelAsset>("Objects/" + r.name), nullptr);
    auto* weapon = item->gameObject().getComponent<game::Weapons>();
    EXPECT_EQ(weapon != nullptr, r.kind == "firearm" || r.kind == "sniper");
    if (weapon) {
      EXPECT_TRUE(std::set<std::string>({"pistols", "assaults", "shotguns", "smgs", "snipers"}).count(weapon->_typeAmmo));
      EXPECT_TRUE(weapon->_PointFire);
      EXPECT_GT(weapon->_magazinCount, 0);
    }
    // Whatever the trader prices has a pick-up count to divide by.
    if (r.price > 0) {
      EXPECT_GE(r.count, 1);
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(HL_SOURCE_DIR "/assets/Objects")) {
    const std::string file = entry.path().filename().string();
    const std::string ext = ".tpl.json";
    if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
    const std::string name = file.substr(0, file.size() - ext.size());
    // The crate and the broken glass of a window are objects, not items.
    if (name != "box" && name != "WindowsBreak") {
      EXPECT_TRUE(names.count(name)) << name << " has a template but no row";
    }
  }
}

}  // namespace
