// Baking: triangles are voxelised tile by tile into heightfield layers kept in
// a Detour tile cache, so that obstacles can later carve single tiles again
// without a full bake.
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/nav/internal/nav_impl.h"

namespace engine::nav {

namespace {

constexpr int kLayersPerTile = 4;  // floors stacked in one tile, at most
// One tile may add up to 32 layers; the 4 above sizes the pool all tiles share, so a tall tile can
// draw on what low ones leave.
constexpr int kMaxLayers = 32;

const char* settingsProblem(const BakeSettings& s) {
  // Written as !(x > 0) so that NaN is refused too.
  if (!(s.agentRadius >= 0.f) || !(s.agentHeight > 0.f) || !(s.agentClimb >= 0.f))
    return "agent radius, height or climb is negative or zero";
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f)) return "cell size is zero or negative";
  if (!(s.maxSlope > 0.f && s.maxSlope < 90.f)) return "slope limit is not between 0 and 90 degrees";
  // Layer widths and heights are stored as unsigned char in bakeTile(), which the upper bound
  // keeps in range.
  if (s.tileSize < 8 || s.tileSize > 200) return "tile size is not 8..200 voxels";
  if (s.maxObstacles < 1) return "obstacle count is below one";
  return nullptr;
}

/// Voxel counts from world sizes; a hair of slack keeps 0.36 / 0.09 at 4, not 3.
int floorCells(float metres, float cell) { return int(std::floor(metres / cell + 1e-3f)); }
int ceilCells(float metres, float cell) { return int(std::ceil(metres / cell - 1e-3f)); }

}  // namespace

// Stores layer data uncompressed: both directions are a bounded copy, so carving a tile again
// costs just a memcpy to unpack it.
dtStatus PlainCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                   const int maxCompressedSize, int* compressedSize) {
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, std::size_t(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus PlainCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                     unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, std::size_t(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void FlagPolygons::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    // Walkable ground becomes area 0, the one build() prices with kGroundCost.
    if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
    polyFlags[i] = kWalk;
  }
}

void Geometry::addTriangles(const std::vector<Vec3>& verts, const std::vector<std::uint32_t>& idx,
                            const Mat4& transform) {
  // The new indices count from zero within verts, so they are shifted past the vertices already
  // held: with 8 in place, 0 1 2 becomes 8 9 10. Winding is kept, and prepare() takes up and down
  // from it.
  const auto base = std::uint32_t(vertices.size());
  for (const Vec3& v : verts) vertices.push_back(Vec3(transform * Vec4(v, 1.f)));
  for (auto i : idx) indices.push_back(base + i);
}

void Geometry::addBox(Vec3 centre, Vec3 size, Quat rotation) {
  const Vec3 h = size * 0.5f;
  // Turned by quarter turns only, it still lies along the axes.
  const glm::mat3 r = glm::mat3_cast(rotation);
  bool aligned = true;
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 3; ++k) {
      const float v = std::fabs(r[c][k]);
      // A turn by quarters leaves entries of 0 or 1 in size; one value in between is enough to
      // make the box tilted.
      aligned = aligned && (v < 1e-5f || v > 1.f - 1e-5f);
    }
  if (aligned) {
    // Half extents after the turn: size (2, 1, 4) turned 90 degrees about Y gives a reach of (2,
    // 0.5, 1).
    const Vec3 reach = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z;
    boxes.push_back({centre - reach, centre + reach});
    return;
  }
  std::vector<Vec3> corners;
  // Bits 0, 1 and 2 of i pick the x, y and z side, so corner 5 is (+x, -y, +z); the face table
  // relies on this order.
  for (int i = 0; i < 8; ++i)
    corners.push_back(centre + rotation * Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  static const std::vector<std::uint32_t> faces = {
      0, 2, 1, 1, 2, 3,  // -z
      4, 5, 6, 5, 7, 6,  // +z
      0, 1, 4, 1, 5, 4,  // -y
      2, 6, 3, 3, 6, 7,  // +y
      0, 4, 2, 2, 4, 6,  // -x
      1, 3, 5, 3, 7, 5,  // +x
  };
  addTriangles(corners, faces);
}

namespace {

/// The input prepared once for every tile.
struct Prepared {
  // Points at the caller's geometry, which must stay alive and unchanged while tiles are baked.
  const Geometry* g = nullptr;
  std::vector<float> triBounds;       ///< x0 z0 x1 z1 per triangle
  std::vector<unsigned char> areas;   ///< walkable or not, per triangle
  std::vector<bool> skip;             ///< triangles left out of the voxels
};

const char* geometryProblem(const Geometry& g) {
  if (g.empty()) return "the geometry has no triangles";
  if (g.indices.size() % 3 != 0) return "the geometry has a partial triangle";
  for (auto i : g.indices)
    if (i >= g.vertices.size()) return "a triangle index is past the vertices";
  for (const Vec3& v : g.vertices)
    if (!finite(v)) return "a vertex is not finite";
  for (const auto& b : g.boxes)
    if (!finite(b.min) || !finite(b.max) || !(b.max.x > b.min.x && b.max.y > b.min.y && b.max.z > b.min.z))
      return "a box has a zero or negative size";
  return nullptr;
}

Prepared prepare(const Geometry& g, float maxSlope) {
  Prepared p;
  p.g = &g;
  const std::size_t n = g.indices.size() / 3;
  p.triBounds.resize(n * 4);
  p.areas.resize(n);
  p.skip.resize(n);
  // Compared with the normal's y: a limit of 45 degrees gives 0.707, which a 30 degree slope
  // (0.866) passes.
  const float minUp = std::cos(glm::radians(maxSlope));
  for (std::size_t t = 0; t < n; ++t) {
    const Vec3 a = g.vertices[g.indices[t * 3]];
    const Vec3 b = g.vertices[g.indices[t * 3 + 1]];
    const Vec3 c = g.vertices[g.indices[t * 3 + 2]];
    p.triBounds[t * 4] = std::min({a.x, b.x, c.x});
    p.triBounds[t * 4 + 1] = std::min({a.z, b.z, c.z});
    p.triBounds[t * 4 + 2] = std::max({a.x, b.x, c.x});
    p.triBounds[t * 4 + 3] = std::max({a.z, b.z, c.z});
    // Ground faces up (normal cross(b - a, c - a)), as addBox winds them.
    const Vec3 normal = glm::cross(b - a, c - a);
    const float len = glm::length(normal);
    const float up = len > 0.f ? normal.y / len : 0.f;
    // Steep triangles are still voxelised, so they block the way; they just carry no walkable
    // mark. A triangle with no area has up = 0 and is marked the same.
    p.areas[t] = up > minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
    // Undersides of slabs cost as much to voxelise as their tops and only
    // lower the head room under an overhang by the slab's thickness: left out.
    p.skip[t] = up < -0.99f;
  }
  return p;
}

/// Voxelises what overlaps one tile's heightfield: triangles through Recast,
/// boxes as one span a column (their top, or top to bottom along their sides).
bool rasterise(rcContext& ctx, const Prepared& p, const rcConfig& tc, rcHeightfield& hf,
               std::vector<int>& tris, std::vector<unsigned char>& areas) {
  const Geometry& g = *p.g;
  tris.clear();
  areas.clear();
  for (std::size_t t = 0; t < p.areas.size(); ++t) {
    const float* b = &p.triBounds[t * 4];
    if (p.skip[t] || b[0] > tc.bmax[0] || b[2] < tc.bmin[0] || b[1] > tc.bmax[2] || b[3] < tc.bmin[2]) continue;
    for (int k = 0; k < 3; ++k) tris.push_back(int(g.indices[t * 3 + std::size_t(k)]));
    areas.push_back(p.areas[t]);
  }
  // With no triangles here the call is skipped, since vertices may be empty when the geometry is
  // all boxes.
  if (!areas.empty() && !rcRasterizeTriangles(&ctx, &g.vertices[0].x, int(g.vertices.size()), tris.data(),
                                              areas.data(), int(areas.size()), hf, tc.walkableClimb))
    return false;
  const float ich = 1.f / tc.ch;
  const int top = int((tc.bmax[1] - tc.bmin[1]) * ich);
  for (const auto& box : g.boxes) {
    if (box.min.x > tc.bmax[0] || box.max.x < tc.bmin[0] || box.min.z > tc.bmax[2] || box.max.z < tc.bmin[2])
      continue;
    // Columns whose cells overlap the box with some area, as Recast's clipping counts them.
    const int x0 = std::max(0, int(std::floor((box.min.x - tc.bmin[0]) / tc.cs)));
    // The upper bound is exclusive: with 0.5 m cells a box from 1 to 2 covers columns 2 and 3, not
    // column 4, which it merely touches.
    const int x1 = std::min(hf.width - 1, int(std::ceil((box.max.x - tc.bmin[0]) / tc.cs)) - 1);
    const int z0 = std::max(0, int(std::floor((box.min.z - tc.bmin[2]) / tc.cs)));
    const int z1 = std::min(hf.height - 1, int(std::ceil((box.max.z - tc.bmin[2]) / tc.cs)) - 1);
    const float lo = box.min.y - tc.bmin[1], hi = box.max.y - tc.bmin[1];
    if (hi < 0.f || lo > float(top) * tc.ch) continue;
    const int spanTop = std::clamp(int(std::ceil(hi * ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int topMin = std::clamp(int(std::floor(hi * ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int sideMin = std::clamp(int(std::floor(std::max(lo, 0.f) * ich)), 0, RC_SPAN_MAX_HEIGHT);
    // At least one cell thick: with ch = 0.5 a top at 1.0 gives floor and ceil 2, so the span is
    // made to run from 2 to 3; a top at 1.2 gives 2 to 3 by itself.
    const auto hiCap = (unsigned short)std::max(spanTop, topMin + 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        // Edge columns are filled from the bottom up and act as walls; inner ones hold the top
        // alone.
        const bool side = z == z0 || z == z1 || x == x0 || x == x1;
        const auto loCap = (unsigned short)(side ? sideMin : topMin);
        if (!rcAddSpan(&ctx, hf, x, z, loCap, std::max(hiCap, (unsigned short)(loCap + 1)), RC_WALKABLE_AREA,
                       tc.walkableClimb))
          return false;
      }
  }
  return true;
}

/// Builds one tile column's layers into the cache.
bool bakeTile(rcContext& ctx, const Prepared& p, const rcConfig& tc, int tx, int ty, dtTileCache& cache,
              dtTileCacheCompressor& comp, std::vector<int>& tris, std::vector<unsigned char>& areas) {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
  // The chain stops at the first failure, and all three objects are freed below on success and
  // failure alike; a return in between would leak them.
  bool ok = solid && chf && lset &&
            rcCreateHeightfield(&ctx, *solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch) &&
            rasterise(ctx, p, tc, *solid, tris, areas);
  if (ok) {
    // Comes first, as it can make low steps walkable that the next two filters may then refuse for
    // a ledge or for low head room.
    rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *solid);
    // Erosion takes walkableRadius cells off the edges, so the agent's centre may stand on what is
    // left; it has to come before the layers are cut.
    ok = rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *solid, *chf) &&
         rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf) &&
         rcBuildHeightfieldLayers(&ctx, *chf, tc.borderSize, tc.walkableHeight, *lset);
  }
  for (int i = 0; ok && i < std::min(lset->nlayers, kMaxLayers); ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = (unsigned char)layer.width;
    header.height = (unsigned char)layer.height;
    header.minx = (unsigned char)layer.minx;
    header.maxx = (unsigned char)layer.maxx;
    header.miny = (unsigned char)layer.miny;
    header.maxy = (unsigned char)layer.maxy;
    header.hmin = (unsigned short)layer.hmin;
    header.hmax = (unsigned short)layer.hmax;
    unsigned char* data = nullptr;
    int size = 0;
    // The flag hands data to the cache once addTile() succeeds. It must not be freed here after
    // that, but still belongs to this loop when the add fails.
    ok = dtStatusSucceed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)) &&
         dtStatusSucceed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr));
    if (!ok) dtFree(data);
  }
  rcFreeHeightField(solid);
  rcFreeCompactHeightfield(chf);
  rcFreeHeightfieldLayerSet(lset);
  return ok;
}

}  // namespace

// Works on a fresh Mesh and leaves the current one alone, so an early return drops what was half
// built and bake() can keep the old mesh.
std::unique_ptr<Mesh> World::Impl::build(const Geometry& g, const BakeSettings& s) {
  if (const char* problem = settingsProblem(s)) {
    log::warn("nav", std::string("bake: ") + problem + "; the old mesh is kept");
    return nullptr;
  }
  if (const char* problem = geometryProblem(g)) {
    log::warn("nav", std::string("bake: ") + problem + "; the old mesh is kept");
    return nullptr;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so voxels do not flatter the agent: a radius
  // of 0.5 m with 0.3 m cells counts as 2 cells, 0.6 m.
  cfg.walkableHeight = ceilCells(s.agentHeight, s.cellHeight);
  cfg.walkableClimb = floorCells(s.agentClimb, s.cellHeight);
  cfg.walkableRadius = ceilCells(s.agentRadius, s.cellSize);
  cfg.maxEdgeLen = int(12.f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // Erosion at a tile's edge needs to see the neighbour's geometry. The border covers the radius
  // and 3 cells more: radius 2 gives 5, and a 48 cell tile is voxelised as 58.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  Vec3 lo(INFINITY), hi(-INFINITY);
  for (const Vec3& v : g.vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  for (const auto& b : g.boxes) {
    lo = glm::min(lo, b.min);
    hi = glm::max(hi, b.max);
  }
  dtVcopy(cfg.bmin, &lo.x);
  dtVcopy(cfg.bmax, &hi.x);
  int gw = 0, gh = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
  const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
  const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;
  if (tw * th * kLayersPerTile > (1 << 14)) {
    log::warn("nav", "bake: the level is too large for this cell size; the old mesh is kept");
    return nullptr;
  }
  // Tile and polygon numbers share 22 bits of Detour's 32-bit reference. 3 x 3 tiles need 36
  // slots, rounded up to 64, so 6 bits, leaving 16 for up to 65536 polygons a tile; the limit
  // above leaves at least 8.
  const int tileBits = int(dtIlog2(dtNextPow2(unsigned(tw * th * kLayersPerTile))));

  auto m = std::make_unique<Mesh>();
  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, cfg.bmin);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  // The tile cache wants world units here, not the cell counts in cfg.
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  // Half a voxel past the count, so Detour's own truncation lands on the same count.
  tcp.walkableClimb = (float(cfg.walkableClimb) + 0.5f) * cfg.ch;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = tw * th * kLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;
  // The cache keeps pointers to the allocator, compressor and flagger, so these have to outlive
  // the mesh.
  m->tileCache.reset(dtAllocTileCache());
  if (!m->tileCache || dtStatusFailed(m->tileCache->init(&tcp, &allocator, &compressor, &flagger))) {
    log::error("nav", "bake: the tile cache could not be set up");
    return nullptr;
  }
  dtNavMeshParams nmp{};
  dtVcopy(nmp.orig, cfg.bmin);
  nmp.tileWidth = float(cfg.tileSize) * cfg.cs;
  nmp.tileHeight = float(cfg.tileSize) * cfg.cs;
  nmp.maxTiles = 1 << tileBits;
  nmp.maxPolys = 1 << (22 - tileBits);
  m->navMesh.reset(dtAllocNavMesh());
  if (!m->navMesh || dtStatusFailed(m->navMesh->init(&nmp))) {
    log::error("nav", "bake: the navigation mesh could not be set up");
    return nullptr;
  }

  const Prepared prepared = prepare(g, s.maxSlope);
  rcContext ctx(false);
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  const float tcs = float(cfg.tileSize) * cfg.cs;
  const float border = float(cfg.borderSize) * cfg.cs;
  for (int ty = 0; ty < th; ++ty) {
    for (int tx = 0; tx < tw; ++tx) {
      // x and z cover the tile plus its border, y the whole level. With 0.3 m cells, 48 cell tiles
      // and a border of 5, tile 1 runs from 12.9 to 30.3 m past the origin.
      rcConfig tc = cfg;
      tc.bmin[0] = cfg.bmin[0] + float(tx) * tcs - border;
      tc.bmin[2] = cfg.bmin[2] + float(ty) * tcs - border;
      tc.bmax[0] = cfg.bmin[0] + float(tx + 1) * tcs + border;
      tc.bmax[2] = cfg.bmin[2] + float(ty + 1) * tcs + border;
      if (!bakeTile(ctx, prepared, tc, tx, ty, *m->tileCache, compressor, tris, areas) ||
          dtStatusFailed(m->tileCache->buildNavMeshTilesAt(tx, ty, m->navMesh.get()))) {
        log::error("nav", "bake: a tile could not be built; the old mesh is kept");
        return nullptr;
      }
    }
  }

  m->query.reset(dtAllocNavMeshQuery());
  m->crowd.reset(dtAllocCrowd());
  // Same value as kMaxRadius in agents.cpp, to which crowdParams() caps radii. The crowd holds 256
  // agents; enterCrowd() leaves further ones waiting.
  constexpr float kMaxAgentRadius = 2.f;
  if (!m->query || dtStatusFailed(m->query->init(m->navMesh.get(), 4096)) || !m->crowd ||
      !m->crowd->init(256, kMaxAgentRadius, m->navMesh.get())) {
    log::error("nav", "bake: the path query or the crowd could not be set up");
    return nullptr;
  }
  // One avoidance setting: adaptive sampling of middling quality, cheap enough for dozens of agents.
  dtObstacleAvoidanceParams ap = *m->crowd->getObstacleAvoidanceParams(0);
  ap.velBias = 0.5f;
  ap.adaptiveDivs = 5;
  ap.adaptiveRings = 2;
  ap.adaptiveDepth = 2;
  m->crowd->setObstacleAvoidanceParams(0, &ap);
  // Filter 0 is the one crowdParams() selects; it lets agents onto polygons that FlagPolygons
  // marked kWalk.
  m->crowd->getEditableFilter(0)->setIncludeFlags(kWalk);
  m->crowd->getEditableFilter(0)->setAreaCost(0, kGroundCost);
  return m;
}

bool World::bake(const Geometry& geometry, const BakeSettings& settings) {
  Impl& w = *impl_;
  // Built before anything is touched: on failure agents, obstacles and mesh stay as they were.
  std::unique_ptr<Mesh> fresh = w.build(geometry, settings);
  if (!fresh) return false;
  // Crowd indices and obstacle references belong to the old mesh, so they are given up before it
  // is replaced.
  for (auto& a : w.agents)
    if (a->alive) w.leaveCrowd(*a);
  for (auto& o : w.obstacles) o->ref = 0;
  w.mesh = std::move(fresh);
  w.settings = settings;
  // Obstacles come back before the agents, so that these are placed and routed on ground already
  // carved.
  for (auto& o : w.obstacles)
    if (o->alive && o->blocking) w.placeObstacle(*o);
  w.flush();
  for (auto& a : w.agents) {
    if (!a->alive || !a->desc.enabled) continue;
    // A destination outlives the bake, but the new crowd has no target for it until it is asked
    // again.
    if (w.enterCrowd(*a, true) && a->hasDestination && !a->arrived) w.requestTarget(*a);
  }
  return true;
}

bool World::baked() const { return impl_->mesh != nullptr; }
const BakeSettings& World::settings() const { return impl_->settings; }

int World::polygonCount() const {
  if (!impl_->mesh) return 0;
  impl_->flush();
  const dtNavMesh& nm = *impl_->mesh->navMesh;
  int n = 0;
  for (int i = 0; i < nm.getMaxTiles(); ++i) {
    const dtMeshTile* t = nm.getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

}  // namespace engine::nav
