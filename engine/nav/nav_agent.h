#pragma once
// An agent walking on the navigation mesh and moving its object there every
// frame (before the first-frame steps), turning it towards its motion.
// Disabling it takes it out of the crowd and forgets its path; enabling it
// again places it where its object is. Moving the object by script places
// the agent there too (keeping its destination). Field changes (speed,
// radius, ...) apply at the next frame.
#include "engine/nav/nav.h"
#include "engine/scene/scene.h"

namespace engine {

class NavigationSystem;

class NavAgent : public Component {
  HL_COMPONENT(NavAgent, Component)
 public:
  NavAgent();
  float speed = 3.5f;            ///< m/s
  float angularSpeed = 120.f;    ///< degrees per second
  float acceleration = 8.f;      ///< m/s²
  float stoppingDistance = 0.f;  ///< halts this far from the destination
  float radius = 0.5f;
  float height = 2.f;
  float baseOffset = 0.f;        ///< the object stands this far above the mesh
  bool updatePosition = true;    ///< moves the object
  bool updateRotation = true;    ///< turns the object
  bool avoidOthers = true;       ///< steers around other agents

  /// False when the agent is not on the mesh or no mesh point is near `target`.
  bool setDestination(Vec3 target);
  Vec3 destination() const;
  void resetPath();
  /// Moves the agent (and its object) at once; false when no mesh is there.
  bool warp(Vec3 position);
  /// Brakes and holds, keeping the path; resume() walks on.
  void stop() { setStopped(true); }
  void resume() { setStopped(false); }
  void setStopped(bool stopped);
  bool isStopped() const { return stopped_; }
  Vec3 velocity() const;
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  bool isOnNavMesh() const;
  /// A path from the agent to `target` (its status tells complete or not).
  bool calculatePath(Vec3 target, nav::Path& out) const;
  nav::AgentId agentId() const { return id_; }

  static void registerType(ClassBuilder<NavAgent>& c);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavigationSystem;
  nav::AgentDesc desc() const;
  SystemLink<NavigationSystem, NavAgent> system_;
  nav::AgentId id_;
  bool stopped_ = false;
  Vec3 placedAt_{0.f};  // where the agent last put its object
  float turnedTo_ = 0.f;  // the yaw it last gave its object
};

/// A box that carves the mesh while live (a closed door; disable it to
/// open). It follows its object once the object has stood still for a
/// moment after moving more than a little, so a swinging door does not
/// rebuild the mesh every frame.
class NavObstacle : public Component {
  HL_COMPONENT(NavObstacle, Component)
 public:
  Vec3 size{1.f};    ///< edge lengths in the object's frame
  Vec3 center{0.f};  ///< offset in the object's frame
  bool carve = true;  ///< blocks paths while live

  nav::ObstacleId obstacleId() const { return id_; }
  static void registerType(ClassBuilder<NavObstacle>& c);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  nav::ObstacleId id_;
  Vec3 placedCentre_{0.f}, placedSize_{0.f};
  float placedYaw_ = 0.f;
  bool placedCarve_ = true;
  double stillSince_ = -1.0;  // game time it was last seen moving, or -1 when placed where it is
  Vec3 lastSeen_{0.f};
  float lastYaw_ = 0.f;
};

/// Put on the root of geometry that arrives after its scene loaded (a level
/// template instantiated by a loader): when it comes alive it asks for a
/// bake at the start of the next frame, so the mesh covers it. One bake
/// serves every arrival of a frame; agents that stood off the mesh until
/// then are placed on it.
class NavRebake : public Component {
  HL_COMPONENT(NavRebake, Component)
 public:
  static void registerType(ClassBuilder<NavRebake>&) {}

 protected:
  void onEnable() override;

 private:
  bool asked_ = false;
};

}  // namespace engine
