#include "engine/anim/anim.h"

namespace engine {

void registerAnimTypes() {
  registerClass<Animator>();
  registerClipKind();
  registerControllerKind();
}

void AnimSystem::render(World& world) {
  const float dt = world.time().deltaTime;
  for (Animator* a : world.findObjectsOfType<Animator>())
    if (a->isActiveAndEnabled() && !a->isDestroyed() && !a->gameObject().destroyPending()) a->update(dt);
}

}  // namespace engine
