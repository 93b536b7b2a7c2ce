#include "engine/anim/anim.h"

#include <algorithm>

#include "engine/anim/look_at.h"

namespace engine {

void registerAnimTypes() {
  registerClass<Animator>();
  registerClass<LookAt>();
  registerClipKind();
  registerControllerKind();
}

namespace {

template <class T>
void removeFrom(std::vector<T*>& list, T* c) {
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

template <class T>
bool ready(const T* c) {
  return c->isActiveAndEnabled() && !c->isDestroyed() && !c->gameObject().destroyPending();
}

}  // namespace

void AnimSystem::add(Animator* a) {
  animators_.push_back(a);
  sorted_ = false;
}
void AnimSystem::remove(Animator* a) { removeFrom(animators_, a); }
void AnimSystem::add(LookAt* l) {
  lookAts_.push_back(l);
  sorted_ = false;
}
void AnimSystem::remove(LookAt* l) { removeFrom(lookAts_, l); }

void AnimSystem::render(World& world) {
  if (!sorted_) {
    // Creation order, as a scene search would give them.
    auto bySerial = [](const auto* a, const auto* b) { return a->gameObject().serial() < b->gameObject().serial(); };
    std::stable_sort(animators_.begin(), animators_.end(), bySerial);
    std::stable_sort(lookAts_.begin(), lookAts_.end(), bySerial);
    sorted_ = true;
  }
  const float dt = world.time().deltaTime;
  // Copies: an animation event may add or remove animators.
  const std::vector<Animator*> animators = animators_;
  for (Animator* a : animators)
    if (std::find(animators_.begin(), animators_.end(), a) != animators_.end() && ready(a)) a->update(dt);
  // Heads turn on top of the pose just written.
  for (LookAt* l : lookAts_)
    if (ready(l)) l->apply(dt);
}

}  // namespace engine
