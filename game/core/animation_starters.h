#pragma once
// First-frame starters of the object's Animator: a state at a random point of
// its cycle (so that copies of one model do not move in step), or a state at
// a chosen speed.
#include <string>

#include "engine/scene/scene.h"

namespace game {

class RandomAnimation : public engine::Behaviour {
  HL_COMPONENT(RandomAnimation, engine::Behaviour)
 public:
  std::string _nameAnimation;  ///< the state to play

  static void registerType(engine::ClassBuilder<RandomAnimation>& c);

 protected:
  void onStart() override;
};

class SetAnimationProperties : public engine::Behaviour {
  HL_COMPONENT(SetAnimationProperties, engine::Behaviour)
 public:
  std::string animationName;  ///< the state to play
  float animationSpeed = 1;   ///< the controller's playback speed

  static void registerType(engine::ClassBuilder<SetAnimationProperties>& c);

 protected:
  void onStart() override;
};

}  // namespace game
