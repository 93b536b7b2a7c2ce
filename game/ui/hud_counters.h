#pragma once
// The counters of the HUD ("Engine/LoadWorld/CanvasMain"): money (with a
// flight of coins into the counter when it grows), lives and health (a bar),
// food, water and the player's level. Each listens to its event from its
// first frame and shows the value at once.
//
// Food and water are Vostrel::_Food and Vostrel::_Water (0..100): whoever
// changes one raises "changeFood" / "changeWater", or calls changeFood() /
// changeWater() of game/player/vitals.h, which do both; the counter shows a
// value below 0 as 0 and stores it back as 0.
#include <cstdint>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class Money : public engine::Behaviour {
  HL_COMPONENT(Money, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _text;
  std::vector<engine::Ref<engine::Image>> _coins;  ///< the coin pictures of a flight
  float moveSpeed = 300;           ///< the coins' speed now, canvas units a second
  bool isMovingCoins = false;
  std::int32_t _oldCountMoney = 0;  ///< the value last shown

  void refresh();
  static void registerType(engine::ClassBuilder<Money>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine coinFlight();
};

class Lifes : public engine::Behaviour {
  HL_COMPONENT(Lifes, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _text;       ///< lives left
  engine::Ref<engine::Text> _fullLifes;  ///< health
  engine::Ref<engine::Image> _image;     ///< the health bar (filled image)

  void refresh();
  static void registerType(engine::ClassBuilder<Lifes>& c);

 protected:
  void onStart() override;
};

class Food : public engine::Behaviour {
  HL_COMPONENT(Food, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _text;
  void refresh();
  static void registerType(engine::ClassBuilder<Food>& c);

 protected:
  void onStart() override;
};

class Water : public engine::Behaviour {
  HL_COMPONENT(Water, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _text;
  void refresh();
  static void registerType(engine::ClassBuilder<Water>& c);

 protected:
  void onStart() override;
};

/// The player's level; hidden unless SetupMain::_ShowMainLevels.
class Level : public engine::Behaviour {
  HL_COMPONENT(Level, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _textValue;
  static void registerType(engine::ClassBuilder<Level>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine show();
};

}  // namespace game
