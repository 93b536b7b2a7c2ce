#pragma once
// The frame-rate counter; it also sets the frame-rate target (160, no
// vertical sync) whether or not the counter is shown.
#include <cstdint>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class FPS : public engine::Behaviour {
  HL_COMPONENT(FPS, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _text;  ///< shows the frames of the last second
  std::int32_t frameCount = 0;
  float accumulatedTime = 0;       ///< s
  std::int32_t shownValue = 0;

  static constexpr int kTargetFrameRate = 160;

  static void registerType(engine::ClassBuilder<FPS>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
