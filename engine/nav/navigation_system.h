#pragma once
// The world's navigation: owns the nav::World, bakes it from the scene's
// static colliders when a scene loads (and on request, e.g. after a level
// template came in), and moves agents and obstacles with their objects.
// The application adds it after the PhysicsSystem, whose colliders it bakes.
//
// Baked: every live, solid collider that nothing moves, except those under a
// NavObstacle (doors are obstacles, not walls). Spheres and capsules go in
// as their bounding boxes. The scene file's "navigation" settings override
// the defaults: agentRadius, agentHeight, agentClimb, maxSlope, cellSize,
// cellHeight, tileSize.
//
// In the frame, beginFrame: a requested bake, obstacle moves, then the crowd
// steps by the frame time and every agent's object is placed.
#include <vector>

#include "engine/nav/nav_agent.h"

namespace engine {

class NavigationSystem : public Subsystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;

  nav::World& server() { return server_; }
  const nav::World& server() const { return server_; }
  /// Bakes at the start of the next frame.
  void requestBake() { bakeRequested_ = true; }
  /// Bakes now from the world's static colliders; false when nothing could be baked.
  bool bakeNow(World& world);
  /// The settings a bake of this world's scene uses.
  nav::BakeSettings bakeSettings(const World& world) const;
  /// The geometry a bake of this world would use.
  nav::Geometry levelGeometry(World& world) const;

  void beginFrame(World& world) override;
  void sceneLoaded(World& world) override;

 private:
  friend class NavAgent;
  friend class NavObstacle;
  void placeObstacle(NavObstacle& o, bool force);
  void moveAgents(World& world);

  nav::World server_;
  std::vector<NavAgent*> agents_;  // live
  std::vector<NavObstacle*> obstacles_;  // live
  bool bakeRequested_ = false;
};

NavigationSystem* navigationOf(World& world);
/// A path on the current mesh; false (status Invalid) without one.
bool navCalculatePath(World& world, Vec3 from, Vec3 to, nav::Path& out);
std::optional<Vec3> navNearestPoint(World& world, Vec3 point, float maxDistance);
/// Asks for a bake at the start of the next frame (after new level geometry came in).
void navRequestBake(World& world);

/// Registers NavAgent and NavObstacle (idempotent).
void registerNavTypes();

}  // namespace engine
