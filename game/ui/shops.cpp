/*
 * Runs the skins shop, the hats shop opened over it, and the trigger that opens the first. On
 * start each shop loads its entries from a folder, gives each one a render target, a far-off stage
 * with a camera and a grid cell, and selects the first cell after a short wait. A click goes from
 * the cell to its shop's select, and Buy and Use then act on that selection. Coins, level and
 * ownership live in the Vostrel statics and the worn skin and hat in MySkin, so purchases and
 * choices outlast the windows. The static instance references let the two shops find each other.
 */
#include "game/ui/shops.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "game/core/event_manager.h"
#include "game/core/load_save_class.h"
#include "game/core/scene_helpers.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/player/fps_controller.h"
#include "game/player/window_rules.h"
#include "game/ui/rewards.h"
#include "game/ui/ui_common.h"

namespace game {

// Set in onStart and cleared in onDestroy. The hats shop uses it to reach the skins shop beneath,
// and the dump to find an open one.
engine::Ref<SkinsShop> SkinsShop::instance = startValue(SkinsShop::instance);
engine::Ref<CanvasHats> CanvasHats::instance = startValue(CanvasHats::instance);

namespace {

constexpr const char* kSkinCell = "Skins/UI/PanelSkinItem";
constexpr const char* kSpacerCell = "Skins/UI/PanelSkinItemNull";
constexpr const char* kSkinStage = "Skins/UI/CameraSkin";
constexpr const char* kHatCell = "Skins/UI/CanvasHatsItem";
constexpr const char* kHatStage = "Skins/UI/CameraHat";
constexpr int kPreviewSize = 256;
// The hat stages stand 10 m below the row of skin stages, so that with both
// shops open no camera films a neighbour's stage.
constexpr float kHatStageHeight = -1010;
// Slots handed to uiText, which supplies the wording. The same slots serve both shops.
constexpr int kTextPrice = 0, kTextLives = 1, kTextSpeed = 2, kTextStrength = 3, kTextCooldown = 4, kTextJump = 5;
constexpr int kTextBuy = 6, kTextUse = 7, kTextLevel = 8, kTextNotEnough = 16, kTextLevelLow = 116;
constexpr int kTextShop = 46, kTextHats = 233, kTextSkins = 234, kTextCoins = 24, kTextOwned = 236;
constexpr float kShopMessageSeconds = 3;

// Uses %g, so whole values lose their decimals: 5.0 gives "5" and 2.5 gives "2.5". It keeps six
// significant digits, so 1234567 would come out as "1.23457e+06".
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

// Returns an empty id when the world has no render system. releaseTarget skips such an id, so
// callers can store and release the result without checking it.
engine::render::TargetId previewTarget(engine::World& world) {
  engine::RenderSystem* rs = world.subsystem<engine::RenderSystem>();
  return rs ? rs->createTarget(kPreviewSize, kPreviewSize) : engine::render::TargetId{};
}

void releaseTarget(engine::World& world, engine::render::TargetId t) {
  if (engine::RenderSystem* rs = world.subsystem<engine::RenderSystem>(); rs && t) rs->releaseTarget(t);
}

void filmInto(engine::Camera* camera, engine::render::TargetId target) {
  if (camera) camera->targetTexture = target;
}

// Hands the gift window the same target the cell shows, so the preview in it is the live one and
// not a copy.
void showGift(engine::World& world, engine::render::TargetId preview) {
  engine::GameObject* w = ui::instantiatePath(world, ImageGift::kTemplate);
  if (auto* gift = w ? w->getComponent<ImageGift>() : nullptr) gift->showTarget(preview);
}

void setLabel(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

// Stops at the first character that is not a digit: "12_a" gives 12 and "abc" gives 0. The sum is
// kept in 64 bits and checked after each digit, so "2147483648" returns 0 before anything can
// overflow.
std::int32_t GetLeadingNumber(const std::string& name) {
  std::int64_t n = 0;
  std::size_t i = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    n = n * 10 + (name[i] - '0');
    if (n > INT32_MAX) return 0;
  }
  return std::int32_t(n);
}

// --- what both shops share ----------------------------------------------------------------

void ShopCell::registerType(engine::ClassBuilder<ShopCell>& c) {
  c.field("_Text", &ShopCell::_Text)
      .field("_ImageLock", &ShopCell::_ImageLock)
      .field("_RawImage", &ShopCell::_RawImage)
      .field("_Frame", &ShopCell::_Frame)
      .method("_Click", &ShopCell::_Click);
}

// Keeps the target id in the cell as well as on its image, because select and afterPurchase later
// show the same preview elsewhere.
void ShopCell::show(engine::render::TargetId target, std::int32_t price) {
  _Target = target;
  if (_RawImage) _RawImage->setTarget(target);
  if (_Text) _Text->text = std::to_string(price);
  if (_Frame) _Frame->setActive(false);
}

// Switches off the whole objects that hold the lock and the price, not just the two components.
void ShopCell::hideLockAndPrice() {
  if (_ImageLock) _ImageLock->gameObject().setActive(false);
  if (_Text) _Text->gameObject().setActive(false);
}

void ShopWindow::registerType(engine::ClassBuilder<ShopWindow>& c) {
  c.field("_path", &ShopWindow::_path)
      .field("_content", &ShopWindow::_content)
      .field("_ButtonBuy", &ShopWindow::_ButtonBuy)
      .field("_ButtonUse", &ShopWindow::_ButtonUse)
      .field("_ImageHeroSelect", &ShopWindow::_ImageHeroSelect)
      .field("_TextPrice", &ShopWindow::_TextPrice)
      .field("_TextDesk", &ShopWindow::_TextDesk)
      .field("_TitleText", &ShopWindow::_TitleText)
      .field("_BuyText", &ShopWindow::_BuyText)
      .field("_UseText", &ShopWindow::_UseText)
      .field("_MoneyText", &ShopWindow::_MoneyText)
      .method("_Close", &ShopWindow::_Close)
      .method("_AddCheatMoney", &ShopWindow::_AddCheatMoney);
}

// Called first in each shop's onStart, before the entries load, so the window is listed and
// labelled even if its templates turn out to be missing.
void ShopWindow::open(const std::string& what) {
  joinOpenWindows(gameObject());
  setLabel(_TitleText, uiText(kTextShop) + ": " + what);
  setLabel(_BuyText, uiText(kTextBuy));
  setLabel(_UseText, uiText(kTextUse));
}

// Must run after the last entry is added, since the spacers have to end up behind the real cells.
// They are not put in _SkinItems, so key navigation in the skins shop does not count them.
void ShopWindow::finishGrid(float wait) {
  if (engine::GameObject* content = _content.get())
    if (auto spacer = engine::resources().load<engine::Template>(kSpacerCell))
      for (int k = 0; k < 3; ++k) world().instantiate(*spacer, content);
  startRoutine(_SelectFirst(wait));
}

// The cell is looked up only after the wait, because it may be gone by then. Going through the
// virtual _Click makes this the same as a player's click, sound included.
engine::Routine ShopWindow::_SelectFirst(float wait) {
  co_await engine::WaitSeconds{wait};
  if (ShopCell* first = _FirstItem.get()) first->_Click();
}

// The coins text is rewritten on each call from the shared amount, so a purchase or the cheat
// shows up without the window listening for "changeMoney".
void ShopWindow::keepOpen() {
  holdWindowOpen(world());
  if (_MoneyText) _MoneyText->text = uiText(kTextCoins) + ": " + std::to_string(Vostrel::_Money);
}

// The stick's repeat timer lives in stickRepeat_ between frames. It advances by unscaled time, so
// it keeps running while game time is paused.
WindowKeys ShopWindow::readKeys() {
  auto* input = world().service<engine::InputState>();
  return input ? WindowKeys::read(*input, world().time().unscaledDelta, stickRepeat_) : WindowKeys{};
}

// While the reference still points to a notice, further calls do nothing, so repeated clicks on
// Buy do not stack messages.
void ShopWindow::tellOnce(int slot) {
  if (!_MessageWindow)
    _MessageWindow = engine::Ref<engine::GameObject>(Vostrel::_Message(uiText(slot), kShopMessageSeconds, ""));
}

// The caller must already have taken the coins and recorded the entry as owned, because the save
// happens in here. Changing those afterwards would leave the saved state behind the real one.
void ShopWindow::afterPurchase(ShopCell& cell) {
  cell.hideLockAndPrice();
  ui::setActive(_ButtonBuy, false);
  ui::setActive(_ButtonUse, true);
  setLabel(_TextPrice, uiText(kTextOwned));
  LoadSaveClass::_SaveData();
  EventManager::TriggerEvent("changeMoney");
  showGift(world(), cell._Target);
}

void ShopWindow::_Close() {
  // A second call before the object is really gone, for example by key and button together, must
  // not repeat the removal, the sound and the cursor change.
  if (gameObject().destroyPending()) return;
  removeObject(gameObject());
  ui::playClick();
  relockCursorOnDesktop();
  // The notice is a separate object from the window, so it has to be taken down explicitly.
  if (engine::GameObject* m = _MessageWindow.get()) m->destroy();
}

void ShopWindow::_AddCheatMoney() {
  // The first nine clicks only count. The tenth and each later one add 10000, so twelve clicks
  // give 30000. The count belongs to this window and starts again at 0 in a newly opened one.
  if (++_ClickCheat > 9) {
    Vostrel::_Money += 10000;
    LoadSaveClass::_SaveData();
    EventManager::TriggerEvent("changeMoney");
  }
}

// --- the skins shop ---------------------------------------------------------------------

void PanelSkinItem::registerType(engine::ClassBuilder<PanelSkinItem>& c) {
  c.field("_PrefabMaterialPath", &PanelSkinItem::_PrefabMaterialPath);
}

void PanelSkinItem::_Click() {
  if (SkinsShop* shop = _SkinsShop.get()) shop->select(*this);
}

void SkinsShop::registerType(engine::ClassBuilder<SkinsShop>& c) {
  c.field("_SetupBody", &SkinsShop::_SetupBody)
      .field("_SetupLegs", &SkinsShop::_SetupLegs)
      .field("_SetupFull", &SkinsShop::_SetupFull)
      .field("_SetupHut", &SkinsShop::_SetupHut)
      .field("_HatsText", &SkinsShop::_HatsText)
      .method("_BuySkin", &SkinsShop::_BuySkin)
      .method("_UseSelectSkin", &SkinsShop::_UseSelectSkin)
      .method("_OpenHats", &SkinsShop::_OpenHats);
}

void SkinsShop::onStart() {
  instance = engine::Ref<SkinsShop>(this);
  open(uiText(kTextSkins));
  setLabel(_HatsText, uiText(kTextHats));

  // Skin materials, by the number their names begin with; head materials
  // (a name with "_") belong to a skin and are no entry of their own.
  auto all = engine::resources().loadAll<engine::MaterialAsset>(_path);
  std::vector<std::string> names;
  for (const auto& [name, m] : all)
    if (name.find('_') == std::string::npos) names.push_back(name);
  // Sorting by number puts "2" before "10", which plain text order would not. Names with equal
  // numbers, including those without any, which count as 0, keep the order they were loaded in.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return GetLeadingNumber(a) < GetLeadingNumber(b); });

  auto stageT = engine::resources().load<engine::Template>(kSkinStage);
  auto cellT = engine::resources().load<engine::Template>(kSkinCell);
  engine::GameObject* content = _content.get();
  // Without both templates and the content object there is nothing to fill, so the window stays
  // empty and no first entry is scheduled.
  if (!stageT || !cellT || !content) return;
  int i = 0;
  for (const std::string& name : names) {
    std::shared_ptr<const SkinData> data = SkinData::load(_path + name);
    // A skin without a record is skipped before i is raised, so it leaves no gap in the row of
    // stages.
    if (!data) {
      engine::log::error(gameObject().path(), "SkinsShop: no skin record in " + _path + " for " + name);
      continue;
    }
    const engine::render::TargetId target = previewTarget(world());
    // Stages stand 4 m apart along x: the first at -1004, the second at -1008, the third at -1012.
    engine::GameObject* stage =
        world().instantiate(*stageT, engine::Vec3(-1004.f - 4.f * float(i), -1000, -1000), engine::Quat(1, 0, 0, 0));
    auto* camera = stage->getComponent<CameraSkin>();
    if (camera) {
      filmInto(camera->_Camera.get(), target);
      camera->_SetupFull = _SetupFull;
      camera->_SetupLegs = _SetupLegs;
      camera->_SetupBody = _SetupBody;
      camera->_SetData();
      camera->_SetMaterial(_path + name);
    }
    auto* cell = world().instantiate(*cellT, content)->getComponent<PanelSkinItem>();
    stage->transform().setParent(&transform(), true);
    ++i;
    // The stage already exists at this point, so i was raised above. Otherwise the next stage
    // would land on the same spot.
    if (!cell) continue;
    cell->_PrefabMaterialPath = _path + name;
    cell->_SkinData = data;
    cell->_SkinsShop = engine::Ref<SkinsShop>(this);
    cell->_CameraSkin = engine::Ref<CameraSkin>(camera);
    cell->show(target, data->moneyToUnlock);
    // A skin counts as owned if it is free or if the dictionary holds an unlocked record with
    // exactly this path. The path is the folder plus the material name, so changing either would
    // detach saved purchases from their skins.
    bool owned = data->moneyToUnlock == 0;
    for (const auto& s : Vostrel::_SkinDictionary)
      if (s && s->_PrefabMaterialPath == cell->_PrefabMaterialPath && s->stateUnlock) owned = true;
    if (owned) {
      cell->_Unlocked = true;
      cell->hideLockAndPrice();
    }
    _SkinItems.emplace_back(cell);
    if (!_FirstItem) _FirstItem = engine::Ref<ShopCell>(cell);
  }
  finishGrid(0.3f);
}

// The selection is stored as a path and turned back into a cell here. It gives null before the
// first selection, and also when the selected cell no longer exists.
PanelSkinItem* SkinsShop::selected() const {
  for (const auto& c : _SkinItems)
    if (c && !_SelectHero.empty() && c->_PrefabMaterialPath == _SelectHero) return c.get();
  return nullptr;
}

// Reached from a cell's click and from the arrow or stick steps in onUpdate. It refreshes the
// large preview, buttons, texts and frames, and stores the path that _BuySkin and _UseSelectSkin
// work from.
void SkinsShop::select(PanelSkinItem& cell) {
  if (_ImageHeroSelect) _ImageHeroSelect->setTarget(cell._Target);
  ui::setActive(_ButtonBuy, false);
  ui::setActive(_ButtonUse, false);
  // The old figure is reset before the new one starts turning. With the order reversed, selecting
  // the same cell twice would leave its figure reset instead of turning.
  if (CameraSkin* previous = _CameraSkin.get()) previous->_SetDefaultPos();
  _CameraSkin = cell._CameraSkin;
  if (CameraSkin* now = _CameraSkin.get()) now->_SetRotateObject();
  const SkinData& d = *cell._SkinData;
  const bool unlocked = cell._Unlocked || d.moneyToUnlock == 0;
  // Both buttons were hidden above, so exactly one of them is shown, whichever entry was selected
  // before.
  ui::setActive(unlocked ? _ButtonUse : _ButtonBuy, true);
  if (_TextPrice) {
    // The dash remains only for a locked skin when none of the three setup flags is set; otherwise
    // the price or the owned mark replaces it.
    _TextPrice->text = " - ";
    if (!unlocked && (_SetupFull || _SetupLegs || _SetupBody))
      _TextPrice->text = uiText(kTextPrice) + ":  " + std::to_string(d.moneyToUnlock);
    else if (unlocked)
      _TextPrice->text = uiText(kTextOwned);
  }
  if (_TextDesk) {
    _TextDesk->text.clear();
    // The statistics are listed only with the full setup; otherwise the description stays empty.
    if (_SetupFull)
      _TextDesk->text = uiText(kTextLevel) + ": " + std::to_string(d.minLevel) + "\n" + uiText(kTextLives) + ": " +
                        std::to_string(d.lifes) + "\n" + uiText(kTextSpeed) + ": " + number(d.speed) + "\n" +
                        uiText(kTextStrength) + ": " + number(d.power) + "\n" + uiText(kTextCooldown) + ": " +
                        number(d.coolDown) + "\n" + uiText(kTextJump) + ": " + number(d.jumpHeight);
  }
  for (const auto& c : _SkinItems)
    if (c && c->_Frame) c->_Frame->setActive(c.get() == &cell);
  _SelectHero = cell._PrefabMaterialPath;
  ui::playClick();
}

void SkinsShop::_BuySkin() {
  PanelSkinItem* cell = selected();
  if (!cell) return;  // nothing selected yet
  const SkinData& d = *cell->_SkinData;
  // The level is tested before the coins, so a player short of both is told about the level. This
  // path returns without the click sound.
  if (Vostrel::_LevelPlayer < d.minLevel) {
    tellOnce(kTextLevelLow);
    return;
  }
  // Having exactly the price is enough: 500 coins for a 500 coin skin leaves 0.
  if (Vostrel::_Money >= d.moneyToUnlock) {
    Vostrel::_Money -= d.moneyToUnlock;
    cell->_Unlocked = true;
    bool recorded = false;
    // A record may already exist with its unlock flag off. It is switched on in place, and a new
    // one is added only if none matches, so a path does not get two records.
    for (const auto& s : Vostrel::_SkinDictionary)
      if (s && s->_PrefabMaterialPath == _SelectHero) {
        s->stateUnlock = true;
        recorded = true;
        break;
      }
    if (!recorded) Vostrel::_SkinDictionary.push_back(std::make_shared<SkinClasses>(SkinClasses{_SelectHero, true}));
    afterPurchase(*cell);
  } else {
    tellOnce(kTextNotEnough);
  }
  ui::playClick();
}

// Tests ownership itself and does not rely on the Use button being hidden.
void SkinsShop::_UseSelectSkin() {
  PanelSkinItem* cell = selected();
  if (!cell || !(cell->_Unlocked || cell->_SkinData->moneyToUnlock == 0)) return;
  // The chosen skin becomes the player's: the body, the statistics and the
  // lives follow it on "changeMySkin".
  MySkin::_PrefabPlayer = _SelectHero;
  // Sent after the path is set, so that listeners find the new skin. The choice is saved before
  // the window closes.
  EventManager::TriggerEvent("changeMySkin");
  LoadSaveClass::_SaveData();
  _Close();
}

void SkinsShop::_OpenHats() {
  // At most one hats shop is opened; while one is up, the button only clicks.
  if (!CanvasHats::instance) ui::instantiatePath(world(), CanvasHats::kTemplate);
  ui::playClick();
}

void SkinsShop::onUpdate() {
  if (CanvasHats::instance) return;  // the hats shop on top has the keys
  keepOpen();
  const WindowKeys keys = readKeys();
  if (keys.close) return _Close();
  if (keys.dx || keys.dy) {
    // Cells that no longer exist are left out, so positions in this list match the count passed to
    // stepInGrid.
    std::vector<PanelSkinItem*> cells;
    for (const auto& c : _SkinItems)
      if (c) cells.push_back(c.get());
    const auto at = std::find(cells.begin(), cells.end(), selected());
    if (_content && !cells.empty()) {
      // The third cell is passed as 2, and no selection as -1, since selected() then returns null
      // and null is never in the list. A negative result leaves the selection as it is.
      const int i = stepInGrid(*_content, int(cells.size()), at == cells.end() ? -1 : int(at - cells.begin()), keys.dx, keys.dy);
      if (i >= 0) select(*cells[size_t(i)]);
    }
  }
}

void SkinsShop::onDestroy() {
  // Cleared only if it points to this window or to nothing, so that a late destruction cannot wipe
  // the reference to a newer shop.
  if (instance.get() == this || !instance) instance.reset();
  for (const auto& c : _SkinItems)
    if (c) releaseTarget(world(), c->_Target);
  leaveOpenWindows(gameObject());
}

// --- the hats shop ----------------------------------------------------------------------------

void CanvasHatsItem::registerType(engine::ClassBuilder<CanvasHatsItem>& c) {
  c.field("_Lock", &CanvasHatsItem::_Lock).field("_PrefabPath", &CanvasHatsItem::_PrefabPath);
}

void CanvasHatsItem::_Click() {
  if (CanvasHats* shop = _CanvasHats.get()) shop->select(*this);
}

void CanvasHats::registerType(engine::ClassBuilder<CanvasHats>& c) {
  c.method("_BuyHat", &CanvasHats::_BuyHat).method("_UseSelectSkin", &CanvasHats::_UseSelectSkin);
}

// Follows the same steps as the skins shop, but the entries keep the order loadAll gives them and
// ownership comes from the hat dictionary alone. A price of 0 does not unlock a hat.
void CanvasHats::onStart() {
  instance = engine::Ref<CanvasHats>(this);
  open(uiText(kTextHats));
  auto stageT = engine::resources().load<engine::Template>(kHatStage);
  auto cellT = engine::resources().load<engine::Template>(kHatCell);
  engine::GameObject* content = _content.get();
  if (!stageT || !cellT || !content) return;
  float a = 0;
  for (const auto& [name, model] : engine::resources().loadAll<engine::Template>(_path)) {
    if (name.find('_') != std::string::npos) continue;  // a hat's data template
    // The record sits beside the model: a hat named "3" reads "3_data" from the same folder.
    std::shared_ptr<const HatData> data = HatData::load(_path + name + "_data");
    if (!data) {
      // Without its record a hat has no price: it is not offered.
      static std::set<std::string> told;
      // The set is static, so each path is reported once per run, however often the shop is
      // opened.
      if (told.insert(_path + name).second)
        engine::log::warn(gameObject().path(), "CanvasHats: no hat record at " + _path + name + "_data; not offered");
      continue;
    }
    _HatData = data;
    const engine::render::TargetId target = previewTarget(world());
    // Noted as soon as it is created, so onDestroy releases it even if the entry ends up without a
    // cell.
    targets_.push_back(target);
    engine::GameObject* stage =
        world().instantiate(*stageT, engine::Vec3(-1005.f - a, kHatStageHeight, -1000), engine::Quat(1, 0, 0, 0));
    auto* camera = stage->getComponent<CameraHat>();
    if (camera) {
      filmInto(camera->_Camera.get(), target);
      if (engine::GameObject* point = camera->_pointHat.get()) wearHat(world(), _path + name, *point);
    }
    stage->transform().setParent(&transform(), true);
    auto* cell = world().instantiate(*cellT, content)->getComponent<CanvasHatsItem>();
    a += 5;
    if (!cell) continue;
    cell->show(target, data->moneyToUnlock);
    cell->_CanvasHats = engine::Ref<CanvasHats>(this);
    cell->_HatData = data;
    cell->_PrefabPath = _path + name;
    for (const auto& h : Vostrel::_HatDictionary)
      if (h && h->_PrefabPath == cell->_PrefabPath && h->stateUnlock) {
        cell->hideLockAndPrice();
        cell->_Lock = false;
      }
    if (!_FirstItem) _FirstItem = engine::Ref<ShopCell>(cell);
  }
  finishGrid(0.1f);
}

// Unlike the skins shop, this one keeps a reference to the selected cell, and the cell's _Lock
// alone decides between price and owned mark and between Buy and Use.
void CanvasHats::select(CanvasHatsItem& cell) {
  if (_ImageHeroSelect) _ImageHeroSelect->setTarget(cell._Target);
  if (_TextPrice) _TextPrice->text = cell._Lock ? uiText(kTextPrice) + ":  " + std::to_string(cell._HatData->moneyToUnlock)
                                                : uiText(kTextOwned);
  if (_TextDesk) _TextDesk->text = cell._HatData->nameSkin;
  ui::setActive(_ButtonBuy, cell._Lock);
  ui::setActive(_ButtonUse, !cell._Lock);
  // The old frame goes off before the new one comes on, so clicking the selected hat again leaves
  // its frame lit.
  if (CanvasHatsItem* previous = _SelectHat.get(); previous && previous->_Frame) previous->_Frame->setActive(false);
  if (cell._Frame) cell._Frame->setActive(true);
  _SelectHat = engine::Ref<CanvasHatsItem>(&cell);
  ui::playClick();
}

// Only the price is checked, as no level is required for a hat. The unlocked record is added
// before afterPurchase, which saves it.
void CanvasHats::_BuyHat() {
  CanvasHatsItem* cell = _SelectHat.get();
  if (!cell) return;
  if (Vostrel::_Money >= cell->_HatData->moneyToUnlock) {
    Vostrel::_Money -= cell->_HatData->moneyToUnlock;
    cell->_Lock = false;
    Vostrel::_HatDictionary.push_back(std::make_shared<HatClasses>(HatClasses{cell->_PrefabPath, true}));
    afterPurchase(*cell);
  } else {
    tellOnce(kTextNotEnough);
  }
  ui::playClick();
}

void CanvasHats::_UseSelectSkin() {
  CanvasHatsItem* cell = _SelectHat.get();
  // A locked hat cannot be worn, even if this is called while Use is hidden.
  if (!cell || cell->_Lock) return;
  MySkin::_PrefabPlayerHat = cell->_PrefabPath;
  EventManager::TriggerEvent("changeMySkin");
  LoadSaveClass::_SaveData();
  _Close();
  // The skins shop below shows the new hat on its figures.
  if (SkinsShop* skins = SkinsShop::instance.get())
    for (const auto& c : skins->_SkinItems)
      if (c && c->_CameraSkin) c->_CameraSkin->_SetMaterial(c->_PrefabMaterialPath);
}

// Only the close key is acted on here; hats are selected by clicking their cells.
void CanvasHats::onUpdate() {
  keepOpen();
  if (readKeys().close) _Close();
}

void CanvasHats::onDestroy() {
  if (instance.get() == this || !instance) instance.reset();
  for (engine::render::TargetId t : targets_) releaseTarget(world(), t);
  // This window leaves the list first, and then the skins shop is joined again. Reversing the two
  // could drop the shop that is still open.
  leaveOpenWindows(gameObject());
  // The skins shop below, if any, stays listed.
  if (SkinsShop* skins = SkinsShop::instance.get()) joinOpenWindows(skins->gameObject());
}

// --- the mirror --------------------------------------------------------------------------------

void ShopTrigger::registerType(engine::ClassBuilder<ShopTrigger>& c) {
  c.field("_path", &ShopTrigger::_path)
      .field("_SetupBody", &ShopTrigger::_SetupBody)
      .field("_SetupLegs", &ShopTrigger::_SetupLegs)
      .field("_SetupFull", &ShopTrigger::_SetupFull)
      .field("_SetupHut", &ShopTrigger::_SetupHut);
}

void ShopTrigger::onTriggerEnter(engine::Collider& other) {
  // While the shop opened by this trigger still exists, walking in again does nothing. Once it is
  // gone the reference is empty and the next entry opens a new one.
  if (!other.gameObject().compareTag("Player") || _store) return;
  engine::GameObject* w = ui::instantiatePath(world(), SkinsShop::kTemplate);
  auto* shop = w ? w->getComponent<SkinsShop>() : nullptr;
  if (!shop) return;
  _store = engine::Ref<SkinsShop>(shop);
  // These values have to be in place before SkinsShop::onStart runs, because it reads the path and
  // the flags while building the cells.
  shop->_path = _path;
  shop->_SetupBody = _SetupBody;
  shop->_SetupLegs = _SetupLegs;
  shop->_SetupFull = _SetupFull;
  shop->_SetupHut = _SetupHut;
  // Clears the player's movement input as the shop opens.
  if (FPSController* p = Vostrel::_FPSController.get()) p->_ResetControllMove();
}

// --- the dump ----------------------------------------------------------------------------------

nlohmann::json shopDump(engine::World&) {
  nlohmann::json entries = nlohmann::json::array();
  // The hats shop is checked first because it lies over the skins shop, so with both open only the
  // hats are reported.
  if (CanvasHats* hats = CanvasHats::instance.get()) {
    // The hats shop keeps no list of its cells, so they are collected from the content object;
    // without one the list is empty.
    for (CanvasHatsItem* c : hats->_content ? hats->_content->getComponentsInChildren<CanvasHatsItem>() : std::vector<CanvasHatsItem*>{})
      entries.push_back({{"path", c->_PrefabPath}, {"price", c->_HatData ? c->_HatData->moneyToUnlock : 0},
                         {"owned", !c->_Lock}, {"selected", hats->_SelectHat.get() == c}});
    return {{"kind", "hats"}, {"entries", entries}};
  }
  if (SkinsShop* skins = SkinsShop::instance.get()) {
    // Free skins are reported as owned too, since onStart marks them unlocked.
    for (const auto& c : skins->_SkinItems)
      if (c)
        entries.push_back({{"path", c->_PrefabMaterialPath}, {"price", c->_SkinData->moneyToUnlock},
                           {"owned", c->_Unlocked}, {"selected", c->_PrefabMaterialPath == skins->_SelectHero}});
    return {{"kind", "skins"}, {"entries", entries}};
  }
  return nullptr;
}

}  // namespace game
