#pragma once
// Bullet side of physics::World, shared by the world's source files.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/physics.h"

namespace engine::physics {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// Mover state kept beside a character's body.
struct Character {
  float radius = 0.5f;
  float height = 2.f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.f;
  float skinWidth = 0.015f;
  bool grounded = false;
  bool needsRecovery = true;       ///< placed or resized: push out of overlaps first
  std::uint64_t geometryEpoch = 0;  ///< world epoch at the last recovery
};

struct Body {
  std::uint32_t generation = 1;
  bool alive = false;
  std::uint32_t index = 0;
  std::string name;
  Shape shape;
  Motion motion = Motion::Static;
  bool trigger = false;
  bool enabled = true;
  int layer = 0;
  std::uint64_t userData = 0;
  float mass = 1.f;
  bool useGravity = true;
  float drag = 0.f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool inWorld = false;
  // Pose of the body origin; for dynamic bodies Bullet's transform is the truth.
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btCollisionShape> collisionShape;
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<Character> character;

  BodyId id() const { return BodyId{(std::uint64_t(generation) << 32) | (index + 1u)}; }
  /// Motion as Bullet simulates it: a mesh cannot be dynamic.
  Motion simulated() const {
    return (motion == Motion::Dynamic && shape.type == ShapeType::Mesh) ? Motion::Kinematic : motion;
  }
  bool isStaticLike() const { return !character && motion == Motion::Static; }
  /// No collider: touches nothing, no query or trigger sees it.
  bool ghost() const { return shape.type == ShapeType::None; }
};

inline Body* bodyOf(const btCollisionObject* o) {
  return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}

/// Contacts only where one side is dynamic and neither is a trigger; trigger
/// overlaps are found by the trigger pass, character contacts by the mover.
struct PairFilter : btOverlapFilterCallback {
  const World::Impl* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct World::Impl {
  Impl();
  ~Impl();

  Body* get(BodyId id) const;
  Body& allocate();
  /// Builds the Bullet shape; false (nothing changed) when the shape is bad.
  bool buildShape(Body& b, const Shape& shape, const char* operation);
  void buildRigid(Body& b);
  void addToWorld(Body& b);
  void removeFromWorld(Body& b);
  /// Bullet transform of the collider centre from the body pose.
  btTransform colliderTransform(const Body& b) const;
  void syncPoseFromBullet(Body& b) const;
  void pushPoseToBullet(Body& b);
  /// Ends every overlap of `b` with exit events at once.
  void endOverlaps(const Body& b);
  void updateTriggers();
  /// Something solid appeared or moved: characters check for overlaps again.
  void touchGeometry() { ++geometryEpoch; }
  bool collide(int a, int b) const { return (matrix[a] >> b) & 1u; }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  // Queries are const for callers but Bullet's query calls are not.
  mutable btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  mutable btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<Body>> bodies;
  std::vector<std::uint32_t> freeSlots;  ///< reused oldest first
  std::size_t freeHead = 0;
  int liveCount = 0;
  std::array<std::uint32_t, kLayerCount> matrix{};
  Vec3 gravity{0.f, -9.81f, 0.f};
  float fixed = 0.02f;
  double accumulator = 0.0;
  std::uint64_t geometryEpoch = 1;
  bool pairsDirty = false;  ///< the collision matrix changed since the last step
  int addedSinceOptimize = 0;  ///< bodies added since the broad-phase tree was rebuilt

  /// Overlapping pairs (lower handle value first) found by the last pass.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> overlaps;
  std::vector<TriggerEvent> events;
};

/// Narrow-phase tests used by queries and the mover; `dir` is unit length and
/// a start inside the shape is no hit.
struct RayResult {
  float t = 0.f;
  Vec3 normal{0.f};
};
bool raySphere(Vec3 origin, Vec3 dir, Vec3 centre, float radius, float maxT, RayResult& out);
bool rayCapsule(Vec3 origin, Vec3 dir, Vec3 a, Vec3 b, float radius, float maxT, RayResult& out);
/// Ray against a box (centre and axes from `tr`) grown by `radius` with rounded edges.
bool rayRoundedBox(Vec3 origin, Vec3 dir, const btTransform& tr, Vec3 half, float radius, float maxT,
                   RayResult& out);
/// Ray against one body's collider grown by `radius`; false for meshes when radius > 0.
bool rayBody(const Body& b, const btTransform& tr, Vec3 origin, Vec3 dir, float maxT, RayResult& out,
             float radius = 0.f);
/// Whether a sphere touches one body's collider (meshes excluded).
bool sphereTouchesPrimitive(const Body& b, const btTransform& tr, Vec3 center, float radius);
/// The farthest extent of a body's collider along `dir`.
float extentAlong(const Body& b, const btTransform& tr, Vec3 dir);
/// End points and radius of a capsule collider in world space.
void capsuleSegment(const Body& b, const btTransform& tr, Vec3& a, Vec3& c, float& radius);

/// Closest ray hit in the world, skipping `ignore`; shared by rayCast and the mover.
std::optional<RayHit> castRay(const World::Impl& w, Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask,
                              bool hitTriggers, const Body* ignore);

}  // namespace engine::physics
