#pragma once
// The trader's window ("Engine/Trader/Trader"), opened by walking into an
// EnterTrader volume. Left: the player's tradeable backpack items at what the
// trader pays; right: the trader's goods at list price, never running out.
// One press of Buy or Sell moves one unit and its coins at once; the window
// saves when it closes. It keeps the window rules of the backpack.
#include <cstdint>
#include <string>

#include "engine/ui/ui.h"
#include "game/player/window_rules.h"

namespace game {

class TraderItem;
class TradeItemTrader;

class Trader : public engine::Behaviour {
  HL_COMPONENT(Trader, engine::Behaviour)
 public:
  static engine::Ref<Trader> instance;  ///< the open trader window, or none

  // --- designer-set ---------------------------------------------------------
  engine::Ref<engine::GameObject> _PlayerTransform;  ///< holds the player's cells
  engine::Ref<engine::GameObject> _TraderTransform;  ///< holds the trader's cells
  engine::Ref<engine::Text> _TextPlayerSelect;
  engine::Ref<engine::Text> _TextTraderSelect;
  engine::Ref<engine::Image> _ImagePlayer;
  engine::Ref<engine::Image> _ImageTrader;
  std::int32_t _PriceModificator = 0;  ///< percent of the unit price the trader pays; 0 means 90
  // Labels written from the interface table when the window opens.
  engine::Ref<engine::Text> _TitleText, _BuyText, _SellText;
  engine::Ref<engine::Text> _MoneyText;  ///< the player's coins, kept up to date

  // --- run time ---------------------------------------------------------------
  engine::Ref<TraderItem> _TraderItemSelect;
  engine::Ref<TradeItemTrader> _TradeItemTraderSelect;
  engine::Ref<engine::GameObject> _message;  ///< the "Select item" notice on screen

  void _Buy();
  void _Sell();
  void _Close();
  /// Rebuilds the player's side from the backpack.
  void _UpdatePlayersItems();

  void selectPlayerItem(TraderItem& cell);
  void selectOffer(TradeItemTrader& cell);

  static void registerType(engine::ClassBuilder<Trader>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void buildOffers();
  void describePlayerItem(const TraderItem& cell);
  void clearPlayerSelection();
  void tellSelectItem();
  bool closing_ = false;
  float stickRepeat_ = 0;
};

/// One of the player's tradeable items ("Engine/Trader/TraderItem").
class TraderItem : public engine::Behaviour {
  HL_COMPONENT(TraderItem, engine::Behaviour)
 public:
  engine::Ref<engine::Image> _Image;
  engine::Ref<engine::Text> _Text;       ///< what the trader pays for one unit
  engine::Ref<engine::Text> _TextCount;  ///< units the player has
  std::int32_t _Price = 0;
  engine::Ref<Trader> _Trader;
  std::string _Name;
  std::string _Desc;
  std::int32_t _Count = 0;

  void _Click();
  static void registerType(engine::ClassBuilder<TraderItem>& c);
};

/// One of the trader's goods ("Engine/Trader/TradeItemTrader").
class TradeItemTrader : public engine::Behaviour {
  HL_COMPONENT(TradeItemTrader, engine::Behaviour)
 public:
  engine::Ref<engine::Image> _Image;
  engine::Ref<engine::Text> _Text;  ///< the price of one unit
  std::int32_t _Price = 0;
  std::string _Name;
  engine::Ref<Trader> _Trader;
  std::string _Desc;

  void _Click();
  static void registerType(engine::ClassBuilder<TradeItemTrader>& c);
};

/// The trigger volume in front of a trader: the player walking in opens the
/// window (one at a time per entrance) and stops.
class EnterTrader : public engine::Behaviour {
  HL_COMPONENT(EnterTrader, engine::Behaviour)
 public:
  static constexpr const char* kWindowTemplate = "Engine/Trader/Trader";
  engine::Ref<engine::GameObject> _Trader;  ///< the window this entrance opened, or none

  static void registerType(engine::ClassBuilder<EnterTrader>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
