/*
 * Shows blood spots around the edge of a canvas for a limited time. The first overlay to start
 * registers itself in instance and fills the canvas; a later one hands its hit to the registered
 * overlay and removes itself. Each overlay counts its own time down and gives up the registration
 * when it is destroyed.
 */
#include "game/player/canvas_blood.h"

#include "engine/core/random.h"
#include "game/core/prefab_s.h"
#include "game/core/start_values.h"

namespace game {

engine::Ref<CanvasBlood> CanvasBlood::instance = startValue(CanvasBlood::instance);

void CanvasBlood::registerType(engine::ClassBuilder<CanvasBlood>& c) {
  c.field("_Canvas", &CanvasBlood::_Canvas)
      .field("itemCount", &CanvasBlood::itemCount)
      .field("_timerLeft", &CanvasBlood::_timerLeft)
      .field("_Init", &CanvasBlood::_Init);
}

void CanvasBlood::onStart() {
  if (CanvasBlood* shown = instance.get(); shown && shown != this) {
    shown->_timerLeft = kShowSeconds;
    shown->addSpot();
    gameObject().setActive(false);
    gameObject().destroy();
    return;
  }
  instance = engine::Ref<CanvasBlood>(this);
  // Set only on the overlay that registers; a duplicate leaves onStart before this line.
  _Init = true;
  for (std::int32_t i = 0; i < itemCount; ++i) addSpot();
}

void CanvasBlood::addSpot() {
  engine::RectTransform* area = _Canvas.get();
  std::shared_ptr<const engine::Template> t =
      PrefabS::instance ? PrefabS::instance->_Load(kSpotTemplate) : world().resources().load<engine::Template>(kSpotTemplate);
  // Without a canvas or a spot template no spot is added, but the overlay still runs out its time.
  if (!area || !t) return;
  engine::Random& random = engine::gameRandom();
  const engine::Vec2 size = area->size();
  // Dividing by 1.8 instead of 2 puts spots just past the half size: a 900 wide area gives 500
  // against a half width of 450.
  const float w = size.x / 1.8f, h = size.y / 1.8f;
  engine::Vec2 at{0, 0};
  switch (random.rangeInclusive(0, 3)) {
    case 0: at = {random.range(-w, w), h}; break;   // top
    case 1: at = {w, random.range(-h, h)}; break;   // right
    case 2: at = {random.range(-w, w), -h}; break;  // bottom
    default: at = {-w, random.range(-h, h)}; break; // left
  }
  engine::GameObject* spot = world().instantiate(*t, &area->gameObject());
  engine::Transform& s = spot->transform();
  if (auto* rect = spot->getComponent<engine::RectTransform>()) rect->setLocalPosition(at);
  else s.setLocalPosition({at.x, at.y, 0});
  s.setLocalScale(engine::Vec3(random.range(0.8f, 1.2f)));
  s.setLocalRotation(engine::fromEuler({0, 0, random.range(0.f, 360.f)}));
}

void CanvasBlood::onUpdate() {
  _timerLeft -= world().time().deltaTime;
  if (_timerLeft > 0) return;
  gameObject().setActive(false);
  gameObject().destroy();
}

void CanvasBlood::onDestroy() {
  // A duplicate also passes through here, and must not clear the reference to the overlay that is
  // still showing.
  if (_Init && instance.get() == this) instance.reset();
}

}  // namespace game
