#pragma once
// Recast/Detour side of nav::World, shared by its source files.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/nav/nav.h"

namespace engine::nav {

/// Polygon flags: everything walkable carries kWalk (Detour's default filter
/// rejects polygons with no flags at all).
inline constexpr unsigned short kWalk = 1;
/// Ground cost per metre against Detour's heuristic of one per metre: below one
/// the search heads for the goal (a weighted A*), finding paths about four times
/// faster for corridors some 1-2 % longer before they are pulled straight.
inline constexpr float kGroundCost = 0.5f;

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct TileCacheDeleter {
  void operator()(dtTileCache* c) const { dtFreeTileCache(c); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

/// Tiles are kept uncompressed: the levels are small and rebuilds must be quick.
struct PlainCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

struct FlagPolygons : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

struct Obstacle {
  std::uint32_t generation = 1;
  bool alive = false;
  Vec3 centre{0.f};
  Vec3 half{0.f};
  float yaw = 0.f;  ///< degrees
  bool blocking = true;
  dtObstacleRef ref = 0;  ///< in the tile cache while blocking
};

struct Agent {
  std::uint32_t generation = 1;
  bool alive = false;
  std::string name;
  AgentDesc desc;
  Vec3 position{0.f};
  float yaw = 0.f;
  int crowdIndex = -1;  ///< -1 while disabled or off the mesh
  bool hasDestination = false;
  bool arrived = false;
  bool stopped = false;
  Vec3 destination{0.f};
};

/// Handles pack a slot (low half, from one) and the slot's generation (high half).
template <class T>
T* lookup(const std::vector<std::unique_ptr<T>>& items, std::uint64_t value) {
  if (value == 0) return nullptr;
  const std::uint64_t slot = (value & 0xffffffffu) - 1u;
  if (slot >= items.size()) return nullptr;
  T* item = items[slot].get();
  return (item->alive && item->generation == std::uint32_t(value >> 32)) ? item : nullptr;
}

/// A fresh record in the first free slot, and its handle value.
template <class T>
std::pair<T*, std::uint64_t> allocate(std::vector<std::unique_ptr<T>>& items) {
  std::size_t slot = 0;
  while (slot < items.size() && items[slot]->alive) ++slot;
  if (slot == items.size()) items.push_back(std::make_unique<T>());
  T& item = *items[slot];
  const auto generation = item.generation;
  item = T{};
  item.generation = generation;
  item.alive = true;
  return {&item, (std::uint64_t(generation) << 32) | (slot + 1)};
}

/// One baked mesh with its cache, query and crowd; replaced whole on a re-bake.
struct Mesh {
  std::unique_ptr<dtNavMesh, NavMeshDeleter> navMesh;
  std::unique_ptr<dtTileCache, TileCacheDeleter> tileCache;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
};

struct World::Impl {
  Impl();

  /// Builds a mesh; null (logged) when the input cannot make one.
  std::unique_ptr<Mesh> build(const Geometry& geometry, const BakeSettings& s);
  /// Applies pending obstacle changes to the mesh.
  void flush() const;
  void placeObstacle(Obstacle& o);
  void unplaceObstacle(Obstacle& o);
  /// Puts an enabled agent into the crowd at the mesh point nearest to its position.
  bool enterCrowd(Agent& a, bool logOffMesh);
  void leaveCrowd(Agent& a);
  dtCrowdAgentParams crowdParams(const Agent& a) const;
  // Const: they change the agent and the crowd, which queries may need to refresh.
  void pushParams(Agent& a) const;
  bool requestTarget(Agent& a) const;
  /// Nearest polygon within the query extents (or `extents` when given).
  dtPolyRef nearestPoly(Vec3 p, Vec3& onMesh, const Vec3* extents = nullptr) const;
  float pathLength(const Agent& a) const;

  Agent* agent(AgentId id) const;
  Obstacle* obstacle(ObstacleId id) const;

  BakeSettings settings;
  Vec3 extents{1.f, 2.f, 1.f};
  std::unique_ptr<Mesh> mesh;
  PlainCompressor compressor;
  dtTileCacheAlloc allocator;
  FlagPolygons flagger;
  dtQueryFilter filter;
  mutable bool dirty = false;  ///< obstacle changes not yet in the mesh
  std::vector<std::unique_ptr<Agent>> agents;
  std::vector<std::unique_ptr<Obstacle>> obstacles;
};

}  // namespace engine::nav
