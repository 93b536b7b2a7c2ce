#pragma once
// The zoom of a sniper rifle ("UI/ZoomWeapon", under the firing panel): one
// press narrows both weapon cameras to a third of their view angle, the
// next puts them back.
#include "engine/scene/scene.h"

namespace game {

class ZoomWeapon : public engine::Behaviour {
  HL_COMPONENT(ZoomWeapon, engine::Behaviour)
 public:
  static engine::Ref<ZoomWeapon> instance;
  bool _Zoom = false;
  float _fieldOfViewDefault = 0;    ///< the shooting camera's angle when the zoom came
  float _fieldOfViewDefaultFX = 0;  ///< the FX camera's
  engine::Ref<engine::GameObject> _Overlay;  ///< the scope ring, shown while zoomed (designer)

  /// Zooms in or out.
  void _Click();
  /// Restores the view and takes the zoom away.
  void _Destroy();

  static void registerType(engine::ClassBuilder<ZoomWeapon>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;
};

}  // namespace game
