// Crowd agents: records that outlive the Detour crowd (which is rebuilt with
// every bake), entering it while enabled and on the mesh.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/internal/nav_impl.h"

namespace engine::nav {

namespace {

// Within this of its destination (beyond the stopping distance) an agent has arrived.
constexpr float kArriveSlack = 0.05f;
// Radius cap for the crowd, equal to the one build() gives crowd->init(); the two must change
// together.
constexpr float kMaxRadius = 2.f;

const std::string& nameOf(const Agent& a) {
  static const std::string kNav = "nav";
  return a.name.empty() ? kNav : a.name;
}

/// Sum of the agent's next corners; infinite when the destination is not among them.
float cornerDistance(const dtCrowdAgent& ag) {
  // No corners, as before a first path is found, reads as zero distance, so update() also checks
  // the target state.
  if (ag.ncorners == 0) return 0.f;
  float d = dtVdist2D(ag.npos, &ag.cornerVerts[0]);
  for (int i = 1; i < ag.ncorners; ++i) d += dtVdist2D(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
  // The crowd keeps just the next few corners. If the last is not the path's end, infinity keeps
  // update() from calling the agent arrived and sends pathLength() to its longer way.
  return (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) ? d : INFINITY;
}

}  // namespace

// Builds the crowd's view of a record from scratch; desc keeps the values as set, so radius()
// still gives 3 for an agent that the crowd treats as 2.
dtCrowdAgentParams World::Impl::crowdParams(const Agent& a) const {
  dtCrowdAgentParams p{};
  p.radius = std::min(a.desc.radius, kMaxRadius);
  p.height = a.desc.height;
  p.maxAcceleration = a.desc.acceleration;
  // Stopped and arrived agents keep their corridor and brake to zero.
  p.maxSpeed = (a.stopped || a.arrived || !a.hasDestination) ? 0.f : a.desc.speed;
  // Both ranges grow with the capped radius: 0.5 m gives 6 m for neighbours and 15 m for path
  // shortcuts.
  p.collisionQueryRange = p.radius * 12.f;
  p.pathOptimizationRange = p.radius * 30.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a.desc.avoidOthers) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Slot 0 for both avoidance and filter: those are the entries build() sets up.
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2.f;
  p.queryFilterType = 0;
  return p;
}

// The crowd works on its own copy of the parameters, so a change to stopped, arrived,
// hasDestination or desc reaches it through here. Outside the crowd nothing is needed, as
// enterCrowd() builds them anew.
void World::Impl::pushParams(Agent& a) const {
  if (a.crowdIndex < 0) return;
  const dtCrowdAgentParams p = crowdParams(a);
  mesh->crowd->updateAgentParameters(a.crowdIndex, &p);
}

// Puts the agent on the nearest polygon and into the crowd; true when it is in, also when it
// already was. It asks for no path: a caller with a destination to keep calls requestTarget()
// afterwards.
bool World::Impl::enterCrowd(Agent& a, bool logOffMesh) {
  if (a.crowdIndex >= 0 || !mesh) return a.crowdIndex >= 0;
  Vec3 onMesh;
  if (!nearestPoly(a.position, onMesh)) {
    if (logOffMesh) log::warn(nameOf(a), "agent is not on the navigation mesh; it waits to be placed");
    return false;
  }
  const dtCrowdAgentParams p = crowdParams(a);
  a.crowdIndex = mesh->crowd->addAgent(&onMesh.x, &p);
  if (a.crowdIndex < 0) {
    log::warn(nameOf(a), "the crowd is full; the agent waits");
    return false;
  }
  a.position = onMesh;
  return true;
}

// Must run while the mesh whose crowd gave the index is still in place; bake() therefore calls it
// before swapping meshes.
void World::Impl::leaveCrowd(Agent& a) {
  if (a.crowdIndex < 0) return;
  if (mesh) mesh->crowd->removeAgent(a.crowdIndex);
  a.crowdIndex = -1;
}

bool World::Impl::requestTarget(Agent& a) const {
  if (a.crowdIndex < 0) return false;
  Vec3 onMesh;
  // The destination stays as asked for; the snapped point goes to the crowd alone.
  const dtPolyRef ref = nearestPoly(a.destination, onMesh);
  if (!ref) return false;
  return mesh->crowd->requestMoveTarget(a.crowdIndex, ref, &onMesh.x);
}

// The agent must be in the crowd, as neither mesh nor index is checked here.
float World::Impl::pathLength(const Agent& a) const {
  const dtCrowdAgent* ag = mesh->crowd->getAgent(a.crowdIndex);
  const float quick = cornerDistance(*ag);
  if (std::isfinite(quick)) return quick;
  // The end is beyond the next corners: pull the whole corridor straight.
  constexpr int kMaxCorners = 256;
  float corners[kMaxCorners * 3];
  int n = 0;
  mesh->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                ag->corridor.getPathCount(), corners, nullptr, nullptr, &n, kMaxCorners);
  float d = 0.f;
  const float* prev = ag->npos;
  for (int i = 0; i < n; ++i) {
    d += dtVdist(prev, &corners[i * 3]);
    prev = &corners[i * 3];
  }
  return d;
}

// ---- World: agents --------------------------------------------------------------

AgentId World::addAgent(const AgentDesc& desc) {
  const std::string& name = desc.name.empty() ? std::string("nav") : desc.name;
  // Tests in the form !(x > 0) also turn NaN away, which x <= 0 would let through.
  if (!finite(desc.position) || !(desc.radius > 0.f) || !(desc.height > 0.f) || !(desc.speed >= 0.f) ||
      !(desc.acceleration >= 0.f) || !(desc.stoppingDistance >= 0.f) || !std::isfinite(desc.radius) ||
      !std::isfinite(desc.height) || !std::isfinite(desc.speed)) {
    log::warn(name, "addAgent: size, speed or position is zero, negative or not finite; no agent");
    return {};
  }
  Impl& w = *impl_;
  auto [made, handle] = allocate(w.agents);
  Agent& a = *made;
  a.name = desc.name;
  a.desc = desc;
  if (desc.radius > kMaxRadius) log::warn(name, "addAgent: radius above 2 m is treated as 2 m");
  a.position = desc.position;
  // Brings the angle into 0 to 360: -90 becomes 270 by the added 360, and 90 becomes 450, which
  // the second fmod brings back to 90.
  a.yaw = std::isfinite(desc.yaw) ? std::fmod(std::fmod(desc.yaw, 360.f) + 360.f, 360.f) : 0.f;
  // Before the first bake no agent can be on a mesh, so the warning is held back. The id is
  // returned even if the agent stays out; bake() tries again.
  if (desc.enabled) w.enterCrowd(a, w.mesh != nullptr);
  return AgentId{handle};
}

void World::removeAgent(AgentId id) {
  Agent* a = impl_->agent(id);
  if (!a) return;
  impl_->leaveCrowd(*a);
  // The record stays in the list, marked dead, which is why loops over the agents test alive.
  a->alive = false;
  ++a->generation;
}

bool World::contains(AgentId id) const { return impl_->agent(id) != nullptr; }

bool World::setDestination(AgentId id, Vec3 target) {
  Impl& w = *impl_;
  Agent* a = w.agent(id);
  if (!a) return false;
  if (!finite(target)) {
    log::warn(nameOf(*a), "setDestination: target is not finite; ignored");
    return false;
  }
  if (a->crowdIndex < 0) return false;
  w.flush();
  // requestTarget() reads the destination from the record, so the new one is written first and the
  // old state put back on failure; a refused target leaves the agent on its old way.
  const Vec3 was = a->destination;
  const bool had = a->hasDestination, arrived = a->arrived;
  a->destination = target;
  a->hasDestination = true;
  a->arrived = false;
  if (!w.requestTarget(*a)) {
    a->destination = was;
    a->hasDestination = had;
    a->arrived = arrived;
    return false;
  }
  // An idle or arrived agent has a maxSpeed of zero in the crowd until this call.
  w.pushParams(*a);
  return true;
}

Vec3 World::destination(AgentId id) const {
  const Agent* a = impl_->agent(id);
  return a ? (a->hasDestination ? a->destination : a->position) : Vec3(0.f);
}

void World::resetPath(AgentId id) {
  Agent* a = impl_->agent(id);
  if (!a) return;
  a->hasDestination = false;
  a->arrived = false;
  if (a->crowdIndex >= 0) {
    impl_->mesh->crowd->resetMoveTarget(a->crowdIndex);
    impl_->pushParams(*a);
  }
}

bool World::warp(AgentId id, Vec3 position) {
  Impl& w = *impl_;
  Agent* a = w.agent(id);
  if (!a) return false;
  Vec3 onMesh;
  if (!finite(position) || !w.nearestPoly(position, onMesh)) {
    log::warn(nameOf(*a), "warp: no navigation mesh near the target; not moved");
    return false;
  }
  // Past the mesh check, so a failed warp leaves the agent as it was. Leaving and entering again
  // gives it a new corridor with no leftover velocity.
  w.leaveCrowd(*a);
  a->position = onMesh;
  // Cleared before enterCrowd(), which reads them for the speed.
  a->hasDestination = false;
  a->arrived = false;
  if (a->desc.enabled) w.enterCrowd(*a, true);
  return true;
}

// Pauses without losing the path: the target stays in the crowd while maxSpeed goes to zero, and
// clearing the flag lets the agent walk on.
void World::setStopped(AgentId id, bool on) {
  Agent* a = impl_->agent(id);
  if (!a || a->stopped == on) return;
  a->stopped = on;
  impl_->pushParams(*a);
}

bool World::stopped(AgentId id) const {
  const Agent* a = impl_->agent(id);
  return a && a->stopped;
}

void World::setEnabled(AgentId id, bool on) {
  Impl& w = *impl_;
  Agent* a = w.agent(id);
  if (!a || a->desc.enabled == on) return;
  a->desc.enabled = on;
  if (!on) {
    w.leaveCrowd(*a);
    return;
  }
  // A new place in the crowd has no target, so a destination kept while disabled is requested
  // again.
  if (w.enterCrowd(*a, w.mesh != nullptr) && a->hasDestination && !a->arrived) w.requestTarget(*a);
}

bool World::enabled(AgentId id) const {
  const Agent* a = impl_->agent(id);
  return a && a->desc.enabled;
}

namespace {
/// Sets one agent field when the value is sound, then refreshes the crowd's copy.
void setField(World::Impl& w, AgentId id, float value, bool allowZero, const char* what, float AgentDesc::*field) {
  Agent* a = w.agent(id);
  if (!a) return;
  if (!std::isfinite(value) || value < 0.f || (!allowZero && value == 0.f)) {
    log::warn(nameOf(*a), std::string(what) + ": value is negative, zero or not finite; nothing changed");
    return;
  }
  // update() reads the angular speed and stopping distance from desc itself; the other fields work
  // through the crowd's copy.
  a->desc.*field = value;
  w.pushParams(*a);
}

float getField(const World::Impl& w, AgentId id, float AgentDesc::*field) {
  const Agent* a = w.agent(id);
  return a ? a->desc.*field : 0.f;
}
}  // namespace

void World::setSpeed(AgentId id, float v) { setField(*impl_, id, v, true, "setSpeed", &AgentDesc::speed); }
float World::speed(AgentId id) const { return getField(*impl_, id, &AgentDesc::speed); }
void World::setAcceleration(AgentId id, float v) {
  setField(*impl_, id, v, true, "setAcceleration", &AgentDesc::acceleration);
}
float World::acceleration(AgentId id) const { return getField(*impl_, id, &AgentDesc::acceleration); }
void World::setAngularSpeed(AgentId id, float v) {
  setField(*impl_, id, v, true, "setAngularSpeed", &AgentDesc::angularSpeed);
}
float World::angularSpeed(AgentId id) const { return getField(*impl_, id, &AgentDesc::angularSpeed); }
void World::setStoppingDistance(AgentId id, float v) {
  setField(*impl_, id, v, true, "setStoppingDistance", &AgentDesc::stoppingDistance);
}
float World::stoppingDistance(AgentId id) const { return getField(*impl_, id, &AgentDesc::stoppingDistance); }
void World::setRadius(AgentId id, float v) { setField(*impl_, id, v, false, "setRadius", &AgentDesc::radius); }
float World::radius(AgentId id) const { return getField(*impl_, id, &AgentDesc::radius); }
void World::setHeight(AgentId id, float v) { setField(*impl_, id, v, false, "setHeight", &AgentDesc::height); }
float World::height(AgentId id) const { return getField(*impl_, id, &AgentDesc::height); }

void World::setAvoidOthers(AgentId id, bool on) {
  Agent* a = impl_->agent(id);
  if (!a || a->desc.avoidOthers == on) return;
  a->desc.avoidOthers = on;
  impl_->pushParams(*a);
}

bool World::avoidOthers(AgentId id) const {
  const Agent* a = impl_->agent(id);
  return a && a->desc.avoidOthers;
}

Vec3 World::position(AgentId id) const {
  const Agent* a = impl_->agent(id);
  return a ? a->position : Vec3(0.f);
}

float World::yaw(AgentId id) const {
  const Agent* a = impl_->agent(id);
  return a ? a->yaw : 0.f;
}

void World::setYaw(AgentId id, float degrees) {
  Agent* a = impl_->agent(id);
  if (a && std::isfinite(degrees)) a->yaw = std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f);
}

Vec3 World::velocity(AgentId id) const {
  const Agent* a = impl_->agent(id);
  if (!a || a->crowdIndex < 0) return Vec3(0.f);
  const float* v = impl_->mesh->crowd->getAgent(a->crowdIndex)->vel;
  return {v[0], v[1], v[2]};
}

float World::remainingDistance(AgentId id) const {
  const Agent* a = impl_->agent(id);
  if (!a || !a->hasDestination) return 0.f;
  if (a->arrived || a->crowdIndex < 0) return glm::length(a->destination - a->position);
  return impl_->pathLength(*a);
}

bool World::hasPath(AgentId id) const {
  const Agent* a = impl_->agent(id);
  return a && a->hasDestination && !a->arrived && a->crowdIndex >= 0;
}

bool World::pathPending(AgentId id) const {
  const Agent* a = impl_->agent(id);
  if (!a || a->crowdIndex < 0 || !a->hasDestination) return false;
  const unsigned char s = impl_->mesh->crowd->getAgent(a->crowdIndex)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool World::onMesh(AgentId id) const {
  const Agent* a = impl_->agent(id);
  return a && a->crowdIndex >= 0;
}

void World::update(float dt) {
  Impl& w = *impl_;
  if (!w.mesh) return;
  if (!std::isfinite(dt) || dt < 0.f) {
    log::warn("nav", "update: frame time is negative or not finite; treated as zero");
    dt = 0.f;
  }
  w.flush();
  if (dt <= 0.f) return;
  w.mesh->crowd->update(dt, nullptr);
  for (auto& ap : w.agents) {
    Agent& a = *ap;
    if (!a.alive || a.crowdIndex < 0) continue;
    const dtCrowdAgent* ag = w.mesh->crowd->getAgent(a.crowdIndex);
    a.position = Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
    // Short of the destination it brakes early enough to halt at the stopping
    // distance; right at it, Detour's own slow-down does the braking.
    float brake = 0.f;
    // Braking from speed v takes v * v / (2 * a): at 3.5 m/s and 8 m/s2 that is about 0.77 m, so a
    // stopping distance of 1 m ends the walk with about 1.82 m left.
    if (a.desc.stoppingDistance > 0.f && a.desc.acceleration > 0.f)
      brake = dtVlenSqr(ag->vel) / (2.f * a.desc.acceleration);
    // Until the target state is valid the corners may be missing or belong to the previous path,
    // and their distance says nothing of this destination.
    if (a.hasDestination && !a.arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        cornerDistance(*ag) <= a.desc.stoppingDistance + kArriveSlack + brake) {
      a.arrived = true;
      w.pushParams(a);
    }
    // Face the way it walks, turning no faster than its angular speed.
    const float vx = ag->vel[0], vz = ag->vel[2];
    // Below 0.1 m/s (0.01 squared) the yaw is held, as the direction of so slow a drift would
    // jitter.
    if (vx * vx + vz * vz > 0.01f) {
      // x comes first because yaw 0 faces +Z: walking along +X gives 90.
      const float want = glm::degrees(std::atan2(vx, vz));
      // Shortest turn, in -180 to 180: from yaw 350 to 10 gives fmod(200, 360) - 180 = 20 and not
      // -340.
      float delta = std::fmod(want - a.yaw + 540.f, 360.f) - 180.f;
      const float step = a.desc.angularSpeed * dt;
      delta = std::clamp(delta, -step, step);
      a.yaw = std::fmod(a.yaw + delta + 360.f, 360.f);
    }
  }
}

}  // namespace engine::nav
