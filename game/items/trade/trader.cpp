/*
 * Runs the trader's window, from the trigger volume that opens it to the save when it closes. On
 * start it builds cells for the offers open at the player's level and for the tradeable backpack
 * entries. A clicked cell hands itself to the window as the current selection, and _Buy and _Sell
 * act on that selection. Coins and units live in Vostrel while cells hold copies, so the player's
 * side is rebuilt after a purchase and when a sold stack runs out.
 */
#include "game/items/trade/trader.h"

#include "engine/physics/physics_scene.h"
#include "engine/platform/input.h"
#include "game/core/event_manager.h"
#include "game/core/load_save_class.h"
#include "game/core/prefab_s.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/items/backpack/back_pack.h"
#include "game/items/objects.h"
#include "game/items/trade/setup_trader.h"
#include "game/player/fps_controller.h"

namespace game {

engine::Ref<Trader> Trader::instance = startValue(Trader::instance);

namespace {

constexpr const char* kPlayerCell = "Engine/Trader/TraderItem";
constexpr const char* kOfferCell = "Engine/Trader/TradeItemTrader";
constexpr int kTextSelectItem = 94;
constexpr int kTextQuantity = 96;
constexpr int kTextTrader = 102;
constexpr int kTextBuy = 6;
constexpr int kTextSell = 101;

std::shared_ptr<const engine::Template> cellTemplate(engine::World& world, const char* path) {
  // Uses the world's own resources when the scene has no PrefabS.
  return PrefabS::instance ? PrefabS::instance->_Load(path) : world.resources().load<engine::Template>(path);
}

void setLabel(const engine::Ref<engine::Text>& t, int slot) {
  if (t) t->text = uiText(slot);
}

engine::Vec3 playerPosition(const engine::Transform& fallback) {
  // Coin sounds play at the player; the fallback serves scenes where no player is registered.
  if (FPSController* p = Vostrel::_FPSController.get()) return p->transform().position();
  return fallback.position();
}

void showIcon(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Image>& from) {
  if (engine::Image* i = image.get()) {
    // White undoes the black that clearPlayerSelection leaves on the player's picture.
    i->color = engine::Color{1, 1, 1, 1};
    i->setPicture(from ? from->picture : std::string());
  }
}

}  // namespace

// --- the window --------------------------------------------------------------

void Trader::registerType(engine::ClassBuilder<Trader>& c) {
  c.field("_PlayerTransform", &Trader::_PlayerTransform)
      .field("_TraderTransform", &Trader::_TraderTransform)
      .field("_TextPlayerSelect", &Trader::_TextPlayerSelect)
      .field("_TextTraderSelect", &Trader::_TextTraderSelect)
      .field("_ImagePlayer", &Trader::_ImagePlayer)
      .field("_ImageTrader", &Trader::_ImageTrader)
      .field("_PriceModificator", &Trader::_PriceModificator)
      .field("_TitleText", &Trader::_TitleText)
      .field("_BuyText", &Trader::_BuyText)
      .field("_SellText", &Trader::_SellText)
      .field("_MoneyText", &Trader::_MoneyText)
      .method("_Buy", &Trader::_Buy)
      .method("_Sell", &Trader::_Sell)
      .method("_Close", &Trader::_Close)
      .method("_UpdatePlayersItems", &Trader::_UpdatePlayersItems);
}

void Trader::onStart() {
  instance = engine::Ref<Trader>(this);
  joinOpenWindows(gameObject());
  if (_TextPlayerSelect) _TextPlayerSelect->text.clear();
  if (_TextTraderSelect) _TextTraderSelect->text.clear();
  setLabel(_TitleText, kTextTrader);
  setLabel(_BuyText, kTextBuy);
  setLabel(_SellText, kTextSell);
  // Must come before _UpdatePlayersItems, which prices the cells with this percentage; at 0 each
  // item would bring in nothing.
  if (_PriceModificator == 0) _PriceModificator = 90;
  _UpdatePlayersItems();
  // Built only here: buying does not use up an offer, so this side needs no rebuilding. A level
  // gained while the window is open does not add goods to it.
  buildOffers();
}

void Trader::buildOffers() {
  engine::GameObject* content = _TraderTransform.get();
  std::shared_ptr<const engine::Template> t = cellTemplate(world(), kOfferCell);
  if (!content || !t) return;
  for (const SetupTraderConfig& entry : SetupTrader::_Config) {
    // The level itself is included: a group at level 3 is skipped for a player at 2 and shown at
    // 3.
    if (entry.Level > Vostrel::_LevelPlayer) continue;
    for (const std::string& name : entry.Items) {
      std::optional<ItemRead> read = readItem(name);
      if (!read) continue;
      // _Buy hands over one unit at a time, so the cell carries a unit price. A pick-up of 30
      // costing 100 sells at 3 each, as 3.33 is cut.
      const std::optional<std::int32_t> price = unitPrice(read->item->price, read->item->_Count);
      if (price) {
        auto* cell = world().instantiate(*t, content)->getComponent<TradeItemTrader>();
        if (cell) {
          if (cell->_Image) cell->_Image->setPicture(read->item->_Ico);
          cell->_Price = *price;
          if (cell->_Text) cell->_Text->text = std::to_string(*price);
          cell->_Desc = read->item->_GetInfoAboutItem();
          // The cell reports its clicks through this reference, and _Buy uses _Name to find or add
          // the backpack entry.
          cell->_Trader = engine::Ref<Trader>(this);
          cell->_Name = name;
        }
      }
      // Reached with or without a price, so each successful read is matched by one release.
      releaseItem(*read);
    }
  }
}

void Trader::_UpdatePlayersItems() {
  engine::GameObject* content = _PlayerTransform.get();
  if (!content) return;
  engine::Transform& t = content->transform();
  // Going from the last child down keeps the remaining indices valid even if a destroyed child
  // leaves the list at once.
  for (int i = t.childCount() - 1; i >= 0; --i) t.child(i)->gameObject().destroy();
  std::shared_ptr<const engine::Template> cellT = cellTemplate(world(), kPlayerCell);
  if (!cellT) return;
  for (const auto& entry : Vostrel::_BackPack) {
    // Entries can stay in the backpack with no units left; they get no cell.
    if (!entry || entry->_Count <= 0) continue;
    std::optional<ItemRead> read = readItem(entry->_NameItem);
    if (!read) continue;
    // A price of 50 for 5 units is 10 each, and at 90 percent the trader pays 9.
    const std::optional<std::int32_t> pays = traderPays(read->item->price, read->item->_Count, _PriceModificator);
    // An item that is not for trade, or has no unit price, gets no cell but is still released
    // below.
    if (read->item->_Trade && pays) {
      if (auto* cell = world().instantiate(*cellT, content)->getComponent<TraderItem>()) {
        if (cell->_Image) cell->_Image->setPicture(read->item->_Ico);
        cell->_Price = *pays;
        if (cell->_Text) cell->_Text->text = std::to_string(*pays);
        cell->_Desc = read->item->_GetInfoAboutItem();
        cell->_Trader = engine::Ref<Trader>(this);
        // A copy of the entry's count, which _Sell counts down and shows without rebuilding the
        // side.
        cell->_Count = entry->_Count;
        cell->_Name = entry->_NameItem;
        if (cell->_TextCount) cell->_TextCount->text = std::to_string(entry->_Count);
      }
    }
    releaseItem(*read);
  }
}

void Trader::describePlayerItem(const TraderItem& cell) {
  // Also called by _Sell after each unit, so the quantity in the text follows the cell's count.
  if (_TextPlayerSelect)
    _TextPlayerSelect->text = uiText(kTextQuantity) + ": " + std::to_string(cell._Count) + ". " + cell._Desc;
}

void Trader::selectPlayerItem(TraderItem& cell) {
  showIcon(_ImagePlayer, cell._Image);
  describePlayerItem(cell);
  // _UpdatePlayersItems destroys the cell this points to, so code using the selection after a
  // rebuild has to test for that.
  _TraderItemSelect = engine::Ref<TraderItem>(&cell);
  playSound("Sounds/Standart/click", cell.transform().position());
}

void Trader::selectOffer(TradeItemTrader& cell) {
  showIcon(_ImageTrader, cell._Image);
  if (_TextTraderSelect) _TextTraderSelect->text = cell._Desc;
  _TradeItemTraderSelect = engine::Ref<TradeItemTrader>(&cell);
  playSound("Sounds/Standart/click", cell.transform().position());
}

void Trader::tellSelectItem() {
  // While a notice is still on screen, further presses add no second one.
  if (!_message) _message = Vostrel::_Message(uiText(kTextSelectItem), kMessageSeconds, "");
}

void Trader::_Buy() {
  TradeItemTrader* offer = _TradeItemTraderSelect.get();
  // Offer cells are not rebuilt while the window is open, so testing for an empty selection is
  // enough here, unlike in _Sell.
  if (!offer) {
    tellSelectItem();
    return;
  }
  // Too few coins ends the press without a notice. Having exactly the price is enough.
  if (Vostrel::_Money < offer->_Price) return;
  Vostrel::_Money -= offer->_Price;
  EventManager::TriggerEvent("changeMoney");
  // An existing entry grows by one, even from zero units, so the item does not get a second entry.
  if (auto entry = findBackPackEntry(offer->_Name)) entry->_Count += 1;
  else Vostrel::_BackPack.push_back(std::make_shared<BackPacks>(BackPacks{offer->_Name, 1}));
  // Shows the new unit, either as a higher count or as a new cell.
  _UpdatePlayersItems();
  // The rebuilt side has new cells: the old selection is gone with its cell.
  if (!_TraderItemSelect || _TraderItemSelect->gameObject().destroyPending()) clearPlayerSelection();
  playSound("Sounds/Standart/coin", playerPosition(transform()));
}

void Trader::_Sell() {
  TraderItem* cell = _TraderItemSelect.get();
  // A reference can still reach a cell that is waiting to be destroyed, so such a cell counts as
  // no selection.
  if (!cell || cell->gameObject().destroyPending()) {
    tellSelectItem();
    return;
  }
  if (cell->_Count > 0) {
    // Counting down the cell in place keeps it selected, so the next press sells another unit
    // without a new click.
    cell->_Count -= 1;
    describePlayerItem(*cell);
    if (cell->_TextCount) cell->_TextCount->text = std::to_string(cell->_Count);
    Vostrel::_Money += cell->_Price;
    EventManager::TriggerEvent("changeMoney");
    BackPack::_DeleteItem(cell->_Name, 1, false);
    playSound("Sounds/Standart/coin", playerPosition(transform()));
  }
  // With 2 units, the first press leaves 1 and skips this; the second reaches 0, rebuilds the side
  // and empties the selection.
  if (cell->_Count <= 0) {
    _UpdatePlayersItems();
    clearPlayerSelection();
  }
}

void Trader::clearPlayerSelection() {
  _TraderItemSelect.reset();
  if (engine::Image* i = _ImagePlayer.get()) {
    i->clearPicture();
    i->color = engine::Color{0, 0, 0, 1};
  }
  if (_TextPlayerSelect) _TextPlayerSelect->text.clear();
}

void Trader::onUpdate() {
  holdWindowOpen(world());
  // Written afresh from Vostrel on each update, so _Buy and _Sell need not touch this text.
  if (_MoneyText) _MoneyText->text = uiText(24) + ": " + std::to_string(Vostrel::_Money);
  // Unscaled time keeps the stick's repeat timer running even when game time is slowed or stopped.
  if (auto* input = world().service<engine::InputState>();
      input && WindowKeys::read(*input, world().time().unscaledDelta, stickRepeat_).close)
    _Close();
}

void Trader::_Close() {
  // The close key and the button can both arrive before the window is gone; the flag lets the save
  // and the event happen once.
  if (closing_) return;
  closing_ = true;
  Vostrel::_GamePause = false;
  relockCursorOnDesktop();
  LoadSaveClass::_SaveData();
  // Taken before the object is destroyed, for the sound at the end.
  const engine::Vec3 at = transform().position();
  // Hides the window at once, since destruction can still be pending after the call.
  gameObject().setActive(false);
  gameObject().destroy();
  EventManager::TriggerEvent("updateBackPack");
  playSound("Sounds/Standart/click", at);
}

void Trader::onDestroy() {
  // Clears the reference only if it is this window's or already empty, so another window that has
  // taken it over stays registered.
  if (instance.get() == this || !instance) instance.reset();
  leaveOpenWindows(gameObject());
}

// --- the cells -------------------------------------------------------------------

void TraderItem::_Click() {
  if (Trader* t = _Trader.get()) t->selectPlayerItem(*this);
}

void TraderItem::registerType(engine::ClassBuilder<TraderItem>& c) {
  c.field("_Image", &TraderItem::_Image)
      .field("_Text", &TraderItem::_Text)
      .field("_TextCount", &TraderItem::_TextCount)
      .field("_Price", &TraderItem::_Price)
      .field("_Name", &TraderItem::_Name)
      .field("_Desc", &TraderItem::_Desc)
      .field("_Count", &TraderItem::_Count)
      .method("_Click", &TraderItem::_Click);
}

void TradeItemTrader::_Click() {
  if (Trader* t = _Trader.get()) t->selectOffer(*this);
}

void TradeItemTrader::registerType(engine::ClassBuilder<TradeItemTrader>& c) {
  c.field("_Image", &TradeItemTrader::_Image)
      .field("_Text", &TradeItemTrader::_Text)
      .field("_Price", &TradeItemTrader::_Price)
      .field("_Name", &TradeItemTrader::_Name)
      .field("_Desc", &TradeItemTrader::_Desc)
      .method("_Click", &TradeItemTrader::_Click);
}

// --- the entrance ------------------------------------------------------------------

void EnterTrader::onTriggerEnter(engine::Collider& other) {
  // While this entrance's window exists, walking in again does nothing; once it is gone the
  // entrance can open a new one.
  if (!other.gameObject().compareTag("Player") || _Trader) return;
  std::shared_ptr<const engine::Template> t = cellTemplate(world(), kWindowTemplate);
  if (!t) return;
  _Trader = engine::Ref<engine::GameObject>(world().instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0)));
  // Reached only after the window has been made, so a missing template leaves the player's
  // movement alone.
  if (FPSController* p = Vostrel::_FPSController.get()) p->_ResetControllMove();
}

void EnterTrader::registerType(engine::ClassBuilder<EnterTrader>& c) { c.field("_Trader", &EnterTrader::_Trader); }

}  // namespace game
