#pragma once
// The lost-life window ("Engine/UI/CanvasLifeMinus"): made when a life is
// lost and lives remain. It fades the screen from black and white, tells the
// player to rise again and how many attempts are left, and after 4 s (an
// interstitial offered half-way) shows the continue button. Until then the
// game stays paused; continuing restores the health and the controls and the
// hunters have gone back to their start ("CanvasLifeMinus" was raised).
// Return, Space or the pad's South button press the button once it shows.
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class CanvasLifeMinus : public engine::Behaviour {
  HL_COMPONENT(CanvasLifeMinus, engine::Behaviour)
 public:
  static constexpr int kTextFirstCheer = 118;  ///< UI texts 118..122 cheer the player on
  static constexpr int kCheers = 5;
  static constexpr int kTextAttemptsLeft = 123;  ///< "Attempts left:"

  engine::Ref<engine::GameObject> _ButtonOk;  ///< the continue button
  engine::Ref<engine::Text> _Text;

  /// Continue: the pause is lifted, the player stands again at full health.
  void _CloseWindow();

  static void registerType(engine::ClassBuilder<CanvasLifeMinus>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  engine::Routine reveal();
};

}  // namespace game
