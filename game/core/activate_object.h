#pragma once
#include "engine/scene/scene.h"

namespace game {

/// Activates `_object` once `_timeStart` seconds have passed (and keeps it
/// active on every later frame).
class ActivateObject : public engine::Behaviour {
  HL_COMPONENT(ActivateObject, engine::Behaviour)
 public:
  float _timeStart = 0;  ///< seconds until activation
  engine::Ref<engine::GameObject> _object;

  static void registerType(engine::ClassBuilder<ActivateObject>& c);

 protected:
  void onUpdate() override;
};

}  // namespace game
