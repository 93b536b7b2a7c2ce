#pragma once
// An explosion (a barrel, a mine): after a tenth of a second the thing that
// explodes goes, smoke rises, and for a fifth of a second the blast volume
// hurts the player once if it stands inside. The object is gone 4.3 s after
// it came.
#include <cstdint>
#include <string>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"

namespace game {

class SphereDamageBoom : public engine::Behaviour {
  HL_COMPONENT(SphereDamageBoom, engine::Behaviour)
 public:
  engine::Ref<engine::SphereCollider> _BlastVolume;  ///< the blast (a trigger)
  std::int32_t _DamageToPlayer = 20;
  std::string _SoundBoom;       ///< blast sound template, "" none
  float _Radius = 3;            ///< blast radius, m
  engine::Ref<engine::GameObject> _objectParent;  ///< what explodes, or none
  std::int32_t _State = 0;      ///< 1 once the blast hurt the player

  static void registerType(engine::ClassBuilder<SphereDamageBoom>& c);

 protected:
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine blast();
};

}  // namespace game
