/*
 * Moves items between the level, the list Vostrel::_BackPack and the player's hand. A pick-up ends
 * in _AddToBackPack(), which merges into the entry of the same name; using an item lowers that
 * entry's count; the in-hand calls pass straight on to itemHolder(). Separately, readItem()
 * instantiates a template under an inactive holder to read its data, and a successful read must be
 * followed by releaseItem() or the instance stays below the holder.
 */
#include "game/items/objects.h"

#include <set>

#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/held_items.h"
#include "game/core/prefab_s.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/items/item_holder.h"

namespace game {

namespace {
constexpr int kTextOutOfStock = 21;   // "Item out of stock"
}  // namespace

void Objects::registerType(engine::ClassBuilder<Objects>& c) {
  c.field("_Ico", &Objects::_Ico)
      .field("_Name", &Objects::_Name)
      .field("_Count", &Objects::_Count)
      .field("triggerOn", &Objects::triggerOn)
      .field("backPackUse", &Objects::backPackUse)
      .field("price", &Objects::price)
      .field("_Trade", &Objects::_Trade)
      .field("_MessageItemOut", &Objects::_MessageItemOut)
      .method("_AddToBackPack", &Objects::_AddToBackPack);
}

// Null entries are skipped. The entry returned is the shared one, so a change to its _Count
// changes the backpack itself.
std::shared_ptr<BackPacks> findBackPackEntry(const std::string& name) {
  for (const auto& entry : Vostrel::_BackPack)
    if (entry && entry->_NameItem == name) return entry;
  return nullptr;
}

namespace {
std::set<std::string> toldBadItems;            // each template without Objects is told once per run
engine::Ref<engine::GameObject> readerHolder;  // inactive: instances below it never come alive
}  // namespace

void forgetItemReads() {
  toldBadItems.clear();
  readerHolder.reset();
}

std::optional<ItemRead> readItem(const std::string& name) {
  engine::World* world = engine::World::current();
  if (!world) return std::nullopt;
  const std::string path = "Objects/" + name;
  std::shared_ptr<const engine::Template> t =
      PrefabS::instance ? PrefabS::instance->_Load(path) : world->resources().load<engine::Template>(path);
  if (!t) return std::nullopt;  // the store tells a missing template once, with its path
  // The holder belongs to one world, so a change of world or a reset makes a new one. It must be
  // inactive before anything is instantiated below it, or the copy would come alive.
  if (!readerHolder || &readerHolder->world() != world) {
    readerHolder = engine::Ref<engine::GameObject>(world->createObject("ItemReader"));
    readerHolder->setActive(false);
  }
  engine::GameObject* instance = world->instantiate(*t, readerHolder.get());
  auto* item = instance->getComponent<Objects>();
  if (!item) {
    // insert() reports true only for a name not yet in the set, so repeated reads of a bad
    // template warn once, while the instance is removed every time.
    if (toldBadItems.insert(name).second) engine::log::warn(path, "the item template carries no Objects behaviour: the entry is skipped");
    instance->destroy();
    return std::nullopt;
  }
  // The Strong reference keeps the Objects data readable after the instance is destroyed; the
  // weapon flag is taken now because the instance is still whole.
  return ItemRead{engine::Strong<Objects>(item), instance, instance->getComponent<Weapons>() != nullptr};
}

void releaseItem(ItemRead& read) {
  if (!read.instance) return;
  read.instance->destroy();
  // Cleared so that a second release of the same read does nothing.
  read.instance = nullptr;
}

void playSound(const std::string& path, engine::Vec3 position) {
  if (PrefabS::instance) PrefabS::instance->_LoadAsync(path, position, engine::Quat(1, 0, 0, 0));
}

void Objects::onTriggerEnter(engine::Collider& other) {
  // _Action() is virtual, so an item that overrides it runs its own action here instead of the
  // plain pick-up.
  if (triggerOn && other.gameObject().compareTag("Player")) _Action();
}

void Objects::_AddToBackPack() {
  playSound("Sounds/Standart/item", transform().position());
  if (auto entry = findBackPackEntry(_Name)) {
    entry->_Count += _Count;
  } else {
    auto added = std::make_shared<BackPacks>();
    added->_NameItem = _Name;
    added->_Count = _Count;
    Vostrel::_BackPack.push_back(std::move(added));
  }
  // Sent after the entry is updated, so a listener that looks up _Name finds the new count.
  EventManager::TriggerEvent("updateBackPack", EventPayload::of(_Name));
  gameObject().setActive(false);
  gameObject().destroy();
}

std::int32_t Objects::_GetCountInBackPack() {
  auto entry = findBackPackEntry(_Name);
  return entry ? entry->_Count : 0;
}

std::int32_t Objects::_ActionInBackpack() {
  auto entry = findBackPackEntry(_Name);
  if (!entry) return 0;
  // With _Count at 1, this call returns 0 and the entry stays in the list. The next call finds 0,
  // shows the message unless one is already held, and returns 0 again.
  if (entry->_Count > 0) {
    --entry->_Count;
  } else if (!_MessageItemOut) {
    _MessageItemOut = engine::Ref<engine::GameObject>(
        Vostrel::_Message(VostrelTranslateConts::text(kTextOutOfStock), kMessageSeconds, ""));
  }
  return entry->_Count;
}

void Objects::_SetTool(std::int32_t _Damage) { itemHolder().setTool(*this, _Damage); }
void Objects::_SetToolViewFirst() { itemHolder().setToolViewFirst(*this); }
void Objects::_SetWeapon() { itemHolder().setWeapon(*this); }
void Objects::_createShootCanvas() { itemHolder().createShootCanvas(*this); }
void Objects::_createShootCanvasSnipers() { itemHolder().createShootCanvasSnipers(*this); }

void Objects::SetLayerRecursively(engine::GameObject* obj, int newLayer) {
  if (!obj) return;
  obj->setLayer(newLayer);
  engine::Transform& t = obj->transform();
  for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(&t.child(i)->gameObject(), newLayer);
}

void Objects::_destroyShootObject() { itemHolder().destroyShootObject(); }
void Objects::_destroyToolFirst() { itemHolder().destroyToolFirst(); }
void Objects::_destroyToolObject() { itemHolder().destroyToolObject(); }

}  // namespace game
