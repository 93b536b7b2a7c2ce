// Exact ray and sphere tests against one collider. Rays are the hottest query
// (weapons, sight lines, footsteps) and the mover's vertical passes are sphere
// sweeps, so primitives are solved in closed form rather than through
// Bullet's general convex cast.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/world_impl.h"

namespace engine::physics {

namespace {

// Projects p onto the line and clamps to the ends: with a = 0 and b = 4 on the x axis, p = (6, 3,
// 0) gives 24 / 16 = 1.5, clamped to 1, so the answer is b. A segment of almost no length returns
// a, which avoids dividing by zero.
Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 < 1e-12f) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
  return a + ab * t;
}

/// Slab test in the box's own frame. `tMin` is negative when the ray starts inside.
bool slabs(Vec3 o, Vec3 d, Vec3 half, float maxT, float& tMin, int& axisOut, float& signOut) {
  tMin = -INFINITY;
  float tMax = INFINITY;
  axisOut = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      // A ray parallel to this pair of faces never crosses them, so it can only hit if it already
      // runs between them.
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    const float inv = 1.f / d[i];
    float t0 = (-half[i] - o[i]) * inv;
    float t1 = (half[i] - o[i]) * inv;
    // The sign of the entry face's normal: a ray going up the axis enters by the low face (-1),
    // one going down by the high face (+1). With half = 1, o = -3 and d = 1, t0 is 2, t1 is 4 and
    // the sign stays -1.
    float sign = -1.f;
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.f;
    }
    // The ray is inside only once it has entered all the slabs, so the latest entry gives both the
    // distance and the face.
    if (t0 > tMin) {
      tMin = t0;
      axisOut = i;
      signOut = sign;
    }
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return false;
  }
  // Rejects a zero direction, which sets no axis, a box wholly behind the ray and one past maxT. A
  // negative tMin still passes, so the caller must handle a start inside.
  return axisOut >= 0 && tMax >= 0.f && tMin <= maxT;
}

// Solves for the ray's crossing with each triangle in barycentric coordinates u and v, keeping the
// nearest in `best`. origin, dir and best must be set before the raycast.
struct MeshRay : btTriangleCallback {
  btVector3 origin, dir;
  float best;
  btVector3 normal{0, 1, 0};
  bool hit = false;

  // Either face counts: a wall seen from its back still stops a bullet.
  void processTriangle(btVector3* tri, int, int) override {
    const btVector3 e1 = tri[1] - tri[0];
    const btVector3 e2 = tri[2] - tri[0];
    const btVector3 p = dir.cross(e2);
    const btScalar det = e1.dot(p);
    // A determinant near zero means the ray runs parallel to the triangle or the triangle has no
    // area; dividing by it would be meaningless.
    if (std::fabs(det) < 1e-12f) return;
    const btScalar inv = 1.f / det;
    const btVector3 s = origin - tri[0];
    const btScalar u = s.dot(p) * inv;
    if (u < 0.f || u > 1.f) return;
    const btVector3 q = s.cross(e1);
    const btScalar v = dir.dot(q) * inv;
    if (v < 0.f || u + v > 1.f) return;
    const btScalar t = e2.dot(q) * inv;
    if (t < 0.f || t > best) return;
    btVector3 n = e1.cross(e2);
    if (n.length2() < 1e-20f) return;
    n.normalize();
    // The winding may face either way, so the normal is turned against the ray.
    if (n.dot(dir) > 0.f) n = -n;
    best = t;
    normal = n;
    hit = true;
  }
};

bool rayMesh(const Body& b, const btTransform& tr, Vec3 o, Vec3 d, float maxT, RayResult& out) {
  auto* mesh = static_cast<btBvhTriangleMeshShape*>(b.collisionShape.get());
  // The triangles are in the mesh's own frame, so the ray is moved there. A rotation and a shift
  // keep lengths, so the hit distance needs no conversion back; the normal only needs rotating.
  const btTransform inv = tr.inverse();
  MeshRay cb;
  cb.origin = inv * toBt(o);
  cb.dir = inv.getBasis() * toBt(d);
  cb.best = maxT;
  mesh->performRaycast(&cb, cb.origin, cb.origin + cb.dir * maxT);
  if (!cb.hit) return false;
  out.t = cb.best;
  out.normal = toVec(tr.getBasis() * cb.normal);
  return true;
}

}  // namespace

void capsuleSegment(const Body& b, const btTransform& tr, Vec3& a, Vec3& c, float& radius) {
  const Shape& s = b.shape;
  radius = s.radius;
  // `height` includes both caps: height 2 and radius 0.5 leave ends 0.5 either side of the centre.
  // A height below twice the radius gives 0, and the capsule acts as a sphere.
  const float half = std::max(0.f, s.height * 0.5f - s.radius);
  const Vec3 centre = toVec(tr.getOrigin());
  const Vec3 dir = toVec(tr.getBasis().getColumn(s.axis));
  a = centre - dir * half;
  c = centre + dir * half;
}

bool raySphere(Vec3 o, Vec3 d, Vec3 c, float r, float maxT, RayResult& out) {
  const Vec3 m = o - c;
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0.f) return false;  // starts inside
  // With unit `d` the crossing solves t² + 2bt + cc = 0, and a positive b means the ray is heading
  // away. From 5 units off, aimed at the centre with r = 1: cc = 24, b = -5, disc = 1, t = 4.
  const float b = glm::dot(m, d);
  if (b > 0.f) return false;
  const float disc = b * b - cc;
  if (disc < 0.f) return false;
  const float t = -b - std::sqrt(disc);
  if (t < 0.f || t > maxT) return false;
  out.t = t;
  out.normal = (o + d * t - c) / r;
  return true;
}

bool rayCapsule(Vec3 o, Vec3 d, Vec3 pa, Vec3 pb, float r, float maxT, RayResult& out) {
  const Vec3 inside = o - closestOnSegment(o, pa, pb);
  if (glm::dot(inside, inside) <= r * r) return false;
  const Vec3 ba = pb - pa;
  const Vec3 oa = o - pa;
  const float baba = glm::dot(ba, ba);
  bool found = false;
  RayResult best;
  best.t = maxT;
  if (baba > 1e-12f) {
    // Side of the cylinder, scaled by the squared axis length to avoid a division.
    const float bard = glm::dot(ba, d);
    const float baoa = glm::dot(ba, oa);
    // Zero when the ray runs along the axis; the side is then skipped and the caps decide. For an
    // axis from (0, 0, 0) to (0, 2, 0), r = 1 and a ray from (-3, 1, 0) along +x: qa = 4, qb =
    // -12, qc = 32, h = 16, so t = 2.
    const float qa = baba - bard * bard;
    const float qb = baba * glm::dot(d, oa) - baoa * bard;
    const float qc = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
    const float h = qb * qb - qa * qc;
    if (qa > 1e-12f && h >= 0.f) {
      const float t = (-qb - std::sqrt(h)) / qa;
      const float y = baoa + t * bard;
      // y is the position along the axis scaled by its length, so 0 to baba is the span between
      // the ends; beyond it the endless cylinder is hit, not the capsule.
      if (t >= 0.f && t <= best.t && y > 0.f && y < baba) {
        best.t = t;
        best.normal = (o + d * t - (pa + ba * (y / baba))) / r;
        found = true;
      }
    }
  }
  RayResult cap;
  // Passing best.t as the limit lets a cap replace an earlier hit only when it is no farther.
  if (raySphere(o, d, pa, r, best.t, cap)) {
    best = cap;
    found = true;
  }
  if (raySphere(o, d, pb, r, best.t, cap)) {
    best = cap;
    found = true;
  }
  if (found) out = best;
  return found;
}

bool rayRoundedBox(Vec3 o, Vec3 d, const btTransform& tr, Vec3 half, float r, float maxT, RayResult& out) {
  const btMatrix3x3& basis = tr.getBasis();
  const Vec3 rel = o - toVec(tr.getOrigin());
  Vec3 lo, ld;
  for (int i = 0; i < 3; ++i) {
    const Vec3 ax = toVec(basis.getColumn(i));
    lo[i] = glm::dot(rel, ax);
    ld[i] = glm::dot(d, ax);
  }
  if (r > 0.f) {
    const Vec3 gap = lo - glm::clamp(lo, -half, half);
    if (glm::dot(gap, gap) <= r * r) return false;  // starts inside
  }
  float t = 0.f, sign = 0.f;
  int axis = -1;
  // The box grown by r on all sides encloses the rounded one, so missing it settles the matter.
  if (!slabs(lo, ld, half + Vec3(r), maxT, t, axis, sign)) return false;
  if (t < 0.f && r <= 0.f) return false;  // a ray from inside the box
  if (t >= 0.f) {
    const Vec3 p = lo + ld * t;
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    // The grown box is exact only over the flat faces. With half = 1 and r = 0.5, a hit at x = 1.5
    // with y = 1.2 lies beyond the flat part, and the edges below decide.
    if (r <= 0.f || (std::fabs(p[a1]) <= half[a1] && std::fabs(p[a2]) <= half[a2])) {
      out.t = t;
      Vec3 n(0.f);
      n[axis] = sign;
      out.normal = toVec(basis * toBt(n));
      return true;
    }
  }
  // Past a face, or starting beside an edge inside the grown box: the
  // rounded edges and corners decide.
  bool found = false;
  RayResult best;
  best.t = maxT;
  // Tests the twelve edges as capsules of radius r, four along each axis; the two bits of `corner`
  // pick the signs on the other two axes. The capsules' round ends also cover the corners. r is
  // above zero here, as sharp boxes have already returned.
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    for (int corner = 0; corner < 4; ++corner) {
      Vec3 a(0.f);
      a[j] = (corner & 1) ? half[j] : -half[j];
      a[k] = (corner & 2) ? half[k] : -half[k];
      Vec3 b = a;
      a[i] = -half[i];
      b[i] = half[i];
      RayResult e;
      if (rayCapsule(lo, ld, a, b, r, best.t, e)) {
        best = e;
        found = true;
      }
    }
  }
  if (!found) return false;
  out.t = best.t;
  out.normal = toVec(basis * toBt(best.normal));
  return true;
}

namespace {

/// For sweeps: whether a sphere at `o` already touches the collider, and the
/// direction that leads out of it.
bool touchesAtStart(const Body& b, const btTransform& tr, Vec3 o, float r, Vec3& out) {
  // A small slack so that rounding does not make a sphere resting on the surface count as apart.
  constexpr float kTouch = 1e-5f;
  switch (b.shape.type) {
    case ShapeType::Box: {
      const Vec3 half = b.shape.size * 0.5f;
      const Vec3 lo = toVec(tr.invXform(toBt(o)));
      const Vec3 gap = lo - glm::clamp(lo, -half, half);
      const float g2 = glm::dot(gap, gap);
      if (g2 > (r + kTouch) * (r + kTouch)) return false;
      Vec3 n(0.f);
      if (g2 > 1e-12f) {
        n = gap / std::sqrt(g2);
      } else {
        // The centre is inside the box itself: out through the nearest face.
        int axis = 0;
        for (int i = 1; i < 3; ++i)
          if (half[i] - std::fabs(lo[i]) < half[axis] - std::fabs(lo[axis])) axis = i;
        // With half = 1 and lo = (0.2, -0.9, 0), the depths are 0.8, 0.1 and 1, so the way out is
        // (0, -1, 0).
        n[axis] = lo[axis] < 0.f ? -1.f : 1.f;
      }
      out = toVec(tr.getBasis() * toBt(n));
      return true;
    }
    case ShapeType::Sphere:
    case ShapeType::Capsule: {
      // A sphere is handled as a capsule whose two ends coincide.
      Vec3 pa = toVec(tr.getOrigin()), pb = pa;
      float rc = b.shape.radius;
      if (b.shape.type == ShapeType::Capsule) capsuleSegment(b, tr, pa, pb, rc);
      const Vec3 gap = o - closestOnSegment(o, pa, pb);
      const float g2 = glm::dot(gap, gap);
      const float reach = rc + r + kTouch;
      if (g2 > reach * reach) return false;
      // A centre on the axis has no direction out, so up is used instead of dividing by zero.
      out = g2 > 1e-12f ? gap / std::sqrt(g2) : Vec3(0.f, 1.f, 0.f);
      return true;
    }
    case ShapeType::Mesh:
    case ShapeType::None: return false;
  }
  return false;
}

}  // namespace

// With a radius this sweeps a sphere by growing the shape and casting its centre as a ray. `d`
// must be unit length, as the solvers below rely on it.
bool rayBody(const Body& b, const btTransform& tr, Vec3 o, Vec3 d, float maxT, RayResult& out, float radius) {
  if (radius > 0.f) {
    // A sweep that starts touching stops at once if it heads further in.
    Vec3 n;
    if (touchesAtStart(b, tr, o, radius, n)) {
      // Sliding along the surface or leaving it is free, so a touching sphere is not held in
      // place.
      if (glm::dot(n, d) >= 0.f) return false;
      out.t = 0.f;
      out.normal = n;
      return true;
    }
  }
  switch (b.shape.type) {
    case ShapeType::Box: return rayRoundedBox(o, d, tr, b.shape.size * 0.5f, radius, maxT, out);
    case ShapeType::Sphere: return raySphere(o, d, toVec(tr.getOrigin()), b.shape.radius + radius, maxT, out);
    case ShapeType::Capsule: {
      Vec3 pa, pb;
      float r = 0.f;
      capsuleSegment(b, tr, pa, pb, r);
      return rayCapsule(o, d, pa, pb, r + radius, maxT, out);
    }
    // A mesh answers thin rays only; a sweep with a radius reports no hit on it.
    case ShapeType::Mesh: return radius <= 0.f && rayMesh(b, tr, o, d, maxT, out);
    case ShapeType::None: return false;
  }
  return false;
}

// Compares the squared distance from the centre to the nearest point of the box, centre or capsule
// axis; exact touching counts. Meshes return false here, and overlapSphere tests them through
// Bullet instead.
bool sphereTouchesPrimitive(const Body& b, const btTransform& tr, Vec3 c, float r) {
  switch (b.shape.type) {
    case ShapeType::Box: {
      const Vec3 p = toVec(tr.invXform(toBt(c)));
      const Vec3 half = b.shape.size * 0.5f;
      const Vec3 gap = p - glm::clamp(p, -half, half);
      return glm::dot(gap, gap) <= r * r;
    }
    case ShapeType::Sphere: {
      const Vec3 gap = c - toVec(tr.getOrigin());
      const float reach = r + b.shape.radius;
      return glm::dot(gap, gap) <= reach * reach;
    }
    case ShapeType::Capsule: {
      Vec3 pa, pb;
      float rc = 0.f;
      capsuleSegment(b, tr, pa, pb, rc);
      const Vec3 gap = c - closestOnSegment(c, pa, pb);
      const float reach = r + rc;
      return glm::dot(gap, gap) <= reach * reach;
    }
    case ShapeType::Mesh:
    case ShapeType::None: return false;
  }
  return false;
}

// The farthest coordinate the collider reaches along `dir`, measured from the world origin, not
// from the body. `dir` must be unit length for the radii to count fully.
float extentAlong(const Body& b, const btTransform& tr, Vec3 dir) {
  const float centre = glm::dot(toVec(tr.getOrigin()), dir);
  const btMatrix3x3& basis = tr.getBasis();
  switch (b.shape.type) {
    case ShapeType::Box: {
      const Vec3 half = b.shape.size * 0.5f;
      float reach = 0.f;
      // Each half size adds its share along `dir` whichever way the axis points: an unrotated half
      // of (1, 2, 3) reaches 2 along y.
      for (int i = 0; i < 3; ++i) reach += half[i] * std::fabs(glm::dot(toVec(basis.getColumn(i)), dir));
      return centre + reach;
    }
    case ShapeType::Sphere: return centre + b.shape.radius;
    case ShapeType::Capsule: {
      const float half = std::max(0.f, b.shape.height * 0.5f - b.shape.radius);
      return centre + b.shape.radius + half * std::fabs(glm::dot(toVec(basis.getColumn(b.shape.axis)), dir));
    }
    case ShapeType::Mesh: {
      btVector3 lo, hi;
      b.collisionShape->getAabb(tr, lo, hi);
      float reach = 0.f;
      // Uses the bounding box corner farthest along `dir`, so the result can exceed the real
      // triangles. For lo = -1, hi = 4 and dir = -1 on an axis, the larger of 1 and -4 is taken.
      for (int i = 0; i < 3; ++i) reach += std::max(lo[i] * dir[i], hi[i] * dir[i]);
      return reach;
    }
    case ShapeType::None: return centre;
  }
  return centre;
}

}  // namespace engine::physics
