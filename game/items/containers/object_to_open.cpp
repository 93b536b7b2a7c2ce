/*
 * Fills a container's contents list and opens the shared window on it. The kinds add their entries
 * in onStart, through addItemByName or _AddItemToObject, and _Action later starts _OpenObject,
 * which hands the window the same list. Window and container share ownership of that list, so a
 * change made by one is seen by the other.
 */
#include "game/items/containers/object_to_open.h"

#include "engine/core/random.h"
#include "game/core/prefab_s.h"
#include "game/core/vostrel.h"
#include "game/items/containers/canvas_object_to_open.h"
#include "game/items/objects.h"
#include "game/player/canvas_controll.h"
#include "game/player/outline.h"

namespace game {

void ObjectToOpen::registerType(engine::ClassBuilder<ObjectToOpen>& c) {
  c.field("_parentObject", &ObjectToOpen::_parentObject).field("_window", &ObjectToOpen::_window);
}

void Vendings::registerType(engine::ClassBuilder<Vendings>& c) {
  c.field("_Objects", &Vendings::_Objects).field("_Cols", &Vendings::_Cols);
}

void RubbishBin::registerType(engine::ClassBuilder<RubbishBin>& c) {
  c.field("_ObjectsRandom", &RubbishBin::_ObjectsRandom)
      .field("_ColsRandom", &RubbishBin::_ColsRandom)
      .field("_Random", &RubbishBin::_Random);
}

void ObjectToOpen::onStart() {}

void ObjectToOpen::_Action() { startRoutine(_OpenObject()); }

// Does nothing for a null item. A repeated item becomes a second entry, as counts are not merged.
void ObjectToOpen::_AddItemToObject(Objects* _ObjectsAddT, std::int32_t _ColsT) {
  if (!_ObjectsAddT) return;
  _ObjectsInObjectToOpen->push_back({_ObjectsAddT->_Name, _ObjectsAddT->_Ico, 0, _ColsT, {}});
}

bool ObjectToOpen::addItemByName(const std::string& name, std::int32_t cols, bool priced) {
  std::optional<ItemRead> read = readItem(name);
  if (!read) return false;  // told once, by the store or by readItem
  // The entry copies name, icon and price, so it stays valid once releaseItem has run on the next
  // line.
  _ObjectsInObjectToOpen->push_back({read->item->_Name, read->item->_Ico, priced ? read->item->price : 0, cols, {}});
  releaseItem(*read);
  return true;
}

engine::Routine ObjectToOpen::_OpenObject() {
  co_await engine::WaitSeconds{0.05f};
  CanvasControll* controls = CanvasControll::instance.get();
  // With no CanvasControll in the scene, clicks count as accepted.
  const bool clicksAccepted = !controls || controls->_Click3DWorld;
  // One container window at a time: a second press in the same frame finds
  // the first window already made.
  if (!Vostrel::_openedWindows.empty() || !clicksAccepted || _window || CanvasObjectToOpen::instance) co_return;
  if (Outline* outline = _Outline.get()) {
    // The outline goes at the first opening that passes the checks, and the cleared reference
    // makes later openings skip this step.
    outline->gameObject().removeComponent(outline);
    _Outline.reset();
  }
  std::shared_ptr<const engine::Template> t =
      PrefabS::instance ? PrefabS::instance->_Load(kWindowTemplate) : world().resources().load<engine::Template>(kWindowTemplate);
  if (!t) co_return;
  engine::GameObject* w = world().instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  auto* window = w->getComponent<CanvasObjectToOpen>();
  if (!window) co_return;
  _window = engine::Ref<CanvasObjectToOpen>(window);
  window->_ObjectRenderData = _parentObject;
  // The list itself is shared here, not copied, which is how units taken in the window leave the
  // container too.
  window->_ObjectsInObjectToOpen = _ObjectsInObjectToOpen;
}

void Vendings::onStart() {
  ObjectToOpen::onStart();
  // A name without a matching count still gets an entry, with 0 units: three names with counts {5,
  // 2} give 5, 2 and 0.
  for (std::size_t i = 0; i < _Objects.size(); ++i) addItemByName(_Objects[i], i < _Cols.size() ? _Cols[i] : 0, true);
}

void RubbishBin::onStart() {
  ObjectToOpen::onStart();
  for (std::size_t i = 0; i < _ObjectsRandom.size(); ++i) {
    const std::int32_t n = i < _ColsRandom.size() ? _ColsRandom[i] : 0;
    const std::int32_t top = randomTop(n);
    // Rolled once, when the container starts. For a listed 3 a bin gives 0 to 3 and a FileCabinet
    // 0 to 2. A listed 0 makes the cabinet's top -1, and the check then gives 0 without calling
    // the generator on an inverted range.
    addItemByName(_ObjectsRandom[i], _Random ? (top > 0 ? engine::gameRandom().rangeInclusive(0, top) : 0) : n);
  }
}

void trashCanTest::onStart() {
  auto* container = getComponent<UniversalOpenObject>();
  if (!container) return;
  for (const auto& [name, count] : {std::pair<const char*, std::int32_t>{"key_blue", 1}, {"ammo_shotguns", 21}}) {
    std::optional<ItemRead> read = readItem(name);
    if (!read) continue;
    // The list exists from creation, so this works whether or not the container's own onStart has
    // run.
    container->_AddItemToObject(read->item.get(), count);
    releaseItem(*read);
  }
}

}  // namespace game
