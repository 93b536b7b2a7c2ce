#pragma once
#include "engine/scene/scene.h"

namespace game {

/// The sound button: toggles the global volume between 0 and 1 and shows
/// `_Disabled` (the muted mark) exactly while the volume is 0.
class volumeMute : public engine::Behaviour {
  HL_COMPONENT(volumeMute, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _Disabled;  ///< the muted mark

  /// Bound to the button: mute when sounding, back to full when muted.
  void _Click();

  static void registerType(engine::ClassBuilder<volumeMute>& c);

 protected:
  void onStart() override { refresh(); }
  // The settings window's slider may change the volume while the button is
  // on screen; following it every frame costs one flag compare.
  void onUpdate() override { refresh(); }

 private:
  void refresh();
};

}  // namespace game
