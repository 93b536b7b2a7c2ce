// Trigger overlaps: every step each enabled trigger asks Bullet what it
// touches, and the difference from the last step becomes enter, stay and exit.
#include <algorithm>

#include "engine/physics/internal/world_impl.h"

namespace engine::physics {

namespace {

using Pair = std::pair<std::uint64_t, std::uint64_t>;

// Orders the two ids so one overlap has one key whichever body reports it: (7, 3) and (3, 7) both
// become (3, 7). The sorting and set differences in updateTriggers rely on this.
Pair makePair(BodyId a, BodyId b) {
  return a.value < b.value ? Pair{a.value, b.value} : Pair{b.value, a.value};
}

struct TriggerContacts : btCollisionWorld::ContactResultCallback {
  const World::Impl* world = nullptr;
  const Body* self = nullptr;
  std::vector<Pair>* found = nullptr;

  // Runs before Bullet computes contacts and takes the place of its group and mask test, so a
  // trigger meets only enabled, non-ghost bodies on layers that collide with its own.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* o = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!o || o == self || !o->enabled || o->ghost()) return false;
    // As in the usual engines, two colliders that never move do not report.
    if (self->isStaticLike() && o->isStaticLike()) return false;
    return world->collide(self->layer, o->layer);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance means the closest points are still apart; zero counts as touching.
    if (cp.getDistance() > 0.f) return 0.f;
    const Body* a = bodyOf(w0->getCollisionObject());
    const Body* b = bodyOf(w1->getCollisionObject());
    const Body* other = (a == self) ? b : a;
    if (other) found->push_back(makePair(self->id(), other->id()));
    return 0.f;
  }
};

}  // namespace

// Emits Exit for each pair that holds this body and compacts the rest in place. Call it while the
// body is still alive: get() must resolve both ids, or the pair is dropped without an event.
void World::Impl::endOverlaps(const Body& b) {
  const std::uint64_t v = b.id().value;
  auto keep = overlaps.begin();
  for (auto it = overlaps.begin(); it != overlaps.end(); ++it) {
    if (it->first != v && it->second != v) {
      *keep++ = *it;
      continue;
    }
    const Body* x = get(BodyId{it->first});
    const Body* y = get(BodyId{it->second});
    if (!x || !y) continue;
    // The trigger is named first in the event. If both or neither are triggers now, the lower id
    // takes that role.
    const bool xFirst = x->trigger || !y->trigger;
    const Body* t = xFirst ? x : y;
    const Body* o = xFirst ? y : x;
    events.push_back({TriggerPhase::Exit, t->id(), o->id(), t->userData, o->userData});
  }
  overlaps.erase(keep, overlaps.end());
}

void World::Impl::updateTriggers() {
  std::vector<Pair> now;
  TriggerContacts cb;
  cb.world = this;
  cb.found = &now;
  for (const auto& b : bodies) {
    if (!b->alive || !b->trigger || !b->inWorld || b->ghost()) continue;
    cb.self = b.get();
    dynamics.contactTest(b->rigid.get(), cb);
  }
  // Duplicates are normal here: one pair can give several contact points, and two triggers find
  // each other twice. The set differences and the binary search also need sorted input.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  auto emit = [this](TriggerPhase phase, const Pair& p) {
    const Body* x = get(BodyId{p.first});
    const Body* y = get(BodyId{p.second});
    if (!x || !y) return;
    const bool xFirst = x->trigger || !y->trigger;
    const Body* t = xFirst ? x : y;
    const Body* o = xFirst ? y : x;
    events.push_back({phase, t->id(), o->id(), t->userData, o->userData});
  };
  // Exits first, then enters, then stays: a caller sees a pair leave before another arrives.
  std::vector<Pair> gone, added;
  // With last pairs {A, B} and current pairs {B, C}, gone is {A}, added is {C} and B is left as a
  // stay.
  std::set_difference(overlaps.begin(), overlaps.end(), now.begin(), now.end(), std::back_inserter(gone));
  std::set_difference(now.begin(), now.end(), overlaps.begin(), overlaps.end(), std::back_inserter(added));
  for (const Pair& p : gone) emit(TriggerPhase::Exit, p);
  for (const Pair& p : added) emit(TriggerPhase::Enter, p);
  for (const Pair& p : now)
    if (!std::binary_search(added.begin(), added.end(), p)) emit(TriggerPhase::Stay, p);
  overlaps.swap(now);
}

}  // namespace engine::physics
