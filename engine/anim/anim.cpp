#include "engine/anim/anim.h"

#include "engine/anim/look_at.h"

namespace engine {

void registerAnimTypes() {
  registerClass<Animator>();
  registerClass<LookAt>();
  registerClipKind();
  registerControllerKind();
}

void AnimSystem::render(World& world) {
  const float dt = world.time().deltaTime;
  for (Animator* a : world.findObjectsOfType<Animator>())
    if (a->isActiveAndEnabled() && !a->isDestroyed() && !a->gameObject().destroyPending()) a->update(dt);
  // Heads turn on top of the pose just written.
  for (LookAt* l : world.findObjectsOfType<LookAt>())
    if (l->isActiveAndEnabled() && !l->isDestroyed() && !l->gameObject().destroyPending()) l->apply(dt);
}

}  // namespace engine
