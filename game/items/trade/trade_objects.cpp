/*
 * Runs a stand that shows one item under a floating price and sells it into the backpack. Start-up
 * takes the price from the item's record, then a routine brings in the copy on show and its label
 * two seconds later. A tap passes through a short delay to the purchase, which changes coins and
 * units in the shared Vostrel state, raises events and saves. The label turns itself towards the
 * viewer in its late update.
 */
#include "game/items/trade/trade_objects.h"

#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "game/core/event_manager.h"
#include "game/core/load_save_class.h"
#include "game/core/prefab_s.h"
#include "game/core/rooms.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/items/backpack/back_pack.h"
#include "game/items/trade/gift_window.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {

constexpr const char* kGiftTemplate = "UI/ImageGift";
constexpr int kTextAlreadyHave = 29;
constexpr int kTextNotEnough = 16;

std::shared_ptr<const engine::Template> load(engine::World& world, const std::string& path) {
  // Falls back to the world's own resources, so a scene without a PrefabS can still load.
  return PrefabS::instance ? PrefabS::instance->_Load(path) : world.resources().load<engine::Template>(path);
}

}  // namespace

engine::GameObject* openGiftWindow(engine::World& world, const std::string& picture) {
  std::shared_ptr<const engine::Template> t = load(world, kGiftTemplate);
  if (!t) return nullptr;
  engine::GameObject* w = world.instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  // The window is found by its interface; a template without one still opens, only without the
  // picture.
  if (auto* gift = engine::GameObject::castTo<IGiftWindow>(w->find(IGiftWindow::staticType()))) gift->showPicture(picture);
  return w;
}

void TradeObjects::registerType(engine::ClassBuilder<TradeObjects>& c) {
  c.field("_Price", &TradeObjects::_Price)
      .field("_nameObject", &TradeObjects::_nameObject)
      .field("_oneCopy", &TradeObjects::_oneCopy)
      .field("_PositionPlace", &TradeObjects::_PositionPlace)
      .method("_ActionC", &TradeObjects::_ActionC);
}

void TradeObjects::onStart() {
  // The price is known from the item's record at once: a tap before the
  // item is on show pays it too, rather than the stand's placeholder.
  if (std::optional<ItemRead> read = readItem(_nameObject)) {
    // Copied out before the item is released. A name that cannot be read leaves _Price at its set
    // value.
    _Price = read->item->price;
    releaseItem(*read);
  }
  startRoutine(_LoadItem());
}

engine::Routine TradeObjects::_LoadItem() {
  co_await engine::WaitSeconds{2};
  engine::GameObject* place = _PositionPlace ? _PositionPlace.get() : &gameObject();
  const engine::Vec3 at = place->transform().position();
  _tmpRotation = place->transform().localRotation();
  std::shared_ptr<const engine::Template> t = load(world(), "Objects/" + _nameObject);
  if (!t) co_return;
  engine::GameObject* shown = world().instantiate(*t, at, _tmpRotation);
  shown->transform().setParent(&transform(), true);
  placeInRooms(*shown);
  _Display = engine::Ref<engine::GameObject>(shown);
  if (auto* item = shown->getComponent<Objects>()) {
    // What the stand needs from the item's script is taken before the script is removed. This
    // price replaces the one read at start and is the one the label below shows.
    _MeshRenderer = item->_MeshRenderer;
    _Price = item->price;
    shown->removeComponent(item);
  }
  // Taps reach the stand, not the copy on show.
  for (engine::BoxCollider* box : shown->getComponents<engine::BoxCollider>()) shown->removeComponent(box);
  if (std::shared_ptr<const engine::Template> label = load(world(), kPriceLabel)) {
    // The label is filled in once, after _Price has its final value here; a later change to _Price
    // would not reach the text.
    engine::GameObject* l = world().instantiate(*label, &gameObject());
    l->transform().setLocalPosition({0, 1, 0});
    if (auto* p = l->getComponent<text3Dprice>(); p && p->_RichText) p->_RichText->text = std::to_string(_Price);
  }
}

void TradeObjects::_Action() { startRoutine(tap()); }

engine::Routine TradeObjects::tap() {
  co_await engine::WaitSeconds{0.05f};
  // The flag is read after the wait, so its value 0.05 s after the tap decides. With no
  // CanvasControll the tap goes through.
  if (!CanvasControll::instance || CanvasControll::instance->_Click3DWorld) _ActionC();
}

void TradeObjects::_ActionC() {
  // Nothing is sold while a BackPack instance exists.
  if (BackPack::instance) return;
  std::shared_ptr<BackPacks> entry = findBackPackEntry(_nameObject);
  // An entry left at zero units does not count as owned, so a one-copy item can be bought again
  // once it is used up.
  if (_oneCopy && entry && entry->_Count > 0) {
    _message = Vostrel::_Message(VostrelTranslateConts::text(kTextAlreadyHave), kMessageSeconds, "");
    return;
  }
  if (Vostrel::_Money >= _Price) {
    // Coins change before the event is raised, so whoever handles it reads the new balance.
    Vostrel::_Money -= _Price;
    EventManager::TriggerEvent("changeMoney");
    playSound("Sounds/Standart/coin", transform().position());
    // _Count is the stand's own, so one payment can deliver several units: an entry of 3 and a
    // stand count of 5 make 8. A new entry is added only when the item has none.
    if (entry) entry->_Count += _Count;
    else Vostrel::_BackPack.push_back(std::make_shared<BackPacks>(BackPacks{_nameObject, _Count}));
    EventManager::TriggerEvent("updateBackPack", EventPayload::of(_nameObject));
    if (_oneCopy) _ShowGiftWindow();
    // Comes after both payment and delivery, so the save does not fall between them.
    LoadSaveClass::_SaveData();
  } else if (!_message) {
    _message = Vostrel::_Message(VostrelTranslateConts::text(kTextNotEnough), kMessageSeconds, "");
  }
}

void TradeObjects::_ShowGiftWindow() {
  std::optional<ItemRead> read = readItem(_nameObject);
  if (!read) return;
  openGiftWindow(world(), read->item->_Ico);
  releaseItem(*read);
}

// --- the price label ---------------------------------------------------------------

void text3Dprice::registerType(engine::ClassBuilder<text3Dprice>& c) { c.field("_RichText", &text3Dprice::_RichText); }

void text3Dprice::onLateUpdate() {
  // The player's eyes, or the scene's main camera where there is no player.
  const engine::Transform* eye = nullptr;
  // A player without a right camera is treated like no player, and the main camera is used
  // instead.
  if (FPSController* player = Vostrel::_FPSController.get(); player && player->_cameraR) eye = &player->_cameraR->transform();
  else if (engine::Camera* camera = engine::Camera::main(world())) eye = &camera->transform();
  if (!eye) return;
  // Glyphs read along +Z: turn the label's back to the eyes, upright.
  engine::Vec3 away = transform().position() - eye->position();
  // Dropping the height keeps the label upright. With the label at (0, 3, 0) and the eyes at (0,
  // 1.7, 4), the difference (0, 1.3, -4) becomes (0, 0, -4), and the label's +Z points along -Z,
  // away from the eyes.
  away.y = 0;
  // Eyes straight above or below leave a vector of almost no length, which cannot be normalized;
  // the label keeps its last rotation.
  if (glm::length(away) < 1e-4f) return;
  transform().setRotation(engine::lookRotation(glm::normalize(away)));
}

}  // namespace game
