#pragma once
// What the trader sells: a class-wide list of offers, each open from a
// player level on. The start-up step of every scene attaches a SetupTrader
// to its object and builds the list afresh.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/vostrel.h"

namespace game {

/// One group of offers, open from a player level on.
struct SetupTraderConfig {
  std::int32_t Level = 0;              ///< the lowest Vostrel._LevelPlayer that sees these goods
  std::vector<std::string> Items;      ///< item names the trader sells
  std::vector<std::string> RandomItems;  ///< declared for goods picked at random; unused
};

class SetupTrader : public engine::Behaviour, public ISceneService {
  HL_COMPONENT(SetupTrader, engine::Behaviour)
 public:
  static std::vector<SetupTraderConfig> _Config;  ///< the trader's goods, in offer order

  /// Builds the goods: apples from level 0. Every name is checked against
  /// its template once here, so the window never prices a bad entry.
  void _Initialization() override;

  /// `raw` with every name dropped that the trader cannot price: no
  /// template (logged once per name), a price below zero or a pick-up
  /// count below 1 (logged).
  static std::vector<SetupTraderConfig> checked(const std::vector<SetupTraderConfig>& raw);

  static void registerType(engine::ClassBuilder<SetupTrader>& c);
};

/// The price of one unit of an item whose pick-up of `count` units costs
/// `price`: price ÷ count, truncated toward zero. None when the item has no
/// unit price (count below 1, or price below zero).
std::optional<std::int32_t> unitPrice(std::int32_t price, std::int32_t count);
/// What the trader pays for one unit: price ÷ count ÷ 100 × `percent`,
/// in that order, truncated toward zero; none as for unitPrice.
std::optional<std::int32_t> traderPays(std::int32_t price, std::int32_t count, std::int32_t percent);

}  // namespace game
