// The character mover: a kinematic capsule moved by convex sweeps, never by
// the solver, so it cannot jitter on a floor or pass through a wall however
// long the frame. A move is three passes: up (the jump part plus the step
// offset while grounded), sideways with collide-and-slide against walls made
// vertical, and down (the fall, the step taken back, and a snap that keeps it
// on stairs and slopes going down). A step that lands on ground too steep is
// taken back and the move runs again without it.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/world_impl.h"

namespace engine::physics {

namespace {

constexpr Vec3 kUpAxis{0.f, 1.f, 0.f};

struct Sweep {
  bool hit = false;
  float distance = 0.f;  ///< along the sweep to the first contact
  Vec3 normal{0.f};
  Vec3 point{0.f};
};

/// Whether the capsule can meet `o` at all: solid, colliding layers, and not
/// wholly behind the capsule's back along the sweep.
bool sweepCandidate(const World::Impl& w, const Body& self, const btCollisionObject* obj, Vec3 dir, float back) {
  const Body* o = bodyOf(obj);
  if (!o || o == &self || o->trigger || o->ghost() || !o->enabled || !w.collide(self.layer, o->layer)) return false;
  return extentAlong(*o, obj->getWorldTransform(), dir) > back - 1e-4f;
}

/// Closest solid surface the capsule meets, ignoring surfaces it moves away from.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const World::Impl* world = nullptr;
  const Body* self = nullptr;
  btVector3 dir{0, 0, 0};
  float back = -INFINITY;  ///< the capsule's rearmost extent along the sweep
  Sweep result;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return sweepCandidate(*world, *self, static_cast<const btCollisionObject*>(proxy->m_clientObject),
                          toVec(dir), back);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                 r.m_hitNormalLocal;
    if (n.dot(dir) > -1e-4f) return 1.f;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      result.hit = true;
      result.distance = r.m_hitFraction;  // scaled to metres by sweep()
      result.normal = toVec(n.normalized());
      result.point = toVec(r.m_hitPointLocal);
    }
    return r.m_hitFraction;
  }
};

/// Deepest overlap with something that does not move by itself.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const World::Impl* world = nullptr;
  const Body* self = nullptr;
  float deepest = -1e-4f;
  Vec3 push{0.f};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* o = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!o || o == self || o->trigger || o->ghost() || !o->enabled || !world->collide(self->layer, o->layer))
      return false;
    // The solver pushes dynamic bodies out of the kinematic capsule itself.
    return o->character || o->simulated() != Motion::Dynamic;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    if (d >= deepest) return 0.f;
    btVector3 n = cp.m_normalWorldOnB;
    if (bodyOf(w0->getCollisionObject()) != self) n = -n;
    deepest = d;
    push = toVec(n) * -d;
    return 0.f;
  }
};

class Mover {
 public:
  Mover(World::Impl& w, Body& b)
      : w_(w), b_(b), c_(*b.character), shape_(static_cast<const btConvexShape*>(b.collisionShape.get())) {}

  std::uint8_t run(Vec3 d) {
    Vec3 start = b_.position + b_.shape.center;
    if (c_.needsRecovery || c_.geometryEpoch != w_.geometryEpoch) start = recover(start);
    const Vec3 h(d.x, 0.f, d.z);
    const bool tryStep = c_.grounded && d.y <= 1e-6f && glm::dot(h, h) > 1e-12f && c_.stepOffset > 0.f;
    Attempt a = attempt(start, d, tryStep);
    if (a.stepRejected) {
      a = attempt(start, d, false);
    } else if (tryStep && (a.flags & kMoveSides)) {
      // Lifted by the step, the capsule can catch an edge that it would pass
      // under on the floor (a low roof just above the head): keep whichever
      // try got further along the floor.
      const Attempt flat = attempt(start, d, false);
      auto along = [&](const Attempt& t) { return glm::dot(Vec3(t.pos.x - start.x, 0.f, t.pos.z - start.z), h); };
      if (along(flat) > along(a) + 1e-5f) a = flat;
    }
    place(a.pos);
    c_.grounded = a.grounded;
    return a.flags;
  }

 private:
  struct Attempt {
    Vec3 pos{0.f};
    std::uint8_t flags = kMoveNone;
    bool grounded = false;
    bool stepRejected = false;
  };

  Attempt attempt(const Vec3 start, Vec3 d, bool step) {
    Attempt a;
    Vec3 pos = start;
    const float up = std::max(d.y, 0.f);
    const Vec3 h(d.x, 0.f, d.z);
    float stepPart = 0.f;
    const float rise = up + (step ? c_.stepOffset : 0.f);
    if (rise > 0.f) {
      const Sweep s = sweep(pos, kUpAxis * rise);
      const float got = s.hit ? advance(s.distance, rise, kUpAxis, s.normal) : rise;
      if (s.hit && up > 0.f && got < up) a.flags |= kMoveAbove;
      stepPart = std::max(0.f, got - up);
      pos.y += got;
    }
    if (glm::dot(h, h) > 1e-12f && slide(pos, h, true)) a.flags |= kMoveSides;

    const float fall = std::max(-d.y, 0.f) + stepPart;
    const float snap = (c_.grounded && d.y <= 1e-6f) ? c_.stepOffset : 0.f;
    const float reach = fall + snap;
    if (reach > 0.f) {
      const Sweep s = sweep(pos, -kUpAxis * reach);
      if (!s.hit) {
        pos.y -= fall;
      } else {
        // The rounded cap reaches past the step offset over an edge; measure the touch itself.
        const float bottom = start.y - c_.height * 0.5f;
        if (step && s.point.y - bottom > c_.stepOffset + 1e-3f) {
          a.stepRejected = true;
          return a;
        }
        const bool walkable = isWalkable(pos, s);
        if (!walkable && step) {
          a.stepRejected = true;
          return a;
        }
        const float down = advance(s.distance, reach, -kUpAxis, s.normal);
        if (walkable) {
          pos.y -= down;
          a.grounded = true;
          a.flags |= kMoveBelow;
        } else if (down < fall) {
          // Too steep to stand on: the rest of the fall slides along it.
          pos.y -= down;
          a.flags |= kMoveBelow;
          const Vec3 rest = -kUpAxis * (fall - down);
          slide(pos, rest - s.normal * glm::dot(rest, s.normal), false);
        } else {
          pos.y -= fall;
        }
      }
    }
    a.pos = pos;
    return a;
  }

  /// Collide-and-slide of `delta` from `pos`; true when something was touched.
  /// With `vertical`, surfaces count as upright walls so a side move never climbs.
  bool slide(Vec3& pos, Vec3 delta, bool vertical) {
    Vec3 planes[4];
    int planeCount = 0;
    bool touched = false;
    const Vec3 intent = glm::normalize(delta);
    Vec3 rest = delta;
    for (int i = 0; i < 4; ++i) {
      const float len = glm::length(rest);
      if (len < 1e-6f) break;
      const Vec3 dir = rest / len;
      const Sweep s = sweep(pos, rest);
      if (!s.hit) {
        pos += rest;
        break;
      }
      touched = true;
      const float moved = advance(s.distance, len, dir, s.normal);
      pos += dir * moved;
      Vec3 n = s.normal;
      if (vertical) {
        n.y = 0.f;
        const float nl = glm::length(n);
        if (nl < 1e-4f) break;  // a floor or ceiling met head-on: nothing to slide along
        n /= nl;
      }
      Vec3 next = dir * (len - moved);
      next -= n * glm::dot(next, n);
      for (int p = 0; p < planeCount; ++p) {
        if (glm::dot(next, planes[p]) >= -1e-6f) continue;
        // Into an earlier wall too: follow the crease, or stop in a corner.
        Vec3 crease = glm::cross(planes[p], n);
        const float cl = glm::length(crease);
        next = cl < 1e-6f ? Vec3(0.f) : crease / cl * glm::dot(next, crease / cl);
      }
      if (glm::dot(next, intent) <= 0.f) break;
      planes[planeCount++] = n;
      rest = next;
    }
    return touched;
  }

  /// How far to go (at most `wanted`) towards a hit so the skin stays between the surfaces.
  float advance(float hitDistance, float wanted, Vec3 dir, Vec3 normal) const {
    const float facing = std::max(-glm::dot(dir, normal), 0.1f);
    return std::clamp(hitDistance - c_.skinWidth / facing, 0.f, wanted);
  }

  /// Flat enough ground, or the edge of a step whose top is flat enough.
  bool isWalkable(Vec3 centre, const Sweep& s) const {
    const float minUp = std::cos(glm::radians(c_.slopeLimit)) - 1e-4f;
    if (s.normal.y >= minUp) return true;
    // Only a touch on the lower cap can be the edge of a step.
    if (s.normal.y <= 0.05f) return false;
    Vec3 away = s.point - centre;
    away.y = 0.f;
    const float al = glm::length(away);
    if (al < 1e-4f) return false;
    const Vec3 probe = s.point + away / al * 0.02f + kUpAxis * 0.05f;
    const auto hit = castRay(w_, probe, -kUpAxis, 0.1f, w_.matrix[b_.layer], false, &b_);
    return hit && hit->normal.y >= minUp;
  }

  /// Sweeps the capsule along `delta` and one skin further, so that a surface
  /// already within the skin counts as touched.
  Sweep sweep(Vec3 from, Vec3 delta) const {
    const float len = glm::length(delta);
    const Vec3 dir = delta / len;
    const float reach = len + c_.skinWidth;
    const float half = std::max(0.f, c_.height * 0.5f - c_.radius);
    if (std::fabs(dir.y) > 0.9999f) return sweepAlongAxis(from, dir.y > 0.f ? kUpAxis : -kUpAxis, reach, half);
    SweepCallback cb;
    cb.world = &w_;
    cb.self = &b_;
    cb.dir = toBt(dir);
    cb.back = glm::dot(from, dir) - c_.radius - half * std::fabs(dir.y);
    const btTransform a(btQuaternion::getIdentity(), toBt(from));
    const btTransform z(btQuaternion::getIdentity(), toBt(from + dir * reach));
    w_.dynamics.convexSweepTest(shape_, a, z, cb, 0.f);
    cb.result.distance *= reach;
    return cb.result;
  }

  /// A capsule moving along its own axis first touches with its leading cap,
  /// so the sweep is a sphere's: a ray against shapes grown by the radius.
  Sweep sweepAlongAxis(Vec3 from, Vec3 dir, float reach, float half) const {
    struct Candidates : btBroadphaseRayCallback {
      const Mover* mover = nullptr;
      Vec3 cap{0.f}, from{0.f}, dir{0.f};
      float reach = 0.f, back = 0.f;
      Sweep result;
      bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const World::Impl& w = mover->w_;
        if (!sweepCandidate(w, mover->b_, obj, dir, back)) return true;
        const Body& o = *bodyOf(obj);
        const float best = result.hit ? result.distance : reach;
        if (o.shape.type == ShapeType::Mesh) {
          // Triangles have no closed form here; Bullet sweeps the whole capsule.
          SweepCallback cb;
          cb.world = &w;
          cb.self = &mover->b_;
          cb.dir = toBt(dir);
          cb.back = back;
          const btTransform a(btQuaternion::getIdentity(), toBt(from));
          const btTransform z(btQuaternion::getIdentity(), toBt(from + dir * reach));
          btCollisionWorld::objectQuerySingle(mover->shape_, a, z, const_cast<btCollisionObject*>(obj),
                                              obj->getCollisionShape(), obj->getWorldTransform(), cb, 0.f);
          if (cb.result.hit && cb.result.distance * reach < best) {
            result = cb.result;
            result.distance *= reach;
          }
          return true;
        }
        RayResult r;
        if (rayBody(o, obj->getWorldTransform(), cap, dir, best, r, mover->c_.radius) &&
            glm::dot(r.normal, dir) < -1e-4f && (!result.hit || r.t < result.distance)) {
          result.hit = true;
          result.distance = r.t;
          result.normal = r.normal;
          result.point = cap + dir * r.t - r.normal * mover->c_.radius;
        }
        return true;
      }
    };
    Candidates cb;
    cb.mover = this;
    cb.cap = from + dir * half;
    cb.from = from;
    cb.dir = dir;
    cb.reach = reach;
    cb.back = glm::dot(from, dir) - c_.radius - half;
    for (int i = 0; i < 3; ++i) {
      cb.m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.f / dir[i]);
      cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.f;
    }
    cb.m_lambda_max = reach;
    const btVector3 r(c_.radius, c_.radius, c_.radius);
    w_.broadphase.rayTest(toBt(cb.cap), toBt(cb.cap + dir * reach), cb, -r, r);
    return cb.result;
  }

  /// Pushes the capsule out of whatever was placed into it.
  Vec3 recover(Vec3 pos) {
    for (int i = 0; i < 4; ++i) {
      place(pos);
      OverlapCallback cb;
      cb.world = &w_;
      cb.self = &b_;
      w_.dynamics.contactTest(b_.rigid.get(), cb);
      if (cb.deepest >= -1e-4f) break;
      const float len = glm::length(cb.push);
      pos += cb.push + (len > 1e-6f ? cb.push / len * c_.skinWidth : Vec3(0.f));
    }
    c_.needsRecovery = false;
    c_.geometryEpoch = w_.geometryEpoch;
    return pos;
  }

  void place(Vec3 centre) {
    b_.position = centre - b_.shape.center;
    w_.pushPoseToBullet(b_);
  }

  World::Impl& w_;
  Body& b_;
  Character& c_;
  const btConvexShape* shape_;
};

bool capsuleOk(const std::string& name, const char* op, float radius, float height, Vec3 center) {
  if (!std::isfinite(radius) || !std::isfinite(height) || !(radius > 0.f) || !(height > 0.f) || !finite(center)) {
    log::warn(name.empty() ? std::string("physics") : name,
              std::string(op) + ": capsule has a zero or negative size; nothing changed");
    return false;
  }
  return true;
}

Character* characterOf(World::Impl& w, BodyId id) {
  Body* b = w.get(id);
  return b ? b->character.get() : nullptr;
}

}  // namespace

BodyId World::createCharacter(const CharacterDesc& desc) {
  if (!capsuleOk(desc.name, "createCharacter", desc.radius, desc.height, desc.center)) return {};
  if (!finite(desc.position) || desc.layer < 0 || desc.layer >= kLayerCount) {
    log::warn(desc.name.empty() ? std::string("physics") : desc.name,
              "createCharacter: position is not finite or layer is not 0..31; no character");
    return {};
  }
  Body& b = impl_->allocate();
  b.name = desc.name;
  b.motion = Motion::Kinematic;
  b.enabled = desc.enabled;
  b.layer = desc.layer;
  b.userData = desc.userData;
  b.position = desc.position;
  b.character = std::make_unique<Character>();
  Character& c = *b.character;
  c.radius = desc.radius;
  c.height = std::max(desc.height, 2.f * desc.radius);
  c.stepOffset = std::max(0.f, desc.stepOffset);
  c.slopeLimit = std::clamp(desc.slopeLimit, 0.f, 90.f);
  c.skinWidth = std::clamp(desc.skinWidth, 0.001f, 0.2f);
  impl_->buildShape(b, Shape::capsule(c.radius, c.height, 1, desc.center), "createCharacter");
  impl_->buildRigid(b);
  impl_->addToWorld(b);
  return b.id();
}

std::uint8_t World::move(BodyId id, Vec3 displacement) {
  Body* b = impl_->get(id);
  if (!b || !b->character || !b->enabled) return kMoveNone;
  if (!finite(displacement)) {
    log::warn(b->name.empty() ? std::string("physics") : b->name, "move: displacement is not finite; not moved");
    return kMoveNone;
  }
  return Mover(*impl_, *b).run(displacement);
}

bool World::grounded(BodyId id) const {
  const Character* c = characterOf(*impl_, id);
  return c && c->grounded;
}

void World::setStepOffset(BodyId id, float metres) {
  if (Character* c = characterOf(*impl_, id); c && std::isfinite(metres)) c->stepOffset = std::max(0.f, metres);
}

float World::stepOffset(BodyId id) const {
  const Character* c = characterOf(*impl_, id);
  return c ? c->stepOffset : 0.f;
}

void World::setSlopeLimit(BodyId id, float degrees) {
  if (Character* c = characterOf(*impl_, id); c && std::isfinite(degrees))
    c->slopeLimit = std::clamp(degrees, 0.f, 90.f);
}

float World::slopeLimit(BodyId id) const {
  const Character* c = characterOf(*impl_, id);
  return c ? c->slopeLimit : 0.f;
}

void World::setCapsule(BodyId id, float radius, float height, Vec3 center) {
  Body* b = impl_->get(id);
  if (!b || !b->character || !capsuleOk(b->name, "setCapsule", radius, height, center)) return;
  Character& c = *b->character;
  c.radius = radius;
  c.height = std::max(height, 2.f * radius);
  impl_->buildShape(*b, Shape::capsule(c.radius, c.height, 1, center), "setCapsule");
  c.needsRecovery = true;
}

bool World::isCharacter(BodyId id) const {
  const Body* b = impl_->get(id);
  return b && b->character;
}

}  // namespace engine::physics
