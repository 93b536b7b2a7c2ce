#pragma once
// A water surface whose texture drifts: every 0.1 s its material's texture
// offset is set to (time x scrollSpeed, 0).
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"

namespace game {

class WaterMovement : public engine::Behaviour {
  HL_COMPONENT(WaterMovement, engine::Behaviour)
 public:
  static constexpr float kEvery = 0.1f;  ///< s between offset updates

  float scrollSpeed = 0.5f;  ///< texture widths a second
  float _TimeDelta = 0;      ///< s since the last update

  static void registerType(engine::ClassBuilder<WaterMovement>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace game
