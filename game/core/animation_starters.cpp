/*
 * Each component looks up the Animator beside it once, on start, and plays the state named in its
 * registered field; with no Animator it logs and does nothing more.
 */
#include "game/core/animation_starters.h"

#include "engine/anim/anim.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

void RandomAnimation::onStart() {
  auto* animator = getComponent<engine::Animator>();
  if (!animator) {
    engine::log::warn(gameObject().path(), "RandomAnimation: no Animator on the object");
    return;
  }
  // The start point comes from the game's shared random source, so every start uses up one draw
  // from it.
  animator->play(_nameAnimation, engine::gameRandom().value());
}

void RandomAnimation::registerType(engine::ClassBuilder<RandomAnimation>& c) {
  c.field("_nameAnimation", &RandomAnimation::_nameAnimation);
}

void SetAnimationProperties::onStart() {
  auto* animator = getComponent<engine::Animator>();
  if (!animator) {
    engine::log::error(gameObject().path(), "SetAnimationProperties: no Animator on the object");
    return;
  }
  animator->play(animationName);
  animator->speed = animationSpeed;
}

void SetAnimationProperties::registerType(engine::ClassBuilder<SetAnimationProperties>& c) {
  c.field("animationName", &SetAnimationProperties::animationName)
      .field("animationSpeed", &SetAnimationProperties::animationSpeed);
}

}  // namespace game
