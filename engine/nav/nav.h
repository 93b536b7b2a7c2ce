#pragma once
// Navigation of one scene on Recast/Detour: a tiled navigation mesh baked from
// triangles, path queries, switchable box obstacles that carve the mesh (a
// closed door blocks paths, an open one lets them through) and crowd agents
// that steer around each other. It knows no scene objects; the scene feeds it
// static geometry and moves its objects to the agents' positions.
//
// Use in a frame: change destinations and obstacles during the frame, call
// update(frameTime) once, then read positions. Obstacle changes take effect
// before the next query or update. Re-baking keeps agents and obstacles.
//
// Bad data (an empty mesh, a zero or negative size, an agent placed off the
// mesh) writes a log line naming the agent or the call, and the call does
// nothing. Calls on a removed or none handle do nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::nav {

struct BakeSettings {
  float agentRadius = 0.4f;   ///< m; walls are kept this far away
  float agentHeight = 1.8f;   ///< m of head room needed
  float agentClimb = 0.36f;   ///< highest step walked up, m
  float maxSlope = 45.f;      ///< steepest walkable ground, degrees
  float cellSize = 0.2f;      ///< horizontal voxel, m
  float cellHeight = 0.09f;   ///< vertical voxel, m
  int tileSize = 48;          ///< voxels along a tile side
  int maxObstacles = 256;
};

/// Triangle soup to bake from. Ground is the triangles whose normal
/// cross(b - a, c - a) points up within the slope limit (addBox winds every
/// face outwards), so the underside of a floor is never walked on.
struct Geometry {
  /// A box along the world axes; most level geometry is one, and these are
  /// voxelised directly instead of as twelve triangles.
  struct Box {
    Vec3 min, max;
  };
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  ///< three per triangle
  std::vector<Box> boxes;

  void addTriangles(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices,
                    const Mat4& transform = Mat4(1.f));
  /// A box of full edge lengths `size` (kept as a Box when it lies along the axes).
  void addBox(Vec3 centre, Vec3 size, Quat rotation = Quat(1.f, 0.f, 0.f, 0.f));
  bool empty() const { return indices.empty() && boxes.empty(); }
};

enum class PathStatus : std::uint8_t {
  Complete,  ///< reaches the destination
  Partial,   ///< ends at the reachable point nearest to it
  Invalid,   ///< the start or the end is not on the mesh
};

struct Path {
  PathStatus status = PathStatus::Invalid;
  std::vector<Vec3> corners;  ///< start, turning points, end
  float length() const;
};

struct AgentId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const AgentId&) const = default;
};

struct ObstacleId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const ObstacleId&) const = default;
};

struct AgentDesc {
  std::string name;  ///< named in log lines
  Vec3 position{0.f};
  float radius = 0.5f;
  float height = 2.f;
  float speed = 3.5f;          ///< m/s
  float acceleration = 8.f;    ///< m/s²
  float angularSpeed = 120.f;  ///< turn rate of yaw(), degrees per second
  float stoppingDistance = 0.f;
  float yaw = 0.f;             ///< heading it starts with, degrees (0 faces +Z)
  bool avoidOthers = true;
  bool enabled = true;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- mesh ---------------------------------------------------------------
  /// Bakes a new mesh; false (with a log line, old mesh kept) on bad input.
  bool bake(const Geometry& geometry, const BakeSettings& settings = {});
  bool baked() const;
  const BakeSettings& settings() const;
  int polygonCount() const;
  /// Half size of the box searched around a point to find the mesh under it.
  void setQueryExtents(Vec3 halfExtents);
  Vec3 queryExtents() const;

  // ---- queries ------------------------------------------------------------
  Path findPath(Vec3 from, Vec3 to) const;
  /// As findPath into `out`; false when the path is invalid.
  bool calculatePath(Vec3 from, Vec3 to, Path& out) const;
  /// The nearest mesh point within `maxDistance`, if any.
  std::optional<Vec3> nearestPoint(Vec3 point, float maxDistance) const;

  // ---- obstacles ----------------------------------------------------------
  /// A box (full size, turned about Y) that carves the mesh while blocking.
  [[nodiscard]] ObstacleId addObstacle(Vec3 centre, Vec3 size, float yawDegrees = 0.f, bool blocking = true);
  void setObstacleBlocking(ObstacleId id, bool blocking);
  bool obstacleBlocking(ObstacleId id) const;
  void setObstaclePose(ObstacleId id, Vec3 centre, float yawDegrees);
  void removeObstacle(ObstacleId id);

  // ---- agents -------------------------------------------------------------
  /// A new agent; one placed off the mesh is logged and waits (onMesh false)
  /// until a warp or a bake puts it on.
  [[nodiscard]] AgentId addAgent(const AgentDesc& desc);
  void removeAgent(AgentId id);
  bool contains(AgentId id) const;
  /// Heads for the mesh point nearest to `target`; false when there is none
  /// or the agent is disabled or off the mesh.
  bool setDestination(AgentId id, Vec3 target);
  Vec3 destination(AgentId id) const;
  /// Forgets the destination; the agent slows to a halt.
  void resetPath(AgentId id);
  /// Moves the agent at once (to the mesh point nearest to `position`) and
  /// forgets its destination; false when there is no mesh there.
  bool warp(AgentId id, Vec3 position);
  /// A stopped agent keeps its path and brakes; unstopping resumes it.
  void setStopped(AgentId id, bool stopped);
  bool stopped(AgentId id) const;
  /// A disabled agent leaves the crowd but keeps its place and destination.
  void setEnabled(AgentId id, bool enabled);
  bool enabled(AgentId id) const;
  void setSpeed(AgentId id, float metresPerSecond);
  float speed(AgentId id) const;
  void setAcceleration(AgentId id, float metresPerSecond2);
  float acceleration(AgentId id) const;
  void setAngularSpeed(AgentId id, float degreesPerSecond);
  float angularSpeed(AgentId id) const;
  void setStoppingDistance(AgentId id, float metres);
  float stoppingDistance(AgentId id) const;
  void setRadius(AgentId id, float metres);
  float radius(AgentId id) const;
  void setHeight(AgentId id, float metres);
  float height(AgentId id) const;
  /// Whether the agent steers around others (others steer around it either way).
  void setAvoidOthers(AgentId id, bool on);
  bool avoidOthers(AgentId id) const;

  Vec3 position(AgentId id) const;
  /// Heading in degrees (0 faces +Z, 90 faces +X), turned towards the motion.
  float yaw(AgentId id) const;
  /// Turns the agent at once (a script aimed its body); it turns on from there.
  void setYaw(AgentId id, float degrees);
  Vec3 velocity(AgentId id) const;
  /// Along the path to the destination; 0 without one.
  float remainingDistance(AgentId id) const;
  /// Has a destination it has not reached yet.
  bool hasPath(AgentId id) const;
  bool pathPending(AgentId id) const;
  bool onMesh(AgentId id) const;

  /// Applies obstacle changes and moves every agent by `dt` seconds.
  void update(float dt);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::nav
