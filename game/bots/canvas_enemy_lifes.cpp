#include "game/bots/canvas_enemy_lifes.h"

#include "engine/ui/ui.h"

namespace game {

engine::Ref<CanvasEnemyLifes> CanvasEnemyLifes::instance;

void CanvasEnemyLifes::registerType(engine::ClassBuilder<CanvasEnemyLifes>& c) {
  c.field("_nameEnemy", &CanvasEnemyLifes::_nameEnemy)
      .field("_imgLifes", &CanvasEnemyLifes::_imgLifes)
      .field("_imgBg", &CanvasEnemyLifes::_imgBg)
      .field("_timeDestroy", &CanvasEnemyLifes::_timeDestroy)
      .field("_showLifes", &CanvasEnemyLifes::_showLifes);
}

void CanvasEnemyLifes::onStart() {
  instance = engine::Ref<CanvasEnemyLifes>(this);
  if (auto* img = _imgLifes.get()) img->gameObject().setActive(false);
  if (auto* img = _imgBg.get()) img->gameObject().setActive(false);
}

void CanvasEnemyLifes::_setLifes(std::int32_t _currentLifes, std::int32_t _maxLifes, std::string _name,
                                 engine::Color _Color) {
  if (auto* t = _nameEnemy.get()) {
    t->text = std::move(_name);
    t->color = _Color;
  }
  if (_currentLifes <= 0) {
    close();
    return;
  }
  _timeDestroy = 5;
  if (auto* img = _imgLifes.get()) {
    const float share = _maxLifes != 0 ? float(_currentLifes) / float(_maxLifes) : 0.f;
    if (auto* rect = img->getComponent<engine::RectTransform>()) rect->setSizeDelta({share * 400.f, 10.f});
  }
  if (!_showLifes) {
    _showLifes = true;
    if (auto* img = _imgLifes.get()) img->gameObject().setActive(true);
    if (auto* img = _imgBg.get()) img->gameObject().setActive(true);
  }
}

void CanvasEnemyLifes::onUpdate() {
  _timeDestroy -= world().time().deltaTime;
  if (_timeDestroy <= 0) close();
}

void CanvasEnemyLifes::close() {
  gameObject().setActive(false);
  gameObject().destroy();
}

void CanvasEnemyLifes::onDestroy() {
  if (instance.get() == this || !instance) instance.reset();
}

}  // namespace game
