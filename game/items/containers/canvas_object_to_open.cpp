/*
 * Runs the window that shows a container's contents, either as loot to take or as a shop to buy
 * from. onStart builds the model preview and the cells; from then on cell clicks and stick or key
 * moves go through select, and the Buy and Give actions work on the selected name. These actions
 * change the counts in the list behind _ObjectsInObjectToOpen, which must be set before onStart,
 * then rebuild the cells, fire "updateBackPack" and save. Entries that run out stay in the list
 * with a count of 0 and simply get no cell.
 */
#include "game/items/containers/canvas_object_to_open.h"

#include <algorithm>

#include "engine/physics/physics_scene.h"
#include "game/core/event_manager.h"
#include "game/core/load_save_class.h"
#include "game/core/prefab_s.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/items/objects.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"
#include "game/player/window_rules.h"

namespace game {

engine::Ref<CanvasObjectToOpen> CanvasObjectToOpen::instance = startValue(CanvasObjectToOpen::instance);

namespace {

// Names that are paid into Vostrel::_Money when taken, instead of becoming backpack entries.
bool isMoney(const std::string& name) { return name == "cash_doll" || name == "coin"; }

engine::Vec3 playerPosition() {
  FPSController* player = Vostrel::_FPSController.get();
  return player ? player->transform().position() : engine::Vec3(0);
}

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

// Puts `count` units of `name` into the backpack entry, or a new entry at the end.
void addToBackPack(const std::string& name, std::int32_t count) {
  // Adding to the existing entry keeps one entry per name: 3 carried plus 2 taken is 5. An entry
  // that had fallen to 0 is filled again.
  if (auto e = findBackPackEntry(name)) {
    e->_Count += count;
    return;
  }
  Vostrel::_BackPack.push_back(std::make_shared<BackPacks>(BackPacks{name, count}));
}

}  // namespace

std::string containerCellText(const ObjectsInObjectToOpen& e) {
  // An entry priced 50 with 3 left reads "50 x 3"; without a price it reads "x 3".
  if (e._Price <= 0) return "x " + std::to_string(e._Cols);
  return std::to_string(e._Price) + " x " + std::to_string(e._Cols);
}

void CanvasObjectToOpen::registerType(engine::ClassBuilder<CanvasObjectToOpen>& c) {
  c.field("_CameraObject", &CanvasObjectToOpen::_CameraObject)
      .field("_RawImage", &CanvasObjectToOpen::_RawImage)
      .field("_PointRender", &CanvasObjectToOpen::_PointRender)
      .field("_Content", &CanvasObjectToOpen::_Content)
      .field("_buttonBuy", &CanvasObjectToOpen::_buttonBuy)
      .field("_buttonGive", &CanvasObjectToOpen::_buttonGive)
      .field("_buttonGiveAll", &CanvasObjectToOpen::_buttonGiveAll)
      .field("_SelectItemIco", &CanvasObjectToOpen::_SelectItemIco)
      .field("_Scroll", &CanvasObjectToOpen::_Scroll)
      .field("_ObjectRenderData", &CanvasObjectToOpen::_ObjectRenderData)
      .field("_ObjectRender", &CanvasObjectToOpen::_ObjectRender)
      .field("isStore", &CanvasObjectToOpen::isStore)
      .field("_SelectObject", &CanvasObjectToOpen::_SelectObject)
      .field("_SelectObjectPrice", &CanvasObjectToOpen::_SelectObjectPrice)
      .field("_message", &CanvasObjectToOpen::_message)
      .method("_Buy", &CanvasObjectToOpen::_Buy)
      .method("_Give", &CanvasObjectToOpen::_Give)
      .method("_GiveAll", &CanvasObjectToOpen::_GiveAll)
      .method("_Close", &CanvasObjectToOpen::_Close);
}

void CanvasObjectToOpenItem::registerType(engine::ClassBuilder<CanvasObjectToOpenItem>& c) {
  c.field("_Image", &CanvasObjectToOpenItem::_Image)
      .field("_Text", &CanvasObjectToOpenItem::_Text)
      .field("_CanvasObjectToOpen", &CanvasObjectToOpenItem::_CanvasObjectToOpen)
      .field("_Frame", &CanvasObjectToOpenItem::_Frame)
      .field("_Name", &CanvasObjectToOpenItem::_Name)
      .field("_Price", &CanvasObjectToOpenItem::_Price)
      .method("_Click", &CanvasObjectToOpenItem::_Click);
}

// The window is the one container window from the moment it exists, so a
// second opening in the same frame finds it.
void CanvasObjectToOpen::onCreate() { instance = engine::Ref<CanvasObjectToOpen>(this); }

void CanvasObjectToOpen::onStart() {
  instance = engine::Ref<CanvasObjectToOpen>(this);
  joinOpenWindows(gameObject());
  // The buttons are hidden before _FillContent runs, because that call shows Buy when it meets a
  // priced entry; hiding them afterwards would undo it.
  show(_buttonBuy, false);
  show(_buttonGive, false);
  show(_buttonGiveAll, false);
  makePreview();
  _FillContent();
  // Collect shows when the list shows something (entries all taken show none).
  const bool anyLeft = std::any_of(_ObjectsInObjectToOpen->begin(), _ObjectsInObjectToOpen->end(),
                                   [](const ObjectsInObjectToOpen& e) { return e._Cols > 0; });
  // isStore may have been set by _FillContent just above, so this test has to follow it.
  if (anyLeft && !isStore) show(_buttonGive, true);
  holdWindowOpen(world());
  if (FPSController* player = Vostrel::_FPSController.get()) player->_ResetControllMove();
  playSound("Sounds/Standart/clickObject", playerPosition());
  // Stays hidden until select gives it a picture.
  if (_SelectItemIco) _SelectItemIco->gameObject().setActive(false);
}

// Sets up the 3D view of the opened object: a copy of the model at the render point, and a texture
// that the preview camera draws into and the window's image displays. The copy is made even when
// there is no renderer.
void CanvasObjectToOpen::makePreview() {
  engine::GameObject* model = _ObjectRenderData.get();
  engine::GameObject* point = _PointRender.get();
  if (model && point) {
    engine::GameObject* copy = world().instantiate(*model, point->transform().position(), engine::Quat(1, 0, 0, 0));
    // The copy is only looked at: nothing of it takes part in the game.
    for (engine::Collider* c : copy->getComponentsInChildren<engine::Collider>(true)) c->gameObject().removeComponent(c);
    copy->transform().setParent(&point->transform(), true);
    copy->transform().setLocalRotation(engine::fromEuler({0, kPreviewYaw, 0}));
    copy->setActive(true);
    _ObjectRender = engine::Ref<engine::GameObject>(copy);
  }
  auto* renderer = world().subsystem<engine::RenderSystem>();
  if (!renderer) return;  // nothing is drawn in this world
  _RenderTexture = renderer->createTarget(kPreviewSize, kPreviewSize);
  if (_CameraObject) _CameraObject->targetTexture = _RenderTexture;
  if (_RawImage) _RawImage->setTarget(_RenderTexture);
}

// Rebuilds the list from the entries, throwing away the old cells. Pointers to cells from before
// the call must not be used after it; the selection survives because it is kept by name.
void CanvasObjectToOpen::_FillContent() {
  engine::GameObject* content = _Content.get();
  if (content) {
    engine::Transform& t = content->transform();
    // Runs from the last child to the first, so a removal cannot shift the indices still to be
    // visited.
    for (int i = t.childCount() - 1; i >= 0; --i) {
      engine::GameObject& cell = t.child(i)->gameObject();
      // Hidden at once, so the old cell does not show beside its replacement while its destruction
      // is pending.
      cell.setActive(false);
      cell.destroy();
    }
  }
  std::shared_ptr<const engine::Template> cellTemplate =
      PrefabS::instance ? PrefabS::instance->_Load(kCellTemplate) : world().resources().load<engine::Template>(kCellTemplate);
  bool made = false;
  for (ObjectsInObjectToOpen& e : *_ObjectsInObjectToOpen) {
    if (e._Cols <= 0 || !content || !cellTemplate) continue;
    engine::GameObject* cellObject = world().instantiate(*cellTemplate, content);
    auto* cell = cellObject->getComponent<CanvasObjectToOpenItem>();
    if (!cell) continue;
    made = true;
    if (cell->_Image) cell->_Image->setPicture(e._Ico);
    if (cell->_Text) cell->_Text->text = containerCellText(e);
    cell->_CanvasObjectToOpen = engine::Ref<CanvasObjectToOpen>(this);
    cell->_Name = e._Name;
    cell->_Price = e._Price;
    if (cell->_Frame) cell->_Frame->setActive(e._Name == _SelectObject);
    // Lets _Buy rewrite the count in the cell without searching for it.
    e._TextLink = cell->_Text;
    // One priced entry is enough to make the whole window a store, and nothing here turns that off
    // again.
    if (e._Price > 0) {
      show(_buttonBuy, true);
      isStore = true;
    }
  }
  // Reached when every entry is used up, and also when the content object or the cell template is
  // absent.
  if (!made) {
    show(_buttonBuy, false);
    show(_buttonGive, false);
    show(_buttonGiveAll, false);
  }
  show(_buttonGiveAll, false);
}

// Returns the first entry of that name, so a duplicate further down is not reached. The pointer
// goes into the list itself and is good only while the list is not resized; the actions here
// change counts but add or remove no entries.
ObjectsInObjectToOpen* CanvasObjectToOpen::entry(const std::string& name) {
  for (ObjectsInObjectToOpen& e : *_ObjectsInObjectToOpen)
    if (e._Name == name) return &e;
  return nullptr;
}

void CanvasObjectToOpen::say(int slot) {
  // While the previous message still exists a new one is dropped, so pressing Buy repeatedly does
  // not pile messages up.
  if (_message) return;
  _message = engine::Ref<engine::GameObject>(Vostrel::_Message(VostrelTranslateConts::text(slot), kMessageSeconds, ""));
}

void CanvasObjectToOpen::select(CanvasObjectToOpenItem& cell) {
  // Name and price are copied out of the cell, since the next _FillContent destroys it.
  _SelectObject = cell._Name;
  _SelectObjectPrice = cell._Price;
  if (_SelectItemIco) {
    _SelectItemIco->gameObject().setActive(true);
    _SelectItemIco->color = engine::Color{1, 1, 1, 1};
    _SelectItemIco->setPicture(cell._Image ? cell._Image->picture : std::string());
  }
  if (engine::GameObject* content = _Content.get())
    for (CanvasObjectToOpenItem* c : liveCells<CanvasObjectToOpenItem>(*content))
      if (c->_Frame) c->_Frame->setActive(c == &cell);
}

void CanvasObjectToOpenItem::_Click() {
  if (CanvasObjectToOpen* w = _CanvasObjectToOpen.get()) w->select(*this);
  playSound("Sounds/Standart/click", transform().position());
}

void CanvasObjectToOpen::_Buy() {
  if (_SelectObject.empty()) {
    say(kTextSelectItem);
    return;
  }
  // The stock is looked up by name and not through the cell, so a purchase works after the cells
  // have been rebuilt.
  ObjectsInObjectToOpen* e = entry(_SelectObject);
  if (!e) return;
  // Having exactly the price is enough. Money is checked before stock, so a player short of coins
  // hears about that first, even for a sold-out item.
  if (Vostrel::_Money < _SelectObjectPrice) {
    say(kTextNotEnoughCoins);
  } else if (e->_Cols <= 0) {
    say(kTextOutOfStock);
  } else {
    // With 100 money, a price of 30 and 2 in stock, this leaves 70 money and 1 in stock. The save
    // comes after money, backpack and stock have all changed, so it does not catch a half-finished
    // purchase.
    Vostrel::_Money -= _SelectObjectPrice;
    EventManager::TriggerEvent("changeMoney");
    playSound("Sounds/Standart/coin", playerPosition());
    addToBackPack(_SelectObject, 1);
    e->_Cols -= 1;
    if (e->_TextLink) e->_TextLink->text = containerCellText(*e);
    EventManager::TriggerEvent("updateBackPack", EventPayload::of(_SelectObject));
    LoadSaveClass::_SaveData();
    playSound("Sounds/Standart/item", transform().position());
  }
  // Runs after a refusal too. Buying the last unit removes its cell but keeps the selection, so
  // another press, if the money suffices, reports that the item is out of stock.
  _FillContent();
}

void CanvasObjectToOpen::_Give() {
  if (_SelectObject.empty()) {
    say(kTextSelectItem);
    return;
  }
  ObjectsInObjectToOpen* e = entry(_SelectObject);
  // The selection outlives the stack, so a second press on something already taken ends here
  // without a message.
  if (!e || e->_Cols <= 0) return;
  if (isMoney(e->_Name)) {
    // Takes the whole stack at once; each unit of money is worth kMoneyPerUnit.
    Vostrel::_Money += e->_Cols * kMoneyPerUnit;
    EventManager::TriggerEvent("changeMoney");
  } else {
    addToBackPack(e->_Name, e->_Cols);
  }
  // Cleared only after the count has been paid out or added to the backpack, and before
  // _FillContent, which drops the cell because of the 0.
  e->_Cols = 0;
  _FillContent();
  EventManager::TriggerEvent("updateBackPack", EventPayload::of(_SelectObject));
  LoadSaveClass::_SaveData();
  playSound("Sounds/Standart/item", transform().position());
  _FillSelectBlack();
}

// Empties every entry in one go but rebuilds, saves and fires "updateBackPack" once at the end.
// That event carries the last name taken, which is also left as the selection.
void CanvasObjectToOpen::_GiveAll() {
  bool took = false;
  for (ObjectsInObjectToOpen& e : *_ObjectsInObjectToOpen) {
    if (e._Cols <= 0) continue;
    _SelectObject = e._Name;
    if (isMoney(e._Name)) {
      Vostrel::_Money += e._Cols * kMoneyPerUnit;
      EventManager::TriggerEvent("changeMoney");
    } else {
      addToBackPack(e._Name, e._Cols);
    }
    e._Cols = 0;
    took = true;
  }
  if (!took) return;
  _FillContent();
  EventManager::TriggerEvent("updateBackPack", EventPayload::of(_SelectObject));
  LoadSaveClass::_SaveData();
  playSound("Sounds/Standart/item", transform().position());
}

// Paints the selected-item icon solid black once its stack is gone; select restores the white tint
// along with the next picture.
void CanvasObjectToOpen::_FillSelectBlack() {
  if (!_SelectItemIco) return;
  _SelectItemIco->clearPicture();
  _SelectItemIco->color = engine::Color{0, 0, 0, 1};
}

void CanvasObjectToOpen::_Close() {
  // A second close before the object is really gone would otherwise save and play the sound again.
  if (gameObject().destroyPending()) return;
  Vostrel::_GamePause = false;
  if (Vostrel::_Device != "mobile" && CanvasControll::instance) CanvasControll::instance->_hideCursor();
  LoadSaveClass::_SaveData();
  gameObject().setActive(false);
  gameObject().destroy();
  playSound("Sounds/Standart/clickObject", playerPosition());
}

void CanvasObjectToOpen::onUpdate() {
  holdWindowOpen(world());
  auto* input = world().service<engine::InputState>();
  if (!input) return;
  // The stick repeat is timed with the unscaled delta, so it does not depend on the game's time
  // scale.
  const WindowKeys keys = WindowKeys::read(*input, world().time().unscaledDelta, stickRepeat_);
  if (keys.close) {
    _Close();
    // No other key is handled on a window that has just been closed.
    return;
  }
  if (keys.confirm) {
    // The visible button decides what confirm does, with Buy first if both are showing.
    if (_buttonBuy && _buttonBuy->activeSelf()) _Buy();
    else if (_buttonGive && _buttonGive->activeSelf()) _Give();
    return;
  }
  if (keys.dx || keys.dy) moveSelection(keys.dx, keys.dy);
}

void CanvasObjectToOpen::moveSelection(int dx, int dy) {
  engine::GameObject* content = _Content.get();
  if (!content) return;
  const std::vector<CanvasObjectToOpenItem*> cells = liveCells<CanvasObjectToOpenItem>(*content);
  // Stays -1 when nothing is selected or the selected item's cell is gone; stepInGrid is given
  // that value and picks the index to go to.
  int selected = -1;
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i]->_Name == _SelectObject) selected = int(i);
  const int index = stepInGrid(*content, int(cells.size()), selected, dx, dy);
  if (index < 0) return;
  select(*cells[size_t(index)]);
  scrollIntoView(_Scroll.get(), cells[size_t(index)]->gameObject());
}

void CanvasObjectToOpen::onDestroy() {
  // A newer window may have taken the slot in its onCreate; its reference must survive the end of
  // this one.
  if (instance.get() == this || !instance) instance.reset();
  leaveOpenWindows(gameObject());
  if (_RenderTexture) {
    // The camera lets go of the texture before it is released, so it is not left drawing into a
    // freed target.
    if (_CameraObject) _CameraObject->targetTexture = {};
    if (auto* renderer = world().subsystem<engine::RenderSystem>()) renderer->releaseTarget(_RenderTexture);
  }
}

}  // namespace game
