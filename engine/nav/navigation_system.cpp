/*
 * Bakes a scene's static colliders into the navigation mesh and runs obstacles and agents on it
 * each frame. A frame first does a requested bake, then brings obstacles up to date, then moves
 * the agents, so agents walk on the mesh as it stands after both. Components hold the values last
 * exchanged with the server, and comparing against these shows what a script has changed since.
 * The free functions at the end give game code access through the world and cope with a world that
 * has no navigation system.
 */
#include "engine/nav/navigation_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/physics/physics_system.h"

namespace engine {

namespace {

// An obstacle follows its object once it moved this much and then stood still this long.
constexpr float kObstacleMove = 0.05f;     // m
constexpr float kObstacleTurn = 2.f;       // degrees
constexpr double kObstacleStill = 0.5;     // s

// Smallest turn between two headings, 0 to 180 degrees, across the wrap as well: 350 and 10 give
// 880, modulo 360 is 160, less 180 is -20, so 20. The 540 keeps the argument of fmod from going
// negative for differences down to -540.
float angleGap(float a, float b) { return std::fabs(std::fmod(a - b + 540.f, 360.f) - 180.f); }

/// Doors and the like: objects that carry an obstacle, switched on or not,
/// are never baked as walls (an open door must not close its doorway).
bool underObstacle(const GameObject& o) {
  // The walk starts at the object itself and ends at the root, so a collider on a child of a door
  // counts too.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().getComponent<NavObstacle>()) return true;
  return false;
}

}  // namespace

NavigationSystem::NavigationSystem() = default;
NavigationSystem::~NavigationSystem() = default;

nav::BakeSettings NavigationSystem::bakeSettings(const World& world) const {
  nav::BakeSettings s;
  const nlohmann::json& all = world.sceneSettings();
  if (!all.is_object() || !all.contains("navigation")) return s;
  const nlohmann::json& j = all["navigation"];
  if (!j.is_object()) {
    log::warn(world.sceneName(), "scene settings: \"navigation\" is not an object; defaults used");
    return s;
  }
  // A missing key keeps the default silently; a value of the wrong type keeps it too, but is
  // logged.
  auto read = [&](const char* key, float& into) {
    if (!j.contains(key)) return;
    if (j[key].is_number())
      into = j[key].get<float>();
    else
      log::warn(world.sceneName(), std::string("scene settings: navigation.") + key + " is not a number");
  };
  read("agentRadius", s.agentRadius);
  read("agentHeight", s.agentHeight);
  read("agentClimb", s.agentClimb);
  read("maxSlope", s.maxSlope);
  read("cellSize", s.cellSize);
  read("cellHeight", s.cellHeight);
  // Only a JSON integer is taken, so 48.0 leaves the default in place.
  if (j.contains("tileSize") && j["tileSize"].is_number_integer()) s.tileSize = j["tileSize"].get<int>();
  return s;
}

nav::Geometry NavigationSystem::levelGeometry(World& world) const {
  nav::Geometry g;
  PhysicsSystem* physics = physicsOf(world);
  if (!physics) return g;
  physics->syncTransforms();
  for (const Collider* c : physics->staticColliders()) {
    const GameObject& o = c->gameObject();
    if (underObstacle(o)) continue;
    const Transform& t = o.transform();
    const physics::Shape s = c->shape(t.lossyScale());
    const Quat rot = t.rotation();
    // The scale already went into the shape, so its centre only needs turning and moving.
    const Vec3 centre = t.position() + rot * s.center;
    switch (s.type) {
      case physics::ShapeType::Box: g.addBox(centre, s.size, rot); break;
      // A sphere is baked as the cube around it, left unturned since its rotation makes no
      // difference: radius 0.5 gives edges of 1.
      case physics::ShapeType::Sphere: g.addBox(centre, Vec3(2.f * s.radius)); break;
      case physics::ShapeType::Capsule: {
        Vec3 size(2.f * s.radius);
        // The box is as wide as the capsule and at least that long: radius 0.5 with height 0.6
        // still gives 1 along the axis.
        size[s.axis] = std::max(s.height, 2.f * s.radius);
        g.addBox(centre, size, rot);
        break;
      }
      case physics::ShapeType::Mesh:
        if (s.mesh) {
          const Mat4 m = glm::translate(Mat4(1.f), centre) * glm::mat4_cast(rot);
          g.addTriangles(s.mesh->vertices, s.mesh->indices, m);
        }
        break;
      case physics::ShapeType::None: break;
    }
  }
  return g;
}

bool NavigationSystem::bakeNow(World& world) {
  // Cleared before the attempt, so a bake that fails is not tried again every frame.
  bakeRequested_ = false;
  const nav::Geometry g = levelGeometry(world);
  if (g.empty()) {
    log::info(world.sceneName(), "navigation: no static colliders to bake");
    return false;
  }
  return server_.bake(g, bakeSettings(world));
}

void NavigationSystem::sceneLoaded(World& world) { bakeNow(world); }

// Creates the server's obstacle or brings it to the object's present pose; an existing one of
// unchanged size is moved only with `force`. The placed values stored at the end are what
// beginFrame measures later changes against.
void NavigationSystem::placeObstacle(NavObstacle& o, bool force) {
  const Transform& t = o.transform();
  const Vec3 centre = t.transformPoint(o.center);
  // A mirrored object has a negative scale, but edge lengths must stay positive: size 1 at scale
  // -2 gives 2.
  const Vec3 size = o.size * glm::abs(t.lossyScale());
  const float yaw = t.eulerAngles().y;
  if (o.id_ && size != o.placedSize_) {
    // The server keeps sizes; a new size is a new obstacle.
    server_.removeObstacle(o.id_);
    o.id_ = {};
  }
  if (!o.id_)
    o.id_ = server_.addObstacle(centre, size, yaw, o.carve);
  else if (force)
    server_.setObstaclePose(o.id_, centre, yaw);
  server_.setObstacleBlocking(o.id_, o.carve);
  o.placedCentre_ = centre;
  o.placedSize_ = size;
  o.placedYaw_ = yaw;
  o.placedCarve_ = o.carve;
  o.stillSince_ = -1.0;
}

void NavigationSystem::moveAgents(World& world) {
  const float dt = world.time().deltaTime;
  for (NavAgent* a : agents_) {
    nav::World& s = server_;
    const nav::AgentId id = a->id_;
    if (s.speed(id) != a->speed) s.setSpeed(id, a->speed);
    if (s.acceleration(id) != a->acceleration) s.setAcceleration(id, a->acceleration);
    if (s.angularSpeed(id) != a->angularSpeed) s.setAngularSpeed(id, a->angularSpeed);
    if (s.stoppingDistance(id) != a->stoppingDistance) s.setStoppingDistance(id, a->stoppingDistance);
    if (s.radius(id) != a->radius) s.setRadius(id, a->radius);
    if (s.height(id) != a->height) s.setHeight(id, a->height);
    if (s.avoidOthers(id) != a->avoidOthers) s.setAvoidOthers(id, a->avoidOthers);
    // A script turned the object: the agent turns on from there.
    if (a->updateRotation) {
      const float objectYaw = a->transform().eulerAngles().y;
      // The tolerance passes over rounding from turning a yaw into a rotation and back.
      if (std::abs(objectYaw - a->turnedTo_) > 1e-3f) {
        s.setYaw(id, objectYaw);
        // Read back from the server because the comparison after the update is exact; a value
        // differing in form would turn the object for nothing.
        a->turnedTo_ = s.yaw(id);
      }
    }
    // A script placed the object: the agent goes there and keeps walking where it was going.
    const Vec3 at = a->transform().position();
    if (a->updatePosition && at != a->placedAt_ && s.onMesh(id)) {
      const bool walking = s.hasPath(id);
      // A warp forgets the destination, so it is fetched beforehand and set again afterwards.
      const Vec3 target = s.destination(id);
      if (s.warp(id, at - Vec3(0.f, a->baseOffset, 0.f)) && walking) s.setDestination(id, target);
    }
  }
  // Runs once for all agents, after every script change has been passed on and before any position
  // is read.
  server_.update(dt);
  for (NavAgent* a : agents_) {
    // An agent off the mesh leaves its object where it stands.
    if (!server_.onMesh(a->id_)) continue;
    Transform& t = a->transform();
    if (a->updatePosition) {
      a->placedAt_ = server_.position(a->id_) + Vec3(0.f, a->baseOffset, 0.f);
      if (t.position() != a->placedAt_) t.setPosition(a->placedAt_);
    }
    // Only a turn of the agent's own turns the object, so scripts may aim a standing bot.
    const float yaw = server_.yaw(a->id_);
    if (a->updateRotation && yaw != a->turnedTo_) {
      // The rotation is built from yaw alone, so any pitch or roll of the object is dropped when
      // the agent turns it.
      t.setRotation(fromEuler(Vec3(0.f, yaw, 0.f)));
      a->turnedTo_ = yaw;
    }
  }
}

void NavigationSystem::beginFrame(World& world) {
  if (bakeRequested_) bakeNow(world);
  const double now = world.time().time;
  for (NavObstacle* o : obstacles_) {
    const Transform& t = o->transform();
    // Switching carve takes effect in this frame, without the wait that applies to moves.
    if (o->carve != o->placedCarve_) {
      server_.setObstacleBlocking(o->id_, o->carve);
      o->placedCarve_ = o->carve;
    }
    const Vec3 centre = t.transformPoint(o->center);
    const float yaw = t.eulerAngles().y;
    // A new size applies at once; only moves wait for the object to settle.
    if (o->size * glm::abs(t.lossyScale()) != o->placedSize_) {
      placeObstacle(*o, true);
      continue;
    }
    // Measured from the placed pose, not from the previous frame, so a slow drift adds up until it
    // counts: 3 cm is ignored, 6 cm is not.
    const bool moved = glm::length(centre - o->placedCentre_) > kObstacleMove ||
                       angleGap(yaw, o->placedYaw_) > kObstacleTurn;
    // An object that returns close to its placed pose, such as a door swinging shut again, cancels
    // the wait and leaves the mesh alone.
    if (!moved) {
      o->stillSince_ = -1.0;
      continue;
    }
    // The clock starts at the first move and restarts with each further one. An object last seen
    // moving at 10.0 s is placed in the first frame at or after 10.5 s.
    if (o->stillSince_ < 0.0 || glm::length(centre - o->lastSeen_) > 1e-4f || angleGap(yaw, o->lastYaw_) > 1e-3f) {
      o->stillSince_ = now;  // still moving
      o->lastSeen_ = centre;
      o->lastYaw_ = yaw;
    } else if (now - o->stillSince_ >= kObstacleStill) {
      placeObstacle(*o, true);
    }
  }
  moveAgents(world);
}

// ---- for game code ------------------------------------------------------------------

NavigationSystem* navigationOf(World& world) { return world.subsystem<NavigationSystem>(); }

bool navCalculatePath(World& world, Vec3 from, Vec3 to, nav::Path& out) {
  NavigationSystem* s = navigationOf(world);
  if (!s) {
    // Emptied so that the caller does not go on with a path from an earlier call.
    out = nav::Path{};
    return false;
  }
  return s->server().calculatePath(from, to, out);
}

std::optional<Vec3> navNearestPoint(World& world, Vec3 point, float maxDistance) {
  NavigationSystem* s = navigationOf(world);
  return s ? s->server().nearestPoint(point, maxDistance) : std::nullopt;
}

void navRequestBake(World& world) {
  if (NavigationSystem* s = navigationOf(world)) s->requestBake();
}

void registerNavTypes() {
  registerClass<NavAgent>();
  registerClass<NavObstacle>();
  registerClass<NavRebake>();
  // Tells physics that this component moves its object, which goes with the moversChanged calls
  // made when an agent is enabled or disabled.
  PhysicsSystem::addMoverType(NavAgent::staticType());
}

}  // namespace engine
