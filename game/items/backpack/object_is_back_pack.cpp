/*
 * Removes a level item at start when _DestroyIfHave is set and the backpack holds more than 0 of
 * its name; an entry whose count has dropped to 0 leaves the item in place.
 */
#include "game/items/backpack/object_is_back_pack.h"

namespace game {

void ObjectIsBackPack::registerType(engine::ClassBuilder<ObjectIsBackPack>& c) {
  c.field("_DestroyIfHave", &ObjectIsBackPack::_DestroyIfHave).field("_Objects", &ObjectIsBackPack::_Objects);
}

void ObjectIsBackPack::onCreate() { _Objects = engine::Ref<Objects>(getComponent<Objects>()); }

void ObjectIsBackPack::onStart() {
  _Objects = engine::Ref<Objects>(getComponent<Objects>());
  if (!_DestroyIfHave || !_Objects) return;
  auto entry = findBackPackEntry(_Objects->_Name);
  if (!entry || entry->_Count <= 0) return;
  gameObject().setActive(false);
  gameObject().destroy();
}

}  // namespace game
