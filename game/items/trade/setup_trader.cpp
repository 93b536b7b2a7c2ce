/*
 * Prices single units of an item and builds the list of goods the trader offers. The start-up
 * override replaces the shared list with a checked copy, from which names without a readable
 * template or a unit price are left out. unitPrice serves both that check and the offers in the
 * trader's window, while traderPays refuses the same inputs when working out what the player gets.
 */
#include "game/items/trade/setup_trader.h"

#include "engine/core/log.h"
#include "game/core/start_values.h"
#include "game/items/objects.h"

namespace game {

std::vector<SetupTraderConfig> SetupTrader::_Config = startValue(SetupTrader::_Config);

std::optional<std::int32_t> unitPrice(std::int32_t price, std::int32_t count) {
  if (count < 1 || price < 0) return std::nullopt;
  // The guard above keeps a zero count out of the division. A price of 10 for 4 units is 2.5, cut
  // to 2.
  return std::int32_t(double(price) / double(count));
}

std::optional<std::int32_t> traderPays(std::int32_t price, std::int32_t count, std::int32_t percent) {
  if (count < 1 || price < 0) return std::nullopt;
  // In this order and in double precision: 100 ÷ 3 ÷ 100 × 90 is 30, where
  // single precision would land just under it.
  return std::int32_t(double(price) / double(count) / 100.0 * double(percent));
}

std::vector<SetupTraderConfig> SetupTrader::checked(const std::vector<SetupTraderConfig>& raw) {
  std::vector<SetupTraderConfig> out;
  for (const SetupTraderConfig& entry : raw) {
    // A group is kept even when all its names are dropped, so the result has as many groups as the
    // input.
    SetupTraderConfig kept{entry.Level, {}, entry.RandomItems};
    for (const std::string& name : entry.Items) {
      std::optional<ItemRead> read = readItem(name);  // a missing template is told once by the reader
      if (!read) continue;
      const bool priced = bool(unitPrice(read->item->price, read->item->_Count));
      if (!priced)
        engine::log::warn("SetupTrader", "\"" + name + "\" is not offered: price " + std::to_string(read->item->price) +
                                             " for " + std::to_string(read->item->_Count) + " units has no unit price");
      // Comes after the warning, which still reads the item's price and count.
      releaseItem(*read);
      if (priced) kept.Items.push_back(name);
    }
    out.push_back(std::move(kept));
  }
  return out;
}

void SetupTrader::_Initialization() { _Config = checked({SetupTraderConfig{0, {"apple"}, {}}}); }

void SetupTrader::registerType(engine::ClassBuilder<SetupTrader>& c) {
  c.implements<ISceneService>();
}

}  // namespace game
