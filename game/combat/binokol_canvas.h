#pragma once
// The binoculars' panel ("UI/BinokolCanvas"): a press zooms the weapon view
// in (a third of the angle, twice the far distance, the fog pushed out) and
// back; while zoomed, a bot looked at gets a mark over its head for 30 s.
#include <cstdint>

#include "game/core/held_items.h"

namespace game {

class BinokolCanvas : public toolCanvas {
  HL_COMPONENT(BinokolCanvas, toolCanvas)
 public:
  static engine::Ref<BinokolCanvas> instance;
  std::uint32_t layerMask = 0;      ///< every layer but "Player" and "Ignore Raycast"
  float _defaultDistance = 0;       ///< the shooting camera's far distance when taken
  bool _Zoom = false;
  float _fieldOfViewDefault = 0;
  float _fieldOfViewDefaultFX = 0;
  float fogStart = 10;
  float fogEnd = 50;
  engine::Ref<engine::GameObject> _Overlay;  ///< the lenses' frame, shown while zoomed (designer)

  void _Click();
  void _Destroy() override;

  static void registerType(engine::ClassBuilder<BinokolCanvas>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void apply(bool zoomed);
  void markLookedAt();
  bool started_ = false;
};

}  // namespace game
