#pragma once
// The scene boot of a playable scene: runs the Vostrel start-up on its own
// object, resets the per-scene state and creates the control canvas, the
// main canvas, the player and the black-and-white effect, in this order.
#include <cstdint>

#include "engine/scene/scene.h"

namespace game {

class LoadGame : public engine::Behaviour {
  HL_COMPONENT(LoadGame, engine::Behaviour)
 public:
  static float _TimeGame;           ///< seconds of unpaused play in this scene
  static std::int32_t _StartMoney;  ///< Vostrel::_Money at the scene boot

  // Designer-set templates of the hunger and thirst prompts, which nothing
  // in the game opens (kept so that level data may carry them).
  engine::Asset<engine::Template> _CanvasFoodWant;
  engine::Asset<engine::Template> _CanvasWaterWant;
  float _TimerFoodWater = 0;

  static constexpr const char* kBootTemplates[] = {
      "Engine/LoadWorld/CanvasControll", "Engine/LoadWorld/CanvasMain", "Engine/LoadWorld/MyPlayer",
      "UI/CanvasFxBlackWhite"};
  static constexpr size_t kMainCanvas = 1;  ///< its instance becomes Vostrel::_Canvas

  static void registerType(engine::ClassBuilder<LoadGame>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;
};

/// The boot of the promo scene: only the Vostrel start-up on its own object.
class LoadPromo : public engine::Behaviour {
  HL_COMPONENT(LoadPromo, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<LoadPromo>&) {}

 protected:
  void onStart() override;
};

}  // namespace game
