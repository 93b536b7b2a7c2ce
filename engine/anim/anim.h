#pragma once
// Animation: clips and controllers as data, the Animator component, and the
// system that updates the animators every frame.
//
// Wiring: engine::registerAnimTypes() once; world.addSubsystem(
// std::make_unique<engine::AnimSystem>()) before the renderer's system, so
// that the pose of this frame is what gets drawn.
#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/anim/look_at.h"
#include "engine/scene/scene.h"

#include <vector>

namespace engine {

/// Registers the Animator and LookAt classes and the "clip" and "controller" kinds (idempotent).
void registerAnimTypes();

/// Updates every active, enabled animator once a frame, in creation order,
/// in the render phase (after the late steps, before drawing), then bends
/// the heads of every live LookAt on top of that pose.
class AnimSystem : public Subsystem {
 public:
  void render(World& world) override;

  /// Live animators and look-ats come and go here (their enable hooks), so
  /// that a frame walks them without searching the scene.
  void add(Animator* a);
  void remove(Animator* a);
  void add(LookAt* l);
  void remove(LookAt* l);

 private:
  std::vector<Animator*> animators_;
  std::vector<LookAt*> lookAts_;
  bool sorted_ = true;
};

}  // namespace engine
