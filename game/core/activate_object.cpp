/*
 * Counts a delay down by frame time and switches a referenced object on when it runs out.
 */
#include "game/core/activate_object.h"

namespace game {

void ActivateObject::onUpdate() {
  _timeStart -= world().time().deltaTime;
  if (_timeStart <= 0 && _object) _object->setActive(true);
}

void ActivateObject::registerType(engine::ClassBuilder<ActivateObject>& c) {
  c.field("_timeStart", &ActivateObject::_timeStart).field("_object", &ActivateObject::_object);
}

}  // namespace game
