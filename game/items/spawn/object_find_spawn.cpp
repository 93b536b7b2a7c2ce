#include "game/items/spawn/object_find_spawn.h"

#include "engine/core/log.h"
#include "game/items/spawn/markers.h"

namespace game {

void ObjectFindSpawn::registerType(engine::ClassBuilder<ObjectFindSpawn>& c) {
  c.field("_nameSpawnPoint", &ObjectFindSpawn::_nameSpawnPoint);
}

void ObjectFindSpawn::onStart() {
  // The name comes from level data: only marker kinds are looked up, so a
  // typo or another class's name leaves the object where it is.
  const engine::ClassInfo* kind = engine::registry().find(_nameSpawnPoint);
  if (!kind || !kind->type->isA(SpawnMarker::staticType())) {
    engine::log::warn(gameObject().path(), "ObjectFindSpawn: \"" + _nameSpawnPoint + "\" is no marker kind");
    return;
  }
  const std::vector<engine::Component*> markers = world().findAll(kind->type);
  if (markers.empty()) return;
  const int pick = world().random().rangeInclusive(0, int(markers.size()) - 1);
  transform().setPosition(markers[size_t(pick)]->transform().position());
}

}  // namespace game
