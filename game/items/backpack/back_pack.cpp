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

namespace game {

engine::Ref<BackPack> BackPack::instance = startValue(BackPack::instance);

namespace {

constexpr const char* kCellTemplate = "Engine/Backpack/ItemBackPack";
constexpr const char* kUpgradeTemplate = "Engine/Backpack/WeaponUpdate";
constexpr int kTextTitle = 103;    // "Backpack"
constexpr int kTextUse = 7;        // "Use"
constexpr int kTextUpgrade = 88;   // "Upgrade weapon"
constexpr float kStickDeadZone = 0.5f;
constexpr float kStickRepeat = 0.22f;  // seconds between steps while a stick is held over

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

void BackPack::_DeleteItem(const std::string& _Name, std::int32_t _Count, bool _deleteAll) {
  auto entry = findBackPackEntry(_Name);
  if (!entry) return;
  entry->_Count = _deleteAll ? 0 : entry->_Count - _Count;
}

void BackPack::onCreate() { instance = engine::Ref<BackPack>(this); }

void BackPack::onStart() {
  instance = engine::Ref<BackPack>(this);
  Vostrel::_GamePause = true;
  if (_InfoItem) _InfoItem->text.clear();
  if (_ImageSelect) _ImageSelect->gameObject().setActive(false);
  if (_ButtonSelect) _ButtonSelect->setActive(false);
  if (_UpdateButton) _UpdateButton->setActive(false);
  setText(_TitleText, kTextTitle);
  setText(_UseText, kTextUse);
  setText(_UpdateText, kTextUpgrade);
  if (Vostrel::_Canvas) transform().setParent(&Vostrel::_Canvas->transform(), false);
  _ShowBackPack();
  Vostrel::_openedWindows.emplace_back(&gameObject());
}

void BackPack::_ShowBackPack() {
  engine::GameObject* content = _Content.get();
  std::shared_ptr<const engine::Template> cellTemplate = loadTemplate(world(), kCellTemplate);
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
      if (read->weapon) cell->_TypeObject = "Weapons";
      if (cell->_Frame) cell->_Frame->setActive(false);
    }
    releaseItem(*read);
  }
}

bool BackPack::showsUpgradeFor(const ItemBackPack& cell) const {
  return cell._TypeObject == "Weapons" && world().resources().exists<engine::Template>(kUpgradeTemplate);
}

void BackPack::select(ItemBackPack& cell) {
  if (_UpdateButton) _UpdateButton->setActive(false);
  if (_ButtonSelect) _ButtonSelect->setActive(false);
  if (_ButtonSelect && cell._Object && cell._Object->backPackUse) _ButtonSelect->setActive(true);
  // The weapon-upgrade screen is reached from here: its button shows for a
  // selected firearm.
  if (_UpdateButton && showsUpgradeFor(cell)) _UpdateButton->setActive(true);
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
  const std::int32_t n = _SelectObject->_ActionInBackpack();
  if (ItemBackPack* cell = _SelectItemBackPack.get(); cell && cell->_Count) cell->_Count->text = std::to_string(n);
  _Close();
}

void BackPack::_Close() {
  if (gameObject().destroyPending()) return;
  playSound("Sounds/Standart/click", transform().position());
  LoadSaveClass::_SaveData();
  gameObject().setActive(false);
  gameObject().destroy();
  EventManager::TriggerEvent("updateBackPack");
  if (Vostrel::_Device != "mobile" && CanvasControll::instance) CanvasControll::instance->_hideCursor();
}

void BackPack::_UpgradeWeapon() {
  if (!_SelectObject) return;
  std::shared_ptr<const engine::Template> t = loadTemplate(world(), kUpgradeTemplate);
  if (!t) return;
  engine::GameObject* screen = world().instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  if (auto* upgrade = engine::GameObject::castTo<IUpgradeScreen>(screen->find(IUpgradeScreen::staticType())))
    upgrade->showWeapon(_SelectObject->_Name);
}

void BackPack::onUpdate() {
  auto* input = world().service<engine::InputState>();
  if (input) {
    input->setCursorLocked(false);
    input->setCursorVisible(true);
  }
  Vostrel::_ClickUiTime = float(world().time().time);
  if (!input) return;

  using engine::GamepadButton;
  if (input->keyDown("Escape") || input->keyUp("I") || input->gamepadButton(GamepadButton::East).down ||
      input->gamepadButton(GamepadButton::North).up) {
    _Close();
    return;
  }
  if (input->keyDown("Return") || input->keyDown("Keypad Enter") || input->keyDown("E") ||
      input->gamepadButton(GamepadButton::South).down) {
    _SelectUse();
    return;
  }
  int dx = (input->keyDown("Right") || input->gamepadButton(GamepadButton::DpadRight).down) -
           (input->keyDown("Left") || input->gamepadButton(GamepadButton::DpadLeft).down);
  int dy = (input->keyDown("Down") || input->gamepadButton(GamepadButton::DpadDown).down) -
           (input->keyDown("Up") || input->gamepadButton(GamepadButton::DpadUp).down);
  // The left stick steps once when pushed over, then again while held.
  const engine::Vec2 stick{input->gamepadAxis(engine::GamepadAxis::LeftX), input->gamepadAxis(engine::GamepadAxis::LeftY)};
  if (glm::length(stick) < kStickDeadZone) {
    stickRepeat_ = 0;
  } else if ((stickRepeat_ -= world().time().unscaledDelta) <= 0) {
    stickRepeat_ = kStickRepeat;
    if (std::fabs(stick.x) > std::fabs(stick.y)) dx = stick.x > 0 ? 1 : -1;
    else dy = stick.y > 0 ? 1 : -1;
  }
  if (dx || dy) moveSelection(dx, dy);
}

void BackPack::moveSelection(int dx, int dy) {
  engine::GameObject* content = _Content.get();
  if (!content) return;
  std::vector<ItemBackPack*> cells;
  engine::Transform& t = content->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* cell = t.child(i)->gameObject().getComponent<ItemBackPack>(); cell && !cell->gameObject().destroyPending())
      cells.push_back(cell);
  if (cells.empty()) return;
  int columns = 1;
  if (auto* grid = content->getComponent<engine::GridLayout>()) {
    if (grid->columns > 0) {
      columns = grid->columns;
    } else if (auto* rect = content->getComponent<engine::RectTransform>()) {
      const float inside = rect->size().x - grid->padding.left - grid->padding.right + grid->spacing.x;
      columns = std::max(1, int(inside / (grid->cellSize.x + grid->spacing.x)));
    }
  }
  const auto at = std::find(cells.begin(), cells.end(), _SelectItemBackPack.get());
  int index = at == cells.end() ? -1 : int(at - cells.begin());
  if (index < 0) index = 0;
  else index = std::clamp(index + dx + dy * columns, 0, int(cells.size()) - 1);
  select(*cells[size_t(index)]);
  scrollTo(*cells[size_t(index)]);
}

void BackPack::scrollTo(const ItemBackPack& cell) {
  engine::ScrollView* scroll = _Scroll.get();
  const auto* view = scroll ? scroll->getComponent<engine::RectTransform>() : nullptr;
  const auto* rect = cell.getComponent<engine::RectTransform>();
  if (!view || !rect) return;
  const auto v = view->screenCorners(), c = rect->screenCorners();
  const auto top = [](const std::array<engine::Vec2, 4>& q) { return std::min({q[0].y, q[1].y, q[2].y, q[3].y}); };
  const auto bottom = [](const std::array<engine::Vec2, 4>& q) { return std::max({q[0].y, q[1].y, q[2].y, q[3].y}); };
  const float pixelsPerUnit = view->size().y > 0 ? (bottom(v) - top(v)) / view->size().y : 1.f;
  if (pixelsPerUnit <= 0) return;
  if (top(c) < top(v)) scroll->scrollBy({0, -(top(v) - top(c)) / pixelsPerUnit});
  else if (bottom(c) > bottom(v)) scroll->scrollBy({0, (bottom(c) - bottom(v)) / pixelsPerUnit});
}

void BackPack::onDestroy() {
  if (instance.get() == this || !instance) instance.reset();
  Vostrel::_GamePause = false;
  auto& windows = Vostrel::_openedWindows;
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [this](const engine::Ref<engine::GameObject>& w) { return !w || w.get() == &gameObject(); }),
                windows.end());
  Vostrel::_ClickUiTime = float(world().time().time);
}

}  // namespace game
