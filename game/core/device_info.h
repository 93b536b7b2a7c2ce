#pragma once
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

/// Shows the application version and the device kind ("0.1 mobile ").
class DeviceInfo : public engine::Behaviour {
  HL_COMPONENT(DeviceInfo, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _Text;  ///< designer-set

  static void registerType(engine::ClassBuilder<DeviceInfo>& c);

 protected:
  void onStart() override;
};

}  // namespace game
