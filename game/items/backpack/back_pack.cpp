/*
 * Runs the backpack window from opening to closing. onStart pauses the game, clears the selection
 * display and builds one cell per held item from Vostrel::_BackPack. Mouse clicks and key moves
 * both end in select, which is the one place that sets the selected item, its frame and the
 * visible buttons. Using an item goes on into _Close, which saves, destroys the window and tells
 * listeners. The cells are a snapshot taken at opening, so a later change to the list does not
 * rebuild them.
 */
#include "game/items/backpack/back_pack.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/input.h"
#include "game/core/event_manager.h"
#include "game/core/load_save_class.h"
#include "game/core/prefab_s.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/items/backpack/item_back_pack.h"
#include "game/items/backpack/upgrade_screen.h"
#include "game/player/canvas_controll.h"
#include "game/player/window_rules.h"

namespace game {

engine::Ref<BackPack> BackPack::instance = startValue(BackPack::instance);

namespace {

constexpr const char* kCellTemplate = "Engine/Backpack/ItemBackPack";
constexpr const char* kUpgradeTemplate = "Engine/Backpack/WeaponUpdate";
constexpr int kTextTitle = 103;    // "Backpack"
constexpr int kTextUse = 7;        // "Use"
constexpr int kTextUpgrade = 88;   // "Upgrade weapon"

// Goes through PrefabS while one exists and otherwise asks the world's resources directly, so the
// window also opens without it.
std::shared_ptr<const engine::Template> loadTemplate(engine::World& world, const std::string& path) {
  return PrefabS::instance ? PrefabS::instance->_Load(path) : world.resources().load<engine::Template>(path);
}

void setText(const engine::Ref<engine::Text>& t, int slot) {
  if (t) t->text = VostrelTranslateConts::text(slot);
}

}  // namespace

void BackPack::registerType(engine::ClassBuilder<BackPack>& c) {
  c.field("_Content", &BackPack::_Content)
      .field("_ImageSelect", &BackPack::_ImageSelect)
      .field("_ButtonSelect", &BackPack::_ButtonSelect)
      .field("_InfoItem", &BackPack::_InfoItem)
      .field("_UpdateButton", &BackPack::_UpdateButton)
      .field("_TitleText", &BackPack::_TitleText)
      .field("_UseText", &BackPack::_UseText)
      .field("_UpdateText", &BackPack::_UpdateText)
      .field("_Scroll", &BackPack::_Scroll)
      .field("_SelectItemBackPack", &BackPack::_SelectItemBackPack)
      .method("_ShowBackPack", &BackPack::_ShowBackPack)
      .method("_Close", &BackPack::_Close)
      .method("_SelectUse", &BackPack::_SelectUse)
      .method("_UpgradeWeapon", &BackPack::_UpgradeWeapon);
}

// The entry keeps its place at any count. _ShowBackPack passes over counts of 0 and below, so
// taking 5 from 3 leaves -2 and no cell at the next opening.
void BackPack::_DeleteItem(const std::string& _Name, std::int32_t _Count, bool _deleteAll) {
  auto entry = findBackPackEntry(_Name);
  if (!entry) return;
  entry->_Count = _deleteAll ? 0 : entry->_Count - _Count;
}

// Set at creation already, so other code can find the window before onStart has run.
void BackPack::onCreate() { instance = engine::Ref<BackPack>(this); }

void BackPack::onStart() {
  instance = engine::Ref<BackPack>(this);
  Vostrel::_GamePause = true;
  if (_InfoItem) _InfoItem->text.clear();
  // Nothing is selected yet, so picture and buttons stay hidden until select shows what fits the
  // chosen item.
  if (_ImageSelect) _ImageSelect->gameObject().setActive(false);
  if (_ButtonSelect) _ButtonSelect->setActive(false);
  if (_UpdateButton) _UpdateButton->setActive(false);
  setText(_TitleText, kTextTitle);
  setText(_UseText, kTextUse);
  setText(_UpdateText, kTextUpgrade);
  if (Vostrel::_Canvas) transform().setParent(&Vostrel::_Canvas->transform(), false);
  _ShowBackPack();
  joinOpenWindows(gameObject());
}

void BackPack::_ShowBackPack() {
  engine::GameObject* content = _Content.get();
  std::shared_ptr<const engine::Template> cellTemplate = loadTemplate(world(), kCellTemplate);
  // Without a container or a cell template the window still opens, with an empty list.
  if (!content || !cellTemplate) return;
  for (const auto& entry : Vostrel::_BackPack) {
    if (!entry || entry->_Count <= 0) continue;
    std::optional<ItemRead> read = readItem(entry->_NameItem);
    if (!read) continue;  // a name without a template keeps its entry, untouched, and shows no cell
    engine::GameObject* cellObject = world().instantiate(*cellTemplate, content);
    if (auto* cell = cellObject->getComponent<ItemBackPack>()) {
      cell->_Object = read->item;
      if (cell->_Ico) cell->_Ico->setPicture(read->item->_Ico);
      if (cell->_Count) cell->_Count->text = std::to_string(entry->_Count);
      cell->_BackPack = engine::Ref<BackPack>(this);
      cell->_Desc = read->item->_GetInfoAboutItem();
      // This mark is what showsUpgradeFor tests later; a cell without it never gets the upgrade
      // button.
      if (read->weapon) cell->_TypeObject = "Weapons";
      if (cell->_Frame) cell->_Frame->setActive(false);
    }
    // Each successful read is paired with one release, also when the template carries no
    // ItemBackPack. It comes last because the cell is filled from read->item above.
    releaseItem(*read);
  }
}

// Needs both a firearm and an upgrade template in the resources, so the button does not lead to a
// screen that cannot be loaded.
bool BackPack::showsUpgradeFor(const ItemBackPack& cell) const {
  return cell._TypeObject == "Weapons" && world().resources().exists<engine::Template>(kUpgradeTemplate);
}

void BackPack::select(ItemBackPack& cell) {
  // Both buttons are hidden first and then shown only if the new item allows it, so nothing is
  // left over from the previous selection.
  if (_UpdateButton) _UpdateButton->setActive(false);
  if (_ButtonSelect) _ButtonSelect->setActive(false);
  if (_ButtonSelect && cell._Object && cell._Object->backPackUse) _ButtonSelect->setActive(true);
  // The weapon-upgrade screen is reached from here: its button shows for a
  // selected firearm.
  if (_UpdateButton && showsUpgradeFor(cell)) _UpdateButton->setActive(true);
  // The old frame goes off before the new one goes on. When the same cell is selected again the
  // two are one frame, and the reverse order would leave it dark.
  if (ItemBackPack* previous = _SelectItemBackPack.get(); previous && previous->_Frame) previous->_Frame->setActive(false);
  _SelectObject = cell._Object;
  _SelectItemBackPack = engine::Ref<ItemBackPack>(&cell);
  if (cell._Frame) cell._Frame->setActive(true);
  if (_ImageSelect) {
    _ImageSelect->gameObject().setActive(true);
    _ImageSelect->setPicture(cell._Ico ? cell._Ico->picture : std::string());
  }
  if (_InfoItem) _InfoItem->text = cell._Desc;
}

void BackPack::_SelectUse() {
  // Nothing selected, or an item without Use (a key press may ask anyway).
  if (!_SelectObject || !_ButtonSelect || !_ButtonSelect->activeSelf()) return;
  playSound("Sounds/Standart/click", transform().position());
  // Carries out the item's action and returns the count to show. The cell handle is read only
  // afterwards, so a cell that is gone by then is skipped.
  const std::int32_t n = _SelectObject->_ActionInBackpack();
  if (ItemBackPack* cell = _SelectItemBackPack.get(); cell && cell->_Count) cell->_Count->text = std::to_string(n);
  // Closing also saves, which is how the effect of the use reaches the store.
  _Close();
}

void BackPack::_Close() {
  // A window already marked for destruction ignores further calls, so sound, save and event happen
  // once per closing.
  if (gameObject().destroyPending()) return;
  playSound("Sounds/Standart/click", transform().position());
  LoadSaveClass::_SaveData();
  // destroy leaves the object pending, so it is deactivated first to vanish at once.
  gameObject().setActive(false);
  gameObject().destroy();
  // Sent after the save, so listeners run when the store has already been written.
  EventManager::TriggerEvent("updateBackPack");
  if (Vostrel::_Device != "mobile" && CanvasControll::instance) CanvasControll::instance->_hideCursor();
}

// The firearm test was made when select showed the button; here a selection is enough.
void BackPack::_UpgradeWeapon() {
  if (!_SelectObject) return;
  std::shared_ptr<const engine::Template> t = loadTemplate(world(), kUpgradeTemplate);
  if (!t) return;
  engine::GameObject* screen = world().instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  // The screen is found by its interface, so the backpack needs no knowledge of the class behind
  // it.
  if (auto* upgrade = engine::GameObject::castTo<IUpgradeScreen>(screen->find(IUpgradeScreen::staticType())))
    upgrade->showWeapon(_SelectObject->_Name);
}

// One action per frame, in fixed priority: closing beats using, and using beats moving. The early
// returns matter because the first two can leave the window marked for destruction.
void BackPack::onUpdate() {
  holdWindowOpen(world());
  auto* input = world().service<engine::InputState>();
  if (!input) return;
  // Unscaled time keeps a held stick repeating at the same pace whatever the game's time scale is.
  const WindowKeys keys = WindowKeys::read(*input, world().time().unscaledDelta, stickRepeat_);
  // I and the pad's North button open the backpack and close it again.
  if (keys.close || input->keyUp("I") || input->gamepadButton(engine::GamepadButton::North).up) {
    _Close();
    return;
  }
  if (keys.confirm) {
    _SelectUse();
    return;
  }
  if (keys.dx || keys.dy) moveSelection(keys.dx, keys.dy);
}

void BackPack::moveSelection(int dx, int dy) {
  engine::GameObject* content = _Content.get();
  if (!content) return;
  const std::vector<ItemBackPack*> cells = liveCells<ItemBackPack>(*content);
  const auto at = std::find(cells.begin(), cells.end(), _SelectItemBackPack.get());
  // The position in the list goes in, 2 for the third cell, or -1 when nothing is selected. A
  // negative result means there is no cell to move to.
  const int index = stepInGrid(*content, int(cells.size()), at == cells.end() ? -1 : int(at - cells.begin()), dx, dy);
  if (index < 0) return;
  select(*cells[size_t(index)]);
  // Follows select so that the list scrolls to the cell just chosen.
  scrollIntoView(_Scroll ? &_Scroll->gameObject() : nullptr, cells[size_t(index)]->gameObject());
}

void BackPack::onDestroy() {
  // Clears the handle if it names this window or one already gone. If a newer window has
  // registered itself meanwhile, its handle is left alone.
  if (instance.get() == this || !instance) instance.reset();
  leaveOpenWindows(gameObject());
}

}  // namespace game
