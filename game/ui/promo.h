#pragma once
// The opening comic before a new player's first game: four panels that fade
// in one after another, then the location choice; a skip button.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class ScNePromo : public engine::Behaviour {
  HL_COMPONENT(ScNePromo, engine::Behaviour)
 public:
  static constexpr float kWait = 1.46f;
  engine::Ref<engine::GameObject> _Frame0, _Frame1, _Frame2, _Frame3;

  /// The skip button.
  void _Continue();
  static void registerType(engine::ClassBuilder<ScNePromo>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine showFrame(float seconds, engine::Ref<engine::GameObject> frame);
  engine::Routine _LoadScene(float _TimerT, std::string _name);
};

/// A panel that fades in over `TimerLeft` seconds and stays.
class ScNePromoFrame : public engine::Behaviour {
  HL_COMPONENT(ScNePromoFrame, engine::Behaviour)
 public:
  float Alpha = 0;
  float TimerLeft = 1;
  engine::Ref<engine::Image> image;
  static void registerType(engine::ClassBuilder<ScNePromoFrame>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
