/*
 * Shared helpers for the level scripts: they load and spawn templates, put items on markers or
 * into containers, and reach the player's controls, hearing, tool, backpack and achievements. Most
 * spawning goes through levelTemplate, and the marker helpers build on markersOf. A missing
 * template, marker or container is logged and reported as null or false, so one bad placement does
 * not stop a level's set-up. Player data is read from Vostrel's shared state.
 */
#include "game/levels/level_common.h"

#include <algorithm>

#include "engine/audio/audio_scene.h"
#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/object_id.h"
#include "game/core/prefab_s.h"
#include "game/core/rooms.h"
#include "game/core/vostrel.h"
#include "game/items/backpack/back_pack.h"
#include "game/items/containers/object_to_open.h"
#include "game/items/objects.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"

namespace game {

// Goes through the PrefabS cache when there is one, else straight to the world's resources. The
// result can be null, so callers test it before instantiating.
std::shared_ptr<const engine::Template> levelTemplate(engine::World& world, const std::string& path) {
  PrefabS* cache = PrefabS::instance.get();
  auto t = cache ? cache->_Load(path) : world.resources().load<engine::Template>(path);
  if (!t) engine::log::warn("levels", "no template \"" + path + "\"");
  return t;
}

engine::GameObject* spawnTemplate(engine::World& world, const std::string& path, engine::Vec3 position,
                                  engine::Quat rotation) {
  auto t = levelTemplate(world, path);
  return t ? world.instantiate(*t, position, rotation) : nullptr;
}

void playBlackWhite(engine::World& world) { spawnTemplate(world, "UI/CanvasFxBlackWhite", engine::Vec3(0)); }

void showControls(bool on) {
  if (CanvasControll* controls = CanvasControll::instance.get()) on ? controls->_Show() : controls->_Hide();
}

// Does nothing while there is no player or the player has no listener, so it can be called at any
// stage of a level.
void setPlayerHearing(bool on) {
  if (FPSController* player = Vostrel::_FPSController.get())
    if (engine::AudioListener* ear = player->_SoundListener.get()) ear->setEnabled(on);
}

std::vector<engine::GameObject*> markersOf(engine::World& world, const std::string& className) {
  std::vector<engine::GameObject*> out;
  for (engine::Component* c : world.findAll(className)) out.push_back(&c->gameObject());
  return out;
}

engine::GameObject* firstMarker(engine::World& world, const std::string& className) {
  auto all = markersOf(world, className);
  if (all.empty()) {
    engine::log::warn("levels", "no " + className + " marker in the level");
    return nullptr;
  }
  return all.front();
}

engine::GameObject* spawnAtMarker(engine::World& world, const std::string& path, const std::string& markerClass) {
  engine::GameObject* marker = firstMarker(world, markerClass);
  if (!marker) return nullptr;
  return spawnTemplate(world, path, marker->transform().position());
}

engine::GameObject* placeOnMarker(engine::World& world, const std::string& item, const std::string& markerClass,
                                  bool lowered) {
  auto all = markersOf(world, markerClass);
  if (all.empty()) {
    engine::log::warn("levels", "no " + markerClass + " marker for " + item);
    return nullptr;
  }
  // The markers of the class compete for one item: of three markers, one index from 0 to 2 is
  // drawn and the others stay empty.
  engine::GameObject* marker = all[std::size_t(world.random().range(0, int(all.size())))];
  auto t = levelTemplate(world, "Objects/" + item);
  if (!t) return nullptr;
  engine::GameObject* o = world.instantiate(*t, marker);
  // The item is a child of the marker, so these local values line it up with the marker and
  // replace any offset of its own; lowered drops it 0.09 along the marker's own y axis.
  o->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
  o->transform().setLocalPosition(lowered ? engine::Vec3(0, -0.09f, 0) : engine::Vec3(0));
  placeInRooms(*o);
  // Read after the item has its final place. The casts for the log cut towards zero, so -3.7 is
  // written as -3.
  const engine::Vec3 at = o->transform().position();
  // Named by the scene: the mansion's placements and then the farm's, in one
  // log, must not read as two placements of one level.
  engine::log::info(world.sceneName(), item + " on " + marker->name() + " at (" + std::to_string(int(at.x)) + ", " +
                                  std::to_string(int(at.y)) + ", " + std::to_string(int(at.z)) + ")");
  return o;
}

bool placeInContainer(engine::World& world, const std::string& item, std::int32_t count,
                      const std::vector<std::int32_t>& ids) {
  if (ids.empty()) return false;
  // One id is drawn and no other is tried if it fails, so each id in the list has to belong to a
  // container. An id listed twice is drawn more often.
  const std::int32_t id = ids[std::size_t(world.random().range(0, int(ids.size())))];
  engine::GameObject* holder = ObjectId::GetObjectById(id);
  UniversalOpenObject* container = holder ? holder->getComponent<UniversalOpenObject>() : nullptr;
  if (!container) {
    engine::log::warn("levels", "object " + std::to_string(id) + " is no container for " + item);
    return false;
  }
  // The container reads the item's name and icon from an instance of it,
  // which goes again at once.
  auto t = levelTemplate(world, "Objects/" + item);
  if (!t) return false;
  engine::GameObject* copy = world.instantiate(*t, holder->transform().position(), engine::Quat(1, 0, 0, 0));
  Objects* held = copy->getComponent<Objects>();
  if (held) container->_AddItemToObject(held, count);
  engine::log::info(world.sceneName(), std::to_string(count) + " " + item + " in " + holder->name() + " (object " +
                                  std::to_string(id) + ")");
  removeObject(*copy);
  // False here means the template has no Objects component, so nothing was put into the container.
  return held != nullptr;
}

// Gives the shared record itself, not a copy: setting _Completed on it changes the entry in
// Vostrel's list. Null entries are skipped.
std::shared_ptr<Achivments> achievementRecord(std::int32_t id) {
  for (const auto& a : Vostrel::_Achivments)
    if (a && a->_IDtask == id) return a;
  return nullptr;
}

void completeAchievement(std::int32_t id, bool levelUpOnce) {
  auto record = achievementRecord(id);
  if (!record) {
    engine::log::warn("levels", "no achievement " + std::to_string(id));
    return;
  }
  // Has to come before _Completed is set, or a first completion would look like a repeat. With
  // levelUpOnce, a repeat clears _changeLevelUp; a first completion leaves it as it was.
  if (levelUpOnce && record->_Completed) Vostrel::_changeLevelUp = false;
  record->_Completed = true;
}

std::string toolInHand() {
  FPSController* player = Vostrel::_FPSController.get();
  valueTool* tool = player ? player->_valueTool.get() : nullptr;
  return tool ? tool->_name : std::string();
}

// Whatever is in hand is destroyed, since that call takes no name; the caller first checks with
// toolInHand that it is this item. The event comes last, so listeners find the backpack already
// one item shorter.
void useUpTool(const std::string& item) {
  Objects::_destroyToolObject();
  BackPack::_DeleteItem(item, 1, false);
  EventManager::TriggerEvent("updateBackPack", EventPayload::of(item));
}

// The entry stays owned by Vostrel::_BackPack, so the pointer must not be kept once entries may be
// removed. The first entry with the name wins; null means there is none.
BackPacks* backpackEntry(const std::string& item) {
  for (const auto& e : Vostrel::_BackPack)
    if (e && e->_NameItem == item) return e.get();
  return nullptr;
}

}  // namespace game
