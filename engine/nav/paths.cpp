// Path and nearest-point queries, and the switchable obstacles that carve the mesh.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/internal/nav_impl.h"

namespace engine::nav {

namespace {

// A route through more polygons than this is cut off; its last polygon is then not the goal's, so
// calculatePath reports it as Partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;

}  // namespace

// Counting from 1 gives 0 for an empty or one-corner path. Corners (0,0,0), (3,0,0), (3,0,4) give
// 3 + 4 = 7.
float Path::length() const {
  float sum = 0.f;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::length(corners[i] - corners[i - 1]);
  return sum;
}

// Every query here goes through this one filter, so a polygon without a kWalk flag is never found
// or crossed.
World::Impl::Impl() {
  filter.setIncludeFlags(kWalk);
  filter.setAreaCost(0, kGroundCost);
}

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

Agent* World::Impl::agent(AgentId id) const { return lookup(agents, id.value); }
Obstacle* World::Impl::obstacle(ObstacleId id) const { return lookup(obstacles, id.value); }

// These are half sizes: a y of 2 searches 2 up and 2 down from the point.
void World::setQueryExtents(Vec3 half) {
  if (!finite(half) || !(half.x > 0.f && half.y > 0.f && half.z > 0.f)) {
    log::warn("nav", "setQueryExtents: extents must be above zero; nothing changed");
    return;
  }
  impl_->extents = half;
}

Vec3 World::queryExtents() const { return impl_->extents; }

// Returns 0 without a mesh, for a point that is not finite, or when nothing lies in the box.
// Detour reports that last case as success with a zero ref, so onMesh is written only for a real
// polygon. A given ext replaces the default extents for this call.
dtPolyRef World::Impl::nearestPoly(Vec3 p, Vec3& onMesh, const Vec3* ext) const {
  if (!mesh || !finite(p)) return 0;
  dtPolyRef ref = 0;
  const Vec3 e = ext ? *ext : extents;
  float nearest[3];
  if (dtStatusFailed(mesh->query->findNearestPoly(&p.x, &e.x, &filter, &ref, nearest))) return 0;
  if (ref) onMesh = Vec3(nearest[0], nearest[1], nearest[2]);
  return ref;
}

Path World::findPath(Vec3 from, Vec3 to) const {
  Path out;
  calculatePath(from, to, out);
  return out;
}

bool World::calculatePath(Vec3 from, Vec3 to, Path& out) const {
  const Impl& w = *impl_;
  // Reset first, so each early return leaves an Invalid, empty path even when the caller reuses
  // out.
  out.status = PathStatus::Invalid;
  out.corners.clear();
  if (!w.mesh) return false;
  // Must come before the polygon lookups: rebuilding a tile makes refs into it stale.
  w.flush();
  Vec3 start, end;
  const dtPolyRef startRef = w.nearestPoly(from, start);
  const dtPolyRef endRef = w.nearestPoly(to, end);
  if (!startRef || !endRef) return false;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus st =
      w.mesh->query->findPath(startRef, endRef, &start.x, &end.x, &w.filter, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) return false;
  // When the goal cannot be reached, Detour still succeeds with a route to the polygon nearest to
  // it, so the last polygon tells the two apart.
  const bool reached = polys[count - 1] == endRef;
  Vec3 target = end;
  // The corners must end on the route's last polygon, so the goal is pulled onto it.
  if (!reached) w.mesh->query->closestPointOnPoly(polys[count - 1], &end.x, &target.x, nullptr);
  float corners[kMaxCorners * 3];
  int ncorners = 0;
  w.mesh->query->findStraightPath(&start.x, &target.x, polys, count, corners, nullptr, nullptr, &ncorners,
                                  kMaxCorners);
  for (int i = 0; i < ncorners; ++i) out.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  out.status = (reached && !dtStatusDetail(st, DT_PARTIAL_RESULT)) ? PathStatus::Complete : PathStatus::Partial;
  return true;
}

std::optional<Vec3> World::nearestPoint(Vec3 point, float maxDistance) const {
  if (!finite(point) || !std::isfinite(maxDistance) || !(maxDistance > 0.f)) {
    log::warn("nav", "nearestPoint: point is not finite or distance is not above zero; nothing found");
    return std::nullopt;
  }
  impl_->flush();
  const Vec3 box(maxDistance);
  Vec3 found;
  if (!impl_->nearestPoly(point, found, &box)) return std::nullopt;
  // The search covers a box, whose corners lie beyond maxDistance. With 2, a point off by (1.5, 0,
  // 1.5) is in the box but 2.12 away, so it is refused.
  if (glm::length(found - point) > maxDistance) return std::nullopt;
  return found;
}

// ---- obstacles -----------------------------------------------------------------

void World::Impl::placeObstacle(Obstacle& o) {
  // A nonzero ref means the box is already in the tile cache; adding it again would lose the ref
  // needed to remove it.
  if (!mesh || o.ref) return;
  // Agents keep their radius from walls already; obstacles must do the same,
  // and reach below the floor so the walkable surface is inside them.
  const float grow = settings.agentRadius;
  // Lowering the centre and growing the half height by the same amount keeps the top in place.
  // With a climb of 0.4, a box from 0 to 2 becomes centre 0.8, half 1.2: from -0.4 to 2.
  const Vec3 centre = o.centre - Vec3(0.f, settings.agentClimb * 0.5f, 0.f);
  const Vec3 half = o.half + Vec3(grow, settings.agentClimb * 0.5f, grow);
  dtStatus st = mesh->tileCache->addBoxObstacle(&centre.x, &half.x, glm::radians(o.yaw), &o.ref);
  // A full request queue can be emptied by a flush; running out of obstacle slots is not retried.
  if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL) && !dtStatusDetail(st, DT_OUT_OF_MEMORY)) {
    // Too many changes queued at once: apply them, then try again.
    dirty = true;
    flush();
    st = mesh->tileCache->addBoxObstacle(&centre.x, &half.x, glm::radians(o.yaw), &o.ref);
  }
  if (dtStatusFailed(st)) {
    log::warn("nav", "addObstacle: no room for another obstacle (raise maxObstacles); it does not block");
    o.ref = 0;
    return;
  }
  // The mesh itself changes only in the next flush, so several edits share one rebuild.
  dirty = true;
}

void World::Impl::unplaceObstacle(Obstacle& o) {
  if (!mesh || !o.ref) return;
  dtStatus st = mesh->tileCache->removeObstacle(o.ref);
  if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
    // flush returns at once unless dirty is set.
    dirty = true;
    flush();
    st = mesh->tileCache->removeObstacle(o.ref);
  }
  o.ref = 0;
  dirty = true;
}

void World::Impl::flush() const {
  if (!dirty || !mesh) return;
  bool upToDate = false;
  // Each call rebuilds one touched tile; a door touches a handful.
  for (int guard = 0; guard < 4096 && !upToDate; ++guard)
    if (dtStatusFailed(mesh->tileCache->update(0.f, mesh->navMesh.get(), &upToDate))) break;
  // Cleared before the agents are handled, so a flush reached from there returns at once.
  dirty = false;
  // Agents plan again at once, so a door that opens is used (also by those
  // waiting at the end of a partial path) and one that closes is not walked into.
  for (const auto& a : agents) {
    if (!a->alive || a->crowdIndex < 0 || !a->hasDestination) continue;
    const Vec3 gap = a->destination - a->position;
    // Arrived agents close enough to their goal stay put; height is ignored. With a
    // stoppingDistance of 0.2 the limit is 0.7: a gap of 0.6 rests, 0.9 plans again.
    if (a->arrived && std::sqrt(gap.x * gap.x + gap.z * gap.z) <= a->desc.stoppingDistance + 0.5f) continue;
    a->arrived = false;
    requestTarget(*a);
    pushParams(*a);
  }
}

ObstacleId World::addObstacle(Vec3 centre, Vec3 size, float yawDegrees, bool blocking) {
  Impl& w = *impl_;
  if (!finite(centre) || !finite(size) || !std::isfinite(yawDegrees) ||
      !(size.x > 0.f && size.y > 0.f && size.z > 0.f)) {
    log::warn("nav", "addObstacle: size is zero or negative or not finite; no obstacle");
    return {};
  }
  auto [made, handle] = allocate(w.obstacles);
  Obstacle& o = *made;
  o.centre = centre;
  o.half = size * 0.5f;
  o.yaw = yawDegrees;
  o.blocking = blocking;
  if (blocking) w.placeObstacle(o);
  return ObstacleId{handle};
}

void World::setObstacleBlocking(ObstacleId id, bool blocking) {
  Obstacle* o = impl_->obstacle(id);
  // Repeating the current state queues nothing, so no tile is rebuilt.
  if (!o || o->blocking == blocking) return;
  o->blocking = blocking;
  if (blocking)
    impl_->placeObstacle(*o);
  else
    impl_->unplaceObstacle(*o);
}

// Tells what was asked for, not whether the mesh is carved; it can be true before any mesh exists.
bool World::obstacleBlocking(ObstacleId id) const {
  const Obstacle* o = impl_->obstacle(id);
  return o && o->blocking;
}

void World::setObstaclePose(ObstacleId id, Vec3 centre, float yawDegrees) {
  Obstacle* o = impl_->obstacle(id);
  if (!o) return;
  if (!finite(centre) || !std::isfinite(yawDegrees)) {
    log::warn("nav", "setObstaclePose: pose is not finite; not moved");
    return;
  }
  if (o->centre == centre && o->yaw == yawDegrees) return;
  // The tile cache keeps the box as it was added, so a move is a removal and a new add. Exactly
  // equal poses returned above and cost nothing.
  impl_->unplaceObstacle(*o);
  o->centre = centre;
  o->yaw = yawDegrees;
  if (o->blocking) impl_->placeObstacle(*o);
}

void World::removeObstacle(ObstacleId id) {
  Obstacle* o = impl_->obstacle(id);
  if (!o) return;
  // Comes first, while the slot still holds the ref; the new generation then sets old ids apart
  // from the slot's later use.
  impl_->unplaceObstacle(*o);
  o->alive = false;
  ++o->generation;
}

}  // namespace engine::nav
