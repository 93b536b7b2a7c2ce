/*
 * Builds the primitive meshes and the lathe and disc pieces they are made of, validates and
 * completes mesh data, and computes bounding boxes. makePrimitive picks a shape builder, then
 * settles the winding from the normals and adds one submesh, so the builders need not care about
 * index order. appendLathe and appendDisc offset their indices by the vertices already present,
 * which lets a cylinder be assembled from three pieces; winding and submeshes are left to their
 * caller.
 */
#include "engine/render/mesh.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around the axis of round primitives

void addQuadIndices(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData box() {
  MeshData m;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes across the face; u runs left to right as seen from outside.
    const Vec3 v = std::fabs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // For n = +Z, v is +Y and the cross product gives u = +X.
    const Vec3 u = glm::cross(v, n);
    const auto base = uint32_t(m.positions.size());
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& c : corners) {
      m.positions.push_back(n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f));
      m.normals.push_back(n);
      m.uvs.push_back(c);
    }
    addQuadIndices(m, base, base + 1, base + 2, base + 3);
  }
  return m;
}

// Quarter circles of `rings` steps from latitude `from` to `to` (radians),
// centred at height `centreY`.
void arc(std::vector<LathePoint>& out, float radius, float centreY, float from, float to, int rings,
         float v0, float v1) {
  for (int r = 0; r <= rings; ++r) {
    const float f = float(r) / float(rings);
    const float lat = from + (to - from) * f;
    // On a circle the unit normal is the same (cos, sin) pair that places the point. Both ends are
    // emitted, rings + 1 points in all.
    out.push_back({radius * std::cos(lat), centreY + radius * std::sin(lat), {std::cos(lat), std::sin(lat)},
                   v0 + (v1 - v0) * f});
  }
}

MeshData sphere() {
  MeshData m;
  std::vector<LathePoint> p;
  arc(p, 0.5f, 0, -kPi / 2, kPi / 2, 16, 0, 1);
  appendLathe(m, p, kSegments);
  return m;
}

MeshData cylinder() {
  MeshData m;
  appendLathe(m, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, kSegments);
  // The caps bring their own rim vertices, because the rim needs a vertical normal here and a
  // sideways one on the wall.
  appendDisc(m, 1, 0.5f, true, kSegments);
  appendDisc(m, -1, 0.5f, false, kSegments);
  return m;
}

// The lower arc ends and the upper one starts at radius 0.5, at heights -0.5 and 0.5, so the lathe
// joins them with the straight wall, whose v runs from 0.25 to 0.75.
MeshData capsule() {
  MeshData m;
  std::vector<LathePoint> p;
  arc(p, 0.5f, -0.5f, -kPi / 2, 0, 8, 0, 0.25f);
  arc(p, 0.5f, 0.5f, 0, kPi / 2, 8, 0.75f, 1);
  appendLathe(m, p, kSegments);
  return m;
}

MeshData flat(Vec3 u, Vec3 v, Vec3 n, float size) {
  MeshData m;
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Vec2& c : corners) {
    m.positions.push_back((u * (c.x - 0.5f) + v * (c.y - 0.5f)) * size);
    m.normals.push_back(n);
    m.uvs.push_back(c);
  }
  addQuadIndices(m, 0, 1, 2, 3);
  return m;
}

}  // namespace

// Swaps two corners of a triangle that faces against the sum of its vertex normals, so every
// position needs a normal. The plane's first triangle has edges (10, 0, 0) and (10, 0, 10), whose
// cross product is (0, -100, 0); with normals summing to (0, 3, 0) the dot is -300, and it is
// flipped.
void orientToNormals(MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    const Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(face, n) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

void appendLathe(MeshData& m, const std::vector<LathePoint>& profile, int segments) {
  const auto base = uint32_t(m.positions.size());
  for (const LathePoint& p : profile) {
    // The last vertex lies on the first but has u = 1, or the texture would run backwards across
    // the seam. 24 segments give 25 vertices a ring.
    for (int s = 0; s <= segments; ++s) {
      const float t = 2 * kPi * float(s) / float(segments);
      const Vec3 dir{std::cos(t), 0, std::sin(t)};
      m.positions.push_back(dir * p.radius + Vec3{0, p.y, 0});
      const Vec3 n = dir * p.normal.x + Vec3{0, p.normal.y, 0};
      const float len = glm::length(n);
      m.normals.push_back(len > 1e-12f ? n / len : Vec3{0, p.normal.y < 0 ? -1.f : 1.f, 0});
      m.uvs.push_back({float(s) / float(segments), p.v});
    }
  }
  const auto row = uint32_t(segments + 1);
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      const uint32_t a = base + r * row + s;
      addQuadIndices(m, a, a + 1, a + row + 1, a + row);
    }
}

void appendDisc(MeshData& m, float y, float radius, bool facingUp, int segments) {
  const float ny = facingUp ? 1.f : -1.f;
  const auto centre = uint32_t(m.positions.size());
  m.positions.push_back({0, y, 0});
  m.normals.push_back({0, ny, 0});
  m.uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float t = 2 * kPi * float(s) / float(segments);
    m.positions.push_back({std::cos(t) * radius, y, std::sin(t) * radius});
    m.normals.push_back({0, ny, 0});
    m.uvs.push_back({0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
  }
  // Rim vertices start at centre + 1. The same order serves both facings, so one of them needs
  // orientToNormals afterwards.
  for (uint32_t s = 0; s < uint32_t(segments); ++s)
    m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

MeshData makePrimitive(Primitive p) {
  MeshData m;
  switch (p) {
    case Primitive::Box: m = box(); break;
    case Primitive::Sphere: m = sphere(); break;
    case Primitive::Cylinder: m = cylinder(); break;
    case Primitive::Capsule: m = capsule(); break;
    // The plane's u runs along +X and v along +Z, as seen from above.
    case Primitive::Plane: m = flat({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 10); break;
    case Primitive::Quad: m = flat({1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1); break;
  }
  orientToNormals(m);
  m.submeshes = {{0, uint32_t(m.indices.size())}};
  return m;
}

// Checks everything before filling in anything, so a mesh that fails is left unchanged. problem
// may be null, and is written only on failure.
bool completeMesh(MeshData& m, const char** problem) {
  const auto fail = [problem](const char* why) {
    if (problem) *problem = why;
    return false;
  };
  const size_t n = m.positions.size();
  if (n == 0 || m.indices.empty()) return fail("no triangles");
  if (m.indices.size() % 3 != 0) return fail("index count is not a multiple of three");
  for (uint32_t i : m.indices)
    if (i >= n) return fail("index out of range");
  if (!m.normals.empty() && m.normals.size() != n) return fail("normal count differs from position count");
  if (!m.uvs.empty() && m.uvs.size() != n) return fail("uv count differs from position count");
  for (const SubMesh& s : m.submeshes)
    if (s.indexCount % 3 != 0 || size_t(s.firstIndex) + s.indexCount > m.indices.size())
      return fail("submesh outside the index array");

  if (m.normals.empty()) {
    m.normals.assign(n, Vec3{0, 0, 0});
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
      const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
      // The cross product's length is twice the triangle's area, so large triangles weigh more in
      // a shared vertex's normal.
      m.normals[a] += face;
      m.normals[b] += face;
      m.normals[c] += face;
    }
    for (Vec3& v : m.normals) {
      const float len = glm::length(v);
      v = len > 1e-12f ? v / len : Vec3{0, 1, 0};
    }
  }
  if (m.uvs.empty()) m.uvs.assign(n, Vec2{0, 0});
  if (m.submeshes.empty()) m.submeshes = {{0, uint32_t(m.indices.size())}};
  return true;
}

Aabb meshBounds(const MeshData& m) {
  if (m.positions.empty()) return {};
  // Starting from a vertex rather than zero keeps the origin out of the box when the mesh lies
  // away from it.
  Aabb b{m.positions[0], m.positions[0]};
  for (const Vec3& p : m.positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

Aabb transformBounds(const Aabb& box, const Mat4& t) {
  // Each output extent is the sum of the absolute matrix terms times the
  // input half-extents (Arvo), which avoids transforming eight corners.
  const Vec3 c = Vec3(t * Vec4(box.centre(), 1));
  const Vec3 h = box.size() * 0.5f;
  // A quarter turn about Y takes half-extents (1, 2, 3) to (3, 2, 1).
  Vec3 e{0, 0, 0};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) e[row] += std::fabs(t[col][row]) * h[col];
  return {c - e, c + e};
}

}  // namespace engine
