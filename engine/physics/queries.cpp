// Ray casts and sphere overlaps: Bullet's broad phase finds the candidates,
// shape_tests.cpp decides.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/world_impl.h"

namespace engine::physics {

namespace {

// An unlimited ray still needs an end for the broad phase: far beyond any level.
constexpr float kFarRay = 1.0e5f;

/// The nearest body along a ray, walking Bullet's own bounding-volume trees
/// nearer child first and skipping every box beyond the best hit so far
/// (Bullet's broad-phase ray test cannot stop early).
struct NearestRay {
  // `dir` is unit length, so a value t along the ray is also a distance; castRay fills `inv` with
  // 1 / dir per axis before the walk.
  Vec3 origin{0.f}, dir{0.f}, inv{0.f};
  LayerMask mask = kAllLayers;
  bool hitTriggers = false;
  const Body* ignore = nullptr;
  // Starts as the ray's length and shrinks with each accepted hit, which is what lets enters() and
  // walk() drop farther boxes.
  float best = 0.f;
  const Body* hitBody = nullptr;
  Vec3 normal{0.f};

  /// Entry distance into a node's box, if the ray meets it before `best`.
  bool enters(const btDbvtVolume& v, float& tEnter) const {
    // The ray is inside the box where its three per-axis intervals overlap. With best = 100 and a
    // ray along x from 0, a box from 4 to 6 that encloses the ray's y and z gives t0 = 4 and t1 =
    // 6; an origin inside the box gives an entry distance of 0.
    float t0 = 0.f, t1 = best;
    const btVector3& lo = v.Mins();
    const btVector3& hi = v.Maxs();
    for (int i = 0; i < 3; ++i) {
      float a = (lo[i] - origin[i]) * inv[i];
      float b = (hi[i] - origin[i]) * inv[i];
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
    }
    tEnter = t0;
    return t0 <= t1;
  }

  void leaf(const btDbvtNode* node) {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Body* b = bodyOf(obj);
    // A layer passes when its bit is set in the mask: mask 8 admits layer 3 alone, as 8 >> 3 is 1.
    if (!b || b == ignore || b->ghost() || !((mask >> b->layer) & 1u) || (b->trigger && !hitTriggers)) return;
    RayResult r;
    // The first hit may lie exactly at the length limit; after that only a strictly nearer one
    // replaces it, so of two equal hits the one met first stays.
    if (rayBody(*b, obj->getWorldTransform(), origin, dir, best, r) && (!hitBody || r.t < best)) {
      best = r.t;
      hitBody = b;
      normal = r.normal;
    }
  }

  void walk(const btDbvtNode* root) {
    if (!root) return;
    struct Entry {
      const btDbvtNode* node;
      float t;
    };
    Entry stack[128];
    int top = 0;
    float t = 0.f;
    if (enters(root->volume, t)) stack[top++] = {root, t};
    while (top > 0) {
      const Entry e = stack[--top];
      // `best` may have shrunk since this node was pushed, so its entry distance is checked again.
      if (e.t > best) continue;
      if (e.node->isleaf()) {
        leaf(e.node);
        continue;
      }
      float ta = 0.f, tb = 0.f;
      const btDbvtNode* a = e.node->childs[0];
      const btDbvtNode* b = e.node->childs[1];
      const bool hitA = enters(a->volume, ta), hitB = enters(b->volume, tb);
      // Room for two more entries is needed before the pushes below. walkRecursive tests the boxes
      // itself and gives up only the nearer-first order; leaf() still keeps the nearest hit.
      if (top + 2 > 128) {  // deeper than any tree of a level: finish this branch the slow way
        walkRecursive(a);
        walkRecursive(b);
        continue;
      }
      // Push the farther first so the nearer is taken next.
      if (hitA && hitB && ta < tb) {
        stack[top++] = {b, tb};
        stack[top++] = {a, ta};
      } else {
        if (hitA) stack[top++] = {a, ta};
        if (hitB) stack[top++] = {b, tb};
      }
    }
  }

  void walkRecursive(const btDbvtNode* node) {
    float t = 0.f;
    if (!enters(node->volume, t)) return;
    if (node->isleaf()) {
      leaf(node);
      return;
    }
    walkRecursive(node->childs[0]);
    walkRecursive(node->childs[1]);
  }
};

struct AabbCandidates : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> found;
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
  bool touched = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet can also report pairs that are close but apart, with a positive distance; only zero
    // or below counts as contact.
    if (cp.getDistance() <= 0.f) touched = true;
    return 0.f;
  }
};

}  // namespace

// `dir` must be unit length, since the ray parameter is returned as the distance. `ignore` leaves
// one body out; null leaves out none.
std::optional<RayHit> castRay(const World::Impl& w, Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask,
                              bool hitTriggers, const Body* ignore) {
  NearestRay ray;
  ray.origin = origin;
  ray.dir = dir;
  // A huge finite inverse keeps 0 x inverse at 0 for rays along an axis.
  for (int i = 0; i < 3; ++i) ray.inv[i] = dir[i] == 0.f ? 1e30f : 1.f / dir[i];
  ray.mask = mask;
  ray.hitTriggers = hitTriggers;
  ray.ignore = ignore;
  ray.best = std::min(maxDistance, kFarRay);
  // Bullet keeps recently moved objects in set 0 and settled ones in set 1, so both trees must be
  // walked. A hit in the first walk shortens `best` and prunes the second.
  ray.walk(w.broadphase.m_sets[1].m_root);
  ray.walk(w.broadphase.m_sets[0].m_root);
  if (!ray.hitBody) return std::nullopt;
  RayHit hit;
  hit.body = ray.hitBody->id();
  hit.userData = ray.hitBody->userData;
  hit.distance = ray.best;
  hit.point = origin + dir * ray.best;
  hit.normal = ray.normal;
  return hit;
}

std::optional<RayHit> World::rayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                     bool hitTriggers) const {
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
    log::warn("physics", "rayCast: origin, direction or length is not a number; no hit");
    return std::nullopt;
  }
  const float len = glm::length(direction);
  if (!(len > 1e-8f)) {
    log::warn("physics", "rayCast: direction is zero; no hit");
    return std::nullopt;
  }
  if (maxDistance < 0.f) {
    log::warn("physics", "rayCast: length is negative; no hit");
    return std::nullopt;
  }
  // Dividing by the length meets castRay's unit-length rule, so a direction of (0, 0, 5) still
  // reports distances in world units.
  return castRay(*impl_, origin, direction / len, maxDistance, mask, hitTriggers, nullptr);
}

std::vector<BodyId> World::overlapSphere(Vec3 center, float radius, LayerMask mask, bool hitTriggers) const {
  std::vector<BodyId> out;
  if (!finite(center) || !std::isfinite(radius) || !(radius > 0.f)) {
    log::warn("physics", "overlapSphere: centre is not finite or radius is not above zero; nothing found");
    return out;
  }
  AabbCandidates cb;
  const btVector3 r(radius, radius, radius);
  impl_->broadphase.aabbTest(toBt(center) - r, toBt(center) + r, cb);
  btSphereShape probeShape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&probeShape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  for (const btCollisionObject* obj : cb.found) {
    const Body* b = bodyOf(obj);
    if (!b || b->ghost() || !((mask >> b->layer) & 1u) || (b->trigger && !hitTriggers)) continue;
    bool touches = false;
    if (b->shape.type == ShapeType::Mesh) {
      AnyContact contact;
      // The probe is never added to the world; Bullet tests it against the mesh for this one call.
      // The const_cast is there because the call takes non-const objects.
      impl_->dynamics.contactPairTest(&probe, const_cast<btCollisionObject*>(obj), contact);
      touches = contact.touched;
    } else {
      touches = sphereTouchesPrimitive(*b, obj->getWorldTransform(), center, radius);
    }
    if (touches) out.push_back(b->id());
  }
  // Sorting makes the result independent of the order in which the broad phase visits its trees.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine::physics
