/*
 * Counts a timer down each frame and, once it is spent, clears the outline flag on the object's
 * renderers and removes this component.
 */
#include "game/player/outline.h"

#include "engine/render/render_scene.h"

namespace game {

void Outline::registerType(engine::ClassBuilder<Outline>& c) { c.field("_TimeDelete", &Outline::_TimeDelete); }

void Outline::setOutlined(bool on) {
  for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>(true)) r->outline = on;
}

void Outline::onEnable() { setOutlined(true); }
void Outline::onDisable() { setOutlined(false); }

void Outline::onUpdate() {
  _TimeDelete -= world().time().deltaTime;
  // Exactly 0 already counts as run out.
  if (_TimeDelete > 0) return;
  setOutlined(false);
  gameObject().removeComponent(this);
}

}  // namespace game
