#pragma once
// Smoke that billows: it swells and rises while it lasts, and the fire in
// it (`_Fire`) burns down within the first second.
#include "engine/scene/scene.h"

namespace game {

class SmokeBillow : public engine::Behaviour {
  HL_COMPONENT(SmokeBillow, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _Fire;  ///< shrinks to nothing, then goes
  float _Growth = 0.35f;                  ///< share of its size it gains a second
  float _Rise = 0.6f;                     ///< m/s
  float _FireSeconds = 0.8f;              ///< how long the fire burns

  static void registerType(engine::ClassBuilder<SmokeBillow>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Vec3 fireScale_{1};
  float age_ = 0;
};

}  // namespace game
