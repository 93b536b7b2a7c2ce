#pragma once
// The enemy life bar: the name of the bot hit last and its share of lives,
// 400 units wide when full. It closes 5 s after the last hit, or at once
// when a hit leaves the bot at 0 lives. One at a time.
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CanvasEnemyLifes : public engine::Behaviour {
  HL_COMPONENT(CanvasEnemyLifes, engine::Behaviour)
 public:
  static engine::Ref<CanvasEnemyLifes> instance;
  engine::Ref<engine::Text> _nameEnemy;
  engine::Ref<engine::Image> _imgLifes;
  engine::Ref<engine::Image> _imgBg;
  float _timeDestroy = 5;
  bool _showLifes = false;

  void _setLifes(std::int32_t _currentLifes, std::int32_t _maxLifes, std::string _name, engine::Color _Color);

  static void registerType(engine::ClassBuilder<CanvasEnemyLifes>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void close();
};

}  // namespace game
