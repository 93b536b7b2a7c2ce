#pragma once
// The disarming scene of the lodge: the player is seen to fall while Freddy
// takes the shotgun; afterwards the gun and its shells are gone and another
// Freddy is out of the hut.
#include <string>

#include "engine/anim/anim.h"
#include "engine/scene/scene.h"

namespace game {

class PromoHomeWeaponOut : public engine::Behaviour {
  HL_COMPONENT(PromoHomeWeaponOut, engine::Behaviour)
 public:
  engine::Ref<engine::Animator> _myPlayerAnim;  ///< the player figure of the scene
  std::string AnimT2;                           ///< the boolean parameter switched on last

  static constexpr float kFallDelay = 0.9f;  ///< s until the figure falls
  static constexpr float kLength = 4;        ///< s the fall is shown

  /// Switches on the boolean parameter of that name and every other
  /// boolean off (other kinds of parameter stay); nothing when it is on already.
  void ChangeAnimationByBoolParameter(std::string boolParameterName);
  engine::Routine _StartDeath();
  static void registerType(engine::ClassBuilder<PromoHomeWeaponOut>& c);

 protected:
  void onStart() override;
};

}  // namespace game
