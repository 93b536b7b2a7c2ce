/*
 * Connects scene components to the navigation server: an agent component joins the system, gets an
 * id there and passes its calls on under that id. Without a joined system those calls return a
 * neutral value such as false, zero or the object's own position. Obstacles register in the
 * system's list and are followed from there, while the per-frame movement of agents happens in
 * NavigationSystem::moveAgents.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>

#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_system.h"

namespace engine {

void NavAgent::registerType(ClassBuilder<NavAgent>& c) {
  c.field("speed", &NavAgent::speed)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("acceleration", &NavAgent::acceleration)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("baseOffset", &NavAgent::baseOffset)
      .field("updatePosition", &NavAgent::updatePosition)
      .field("updateRotation", &NavAgent::updateRotation)
      .field("avoidOthers", &NavAgent::avoidOthers)
      .method("resetPath", &NavAgent::resetPath)
      .method("stop", &NavAgent::stop)
      .method("resume", &NavAgent::resume);
}

nav::AgentDesc NavAgent::desc() const {
  nav::AgentDesc d;
  d.name = gameObject().path();
  // The server works with points on the mesh, so baseOffset comes off here and goes back on
  // wherever a server position is given to the object.
  d.position = transform().position() - Vec3(0.f, baseOffset, 0.f);
  d.radius = radius;
  d.height = height;
  d.speed = speed;
  d.acceleration = acceleration;
  d.angularSpeed = angularSpeed;
  d.stoppingDistance = stoppingDistance;
  d.yaw = transform().eulerAngles().y;
  d.avoidOthers = avoidOthers;
  return d;
}

NavAgent::NavAgent() : system_(&NavigationSystem::agents_) {}

void NavAgent::onEnable() {
  if (!system_.join(*this)) return;
  id_ = system_->server_.addAgent(desc());
  if (!id_) {  // the crowd is full: the agent stays off the mesh
    system_.leave(*this);
    return;
  }
  // stopped_ outlives a disable, but the server agent is new, so the halt has to be set again.
  system_->server_.setStopped(id_, stopped_);
  // Starting from the object's own yaw keeps the next moveAgents from taking it for a turn made by
  // a script.
  turnedTo_ = transform().eulerAngles().y;
  // The agent moves its object: colliders there follow it as kinematic bodies.
  if (PhysicsSystem* physics = physicsOf(world())) physics->moversChanged(gameObject());
}

void NavAgent::onDisable() {
  // Null when onEnable did not get the agent in, so there is nothing to remove.
  NavigationSystem* s = system_.leave(*this);
  if (!s) return;
  s->server_.removeAgent(id_);
  id_ = {};
  if (!gameObject().destroyPending())
    if (PhysicsSystem* physics = physicsOf(world())) physics->moversChanged(gameObject());
}

bool NavAgent::setDestination(Vec3 target) { return system_ && system_->server_.setDestination(id_, target); }

Vec3 NavAgent::destination() const { return system_ ? system_->server_.destination(id_) : transform().position(); }

void NavAgent::resetPath() {
  if (system_) system_->server_.resetPath(id_);
}

bool NavAgent::warp(Vec3 position) {
  if (!system_ || !system_->server_.warp(id_, position - Vec3(0.f, baseOffset, 0.f))) return false;
  // The server moves the agent to the nearest mesh point, so the result is read back. Keeping it
  // in placedAt_ lets moveAgents tell this move from one made by a script.
  placedAt_ = system_->server_.position(id_) + Vec3(0.f, baseOffset, 0.f);
  if (updatePosition) transform().setPosition(placedAt_);
  return true;
}

void NavAgent::setStopped(bool on) {
  stopped_ = on;
  if (system_) system_->server_.setStopped(id_, on);
}

Vec3 NavAgent::velocity() const { return system_ ? system_->server_.velocity(id_) : Vec3(0.f); }
float NavAgent::remainingDistance() const { return system_ ? system_->server_.remainingDistance(id_) : 0.f; }
bool NavAgent::hasPath() const { return system_ && system_->server_.hasPath(id_); }
bool NavAgent::pathPending() const { return system_ && system_->server_.pathPending(id_); }
bool NavAgent::isOnNavMesh() const { return system_ && system_->server_.onMesh(id_); }

bool NavAgent::calculatePath(Vec3 target, nav::Path& out) const {
  if (!system_) {
    out = nav::Path{};
    return false;
  }
  const Vec3 from = system_->server_.onMesh(id_) ? system_->server_.position(id_) : transform().position();
  return system_->server_.calculatePath(from, target, out);
}

// ---- NavObstacle ---------------------------------------------------------------------

void NavObstacle::registerType(ClassBuilder<NavObstacle>& c) {
  c.field("size", &NavObstacle::size).field("center", &NavObstacle::center).field("carve", &NavObstacle::carve);
}

void NavObstacle::onEnable() {
  system_ = world().subsystem<NavigationSystem>();
  if (!system_) return;
  system_->obstacles_.push_back(this);
  system_->placeObstacle(*this, true);
}

void NavObstacle::onDisable() {
  if (!system_) return;
  // Only the blocking ends here: the id and system_ stay, so enabling again reuses the server's
  // obstacle and onDestroy can still remove it.
  system_->server_.setObstacleBlocking(id_, false);
  auto& list = system_->obstacles_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void NavObstacle::onDestroy() {
  if (!system_) return;
  system_->server_.removeObstacle(id_);
  id_ = {};
  system_ = nullptr;
}

}  // namespace engine

namespace engine {

void NavRebake::onEnable() {
  // asked_ is not cleared again, so switching the object off and on does not cause another bake.
  if (asked_) return;
  asked_ = true;
  navRequestBake(world());
}

}  // namespace engine
