#pragma once
// The ears of the scene: the first AudioListener that is active and enabled
// (in creation order) places the server's listener at its object every
// frame. Switching it off (setEnabled(false) or deactivating its object)
// silences the world while sounds play on. A scene with no listener at all
// hears from the origin, so menus without a camera rig still click.
#include "engine/scene/scene.h"

namespace engine {

class AudioSystem;

class AudioListener : public Component {
  HL_COMPONENT(AudioListener, Component)
 public:
  static void registerType(ClassBuilder<AudioListener>& c);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace engine
