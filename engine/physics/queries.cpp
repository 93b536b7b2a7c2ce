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

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Slab test of the ray against a proxy's bounds, to skip exact tests past the best hit.
bool rayReachesBox(Vec3 o, const btVector3& inv, const btVector3& lo, const btVector3& hi, float maxT) {
  float t0 = 0.f, t1 = maxT;
  for (int i = 0; i < 3; ++i) {
    float a = (lo[i] - o[i]) * inv[i];
    float b = (hi[i] - o[i]) * inv[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  return t0 <= t1;
}

struct RayCandidates : btBroadphaseRayCallback {
  Vec3 origin{0.f}, dir{0.f};
  LayerMask mask = kAllLayers;
  bool hitTriggers = false;
  const Body* ignore = nullptr;
  float best = 0.f;
  const Body* hitBody = nullptr;
  Vec3 normal{0.f};

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Body* b = bodyOf(obj);
    if (!b || b == ignore || b->ghost() || !((mask >> b->layer) & 1u) || (b->trigger && !hitTriggers)) return true;
    if (hitBody && !rayReachesBox(origin, m_rayDirectionInverse, proxy->m_aabbMin, proxy->m_aabbMax, best))
      return true;
    RayResult r;
    if (rayBody(*b, obj->getWorldTransform(), origin, dir, best, r) && (!hitBody || r.t < best)) {
      best = r.t;
      hitBody = b;
      normal = r.normal;
    }
    return true;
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
    if (cp.getDistance() <= 0.f) touched = true;
    return 0.f;
  }
};

}  // namespace

std::optional<RayHit> castRay(const World::Impl& w, Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask,
                              bool hitTriggers, const Body* ignore) {
  const float length = std::min(maxDistance, kFarRay);
  RayCandidates cb;
  cb.origin = origin;
  cb.dir = dir;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.ignore = ignore;
  cb.best = length;
  for (int i = 0; i < 3; ++i) {
    cb.m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.f / dir[i]);
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.f;
  }
  cb.m_lambda_max = length;
  w.broadphase.rayTest(toBt(origin), toBt(origin + dir * length), cb);
  if (!cb.hitBody) return std::nullopt;
  RayHit hit;
  hit.body = cb.hitBody->id();
  hit.userData = cb.hitBody->userData;
  hit.distance = cb.best;
  hit.point = origin + dir * cb.best;
  hit.normal = cb.normal;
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
      impl_->dynamics.contactPairTest(&probe, const_cast<btCollisionObject*>(obj), contact);
      touches = contact.touched;
    } else {
      touches = sphereTouchesPrimitive(*b, obj->getWorldTransform(), center, radius);
    }
    if (touches) out.push_back(b->id());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine::physics
