/*
 * Drifts a texture by setting its material's offset at short intervals.
 */
#include "game/player/water_movement.h"

namespace game {

void WaterMovement::registerType(engine::ClassBuilder<WaterMovement>& c) {
  c.field("scrollSpeed", &WaterMovement::scrollSpeed).field("_TimeDelta", &WaterMovement::_TimeDelta);
}

void WaterMovement::onStart() { renderer_ = engine::Ref<engine::MeshRenderer>(getComponent<engine::MeshRenderer>()); }

void WaterMovement::onUpdate() {
  _TimeDelta += world().time().deltaTime;
  if (_TimeDelta < kEvery) return;
  _TimeDelta = 0;
  engine::MeshRenderer* r = renderer_.get();
  engine::render::Material* m = r ? r->material(0) : nullptr;
  // Taken from the total time, so uneven intervals never change the drift speed: at scrollSpeed
  // 0.5, 3 s gives 1.5.
  if (m) m->textureOffset = {float(world().time().time) * scrollSpeed, 0};
}

}  // namespace game
