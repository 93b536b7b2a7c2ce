/*
 * Keeps a static map from designer-set numbers to live objects, which each component joins on
 * start and leaves on destruction. The first object to claim a number holds it, and later
 * claimants are logged and stay out. Lookups and removals go by number alone, while the highest
 * number seen is tracked separately to hand out new ones.
 */
#include "game/core/object_id.h"

#include "engine/core/log.h"
#include "game/core/start_values.h"

namespace game {

std::map<std::int32_t, engine::Ref<engine::GameObject>> ObjectId::_ObjectIdDict = startValue(ObjectId::_ObjectIdDict);
std::int32_t ObjectId::_maxId = startValue(ObjectId::_maxId, 0);

void ObjectId::onStart() {
  if (_ObjectIdDict.count(_id)) {
    engine::log::error(gameObject().path(), "object id " + std::to_string(_id) + " is used twice; not registered");
    return;
  }
  _ObjectIdDict[_id] = &gameObject();
  registered_ = true;
  if (_id > _maxId) _maxId = _id;
}

void ObjectId::onDestroy() {
  // Only the registered holder of a number takes it out: the destruction of
  // a duplicate must not make the scripts lose the first object.
  if (!registered_) return;
  auto it = _ObjectIdDict.find(_id);
  // The table may have been emptied or refilled since this object registered, so the entry is
  // erased only if it still points here.
  if (it != _ObjectIdDict.end() && it->second.weak().lock().get() == &gameObject()) _ObjectIdDict.erase(it);
}

engine::GameObject* ObjectId::GetObjectById(std::int32_t id) {
  auto it = _ObjectIdDict.find(id);
  // An entry whose reference is empty is treated like a missing one.
  if (it != _ObjectIdDict.end() && it->second) return it->second.get();
  engine::log::warn("ObjectId", "no object registered under id " + std::to_string(id));
  return nullptr;
}

void ObjectId::RemoveObjectById(std::int32_t id) {
  if (_ObjectIdDict.erase(id) == 0)
    engine::log::warn("ObjectId", "RemoveObjectById: no object registered under id " + std::to_string(id));
}

// Raises the mark at once, so two calls made before either object registers still differ: with
// _maxId at 7 they return 8 and 9.
std::int32_t ObjectId::GetFreeId() { return ++_maxId; }

void ObjectId::registerType(engine::ClassBuilder<ObjectId>& c) { c.field("_id", &ObjectId::_id); }

}  // namespace game
