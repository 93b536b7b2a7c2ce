#pragma once
// The two scenes a run ends in: "GameOver" (saves, a farewell line, back to
// the menu) and "Win" (pays the winnings, raises the level, saves, shows
// winnings, play time and a victory line, then back to the menu).
#include <cstdint>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

/// Boots "GameOver": 1 s, save, 1 s, the screen.
class ControllerGameOver : public engine::Behaviour {
  HL_COMPONENT(ControllerGameOver, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<ControllerGameOver>&) {}

 protected:
  void onStart() override;

 private:
  engine::Routine boot();
};

/// The game-over screen (template "Engine/Scenes/GameOver/CanvasGameOver").
class ControllerSceneGameOver : public engine::Behaviour {
  HL_COMPONENT(ControllerSceneGameOver, engine::Behaviour)
 public:
  static constexpr int kFirstLine = 124;  ///< UI texts 124..128
  static constexpr float kWait = 2.f;
  engine::Ref<engine::Text> _Text;
  void _ExitScene();
  static void registerType(engine::ClassBuilder<ControllerSceneGameOver>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
};

/// Boots "Win": 2 s, then the screen.
class ControllerSceneWin : public engine::Behaviour {
  HL_COMPONENT(ControllerSceneWin, engine::Behaviour)
 public:
  static std::int32_t _moneyWin;  ///< the winnings of the last won level
  /// The winnings for money `now` after starting the level with `start`:
  /// the gain, at least 1 coin.
  static std::int32_t winnings(std::int32_t start, std::int32_t now);
  static void registerType(engine::ClassBuilder<ControllerSceneWin>&) {}

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine boot();
};

/// The win screen (template "Engine/Scenes/Win/CanvasWinScene").
class CanvasWinScene : public engine::Behaviour {
  HL_COMPONENT(CanvasWinScene, engine::Behaviour)
 public:
  static constexpr int kFirstLine = 129;  ///< UI texts 129..133
  static constexpr float kWait = 2.f;
  engine::Ref<engine::Text> _CoinsValue;
  engine::Ref<engine::Text> _TimeGameValue;
  engine::Ref<engine::Text> _Text;
  engine::Ref<engine::GameObject> _Button;
  engine::Ref<engine::GameObject> _Buttonx2;
  engine::Ref<engine::GameObject> _messageReward;

  void _ClickOk();
  void _x2Coins();
  static void registerType(engine::ClassBuilder<CanvasWinScene>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine present();
  bool leaving_ = false;
};

}  // namespace game
