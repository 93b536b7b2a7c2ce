#pragma once
// Triangle meshes in CPU memory and the primitives the game's models are
// built from. Sizes follow the usual editor primitives, so level data that
// scales a "1 unit box" means a 1 m box:
//   Box       1 x 1 x 1, centred
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2 (y from -1 to 1)
//   Capsule   diameter 1, height 2 including the caps
//   Plane     10 x 10 in XZ, facing +Y
//   Quad      1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
// Front faces: for a triangle (a, b, c), cross(b - a, c - a) points out of
// the front (clockwise as seen from the front in this left-handed world).
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Primitive { Box, Sphere, Cylinder, Capsule, Plane, Quad };

/// A range of indices drawn with one material.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;   ///< empty: smooth normals are computed
  std::vector<Vec2> uvs;       ///< empty: all zero; v = 0 is the bottom of a picture
  std::vector<uint32_t> indices;  ///< triangles
  std::vector<SubMesh> submeshes;  ///< empty: one submesh of every index
};

struct Aabb {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 centre() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

MeshData makePrimitive(Primitive p);

/// One ring of a surface turned about the Y axis: its radius and height, the
/// profile's outward normal there (radial, y), and the texture v of the ring.
struct LathePoint {
  float radius = 0, y = 0;
  Vec2 normal{1, 0};
  float v = 0;
};

/// Appends the surface turned from `profile` (bottom to top), `segments`
/// steps around; faces point along the given normals.
void appendLathe(MeshData& mesh, const std::vector<LathePoint>& profile, int segments);
/// Appends a flat disc at height `y` facing up (`facingUp`) or down.
void appendDisc(MeshData& mesh, float y, float radius, bool facingUp, int segments);
/// Turns every triangle so that it faces the way its vertex normals point
/// (generators may emit quads in either order).
void orientToNormals(MeshData& mesh);

/// Fills in missing normals, uvs and submeshes. False when the data cannot
/// be drawn (an index out of range, a count that is not a multiple of three,
/// attribute arrays of the wrong length); `problem` then says why.
bool completeMesh(MeshData& mesh, const char** problem);

Aabb meshBounds(const MeshData& mesh);
/// The box around `box` after `transform`.
Aabb transformBounds(const Aabb& box, const Mat4& transform);

}  // namespace engine
