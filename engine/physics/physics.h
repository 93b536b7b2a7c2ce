#pragma once
// Physics of one scene on Bullet: bodies with one collider each, capsule
// character movers, ray and sphere queries, trigger events and layers.
// This layer knows no scene objects; the scene keeps one body per collider and
// maps hits and events back through each body's user-data word.
//
// Use in a frame: move characters and place kinematic bodies during the frame,
// call step(frameTime) once (it runs fixed sub-steps and then looks for
// trigger overlaps), then drain takeTriggerEvents(). The same calls with the
// same frame times give the same results.
//
// Bad data (a zero or negative size, a mesh without triangles, a zero ray
// direction, a non-finite number) writes a log line naming the body and the
// call does nothing. Calls on a removed or none handle do nothing and getters
// return defaults, so a stale handle is harmless.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::physics {

inline constexpr int kLayerCount = 32;
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
/// Ray length with no limit.
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

/// Handle of a body or character; none (0) when default or when creation failed.
struct BodyId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const BodyId&) const = default;
};

/// None: a body that moves (and falls) but touches nothing and no query sees.
enum class ShapeType : std::uint8_t { Box, Sphere, Capsule, Mesh, None };

/// Triangles of a mesh collider in body space; shared between bodies, not copied.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  ///< three per triangle
};

/// One collider's geometry in body space.
struct Shape {
  ShapeType type = ShapeType::Box;
  Vec3 center{0.f};     ///< offset of the collider from the body origin
  Vec3 size{1.f};       ///< box: full edge lengths, m
  float radius = 0.5f;  ///< sphere, capsule, m
  float height = 2.f;   ///< capsule: end to end with both caps, m
  int axis = 1;         ///< capsule direction: 0 X, 1 Y, 2 Z
  std::shared_ptr<const TriangleMesh> mesh;

  static Shape box(Vec3 size, Vec3 center = Vec3(0.f));
  static Shape sphere(float radius, Vec3 center = Vec3(0.f));
  static Shape capsule(float radius, float height, int axis = 1, Vec3 center = Vec3(0.f));
  static Shape triangles(std::shared_ptr<const TriangleMesh> mesh, Vec3 center = Vec3(0.f));
  static Shape none();
};

enum class Motion : std::uint8_t {
  Static,     ///< does not move by itself; may be placed now and then
  Kinematic,  ///< placed by its owner (often every frame); pushes dynamic bodies
  Dynamic,    ///< simulated: gravity, forces, contacts. Mesh colliders stay kinematic.
};

struct BodyDesc {
  std::string name;  ///< named in log lines (the scene passes the object's path)
  Shape shape;
  Motion motion = Motion::Static;
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  bool trigger = false;  ///< reports overlaps, never blocks
  bool enabled = true;   ///< a disabled body is outside the world until enabled
  int layer = 0;         ///< 0..31
  std::uint64_t userData = 0;
  // Dynamic bodies only.
  float mass = 1.f;           ///< kg, > 0
  bool useGravity = true;
  float drag = 0.f;           ///< linear damping, 0..1 per second
  float angularDrag = 0.05f;  ///< angular damping, 0..1 per second
  bool freezeRotation = false;
};

/// An upright capsule moved only by move(); it blocks rays and bodies and
/// touches triggers like any body.
struct CharacterDesc {
  std::string name;
  Vec3 position{0.f};  ///< origin; the capsule's centre is position + center
  float radius = 0.5f;
  float height = 2.f;  ///< end to end, m
  Vec3 center{0.f};
  float stepOffset = 0.3f;   ///< highest step climbed without jumping, m
  float slopeLimit = 45.f;   ///< steepest walkable ground, degrees
  float skinWidth = 0.015f;  ///< gap kept to every surface, m
  bool enabled = true;
  int layer = 0;
  std::uint64_t userData = 0;
};

enum class ForceMode : std::uint8_t {
  Force,           ///< N, spread over the next fixed step
  Acceleration,    ///< m/s², mass ignored
  Impulse,         ///< N·s, at once
  VelocityChange,  ///< m/s, at once, mass ignored
};

/// Which sides the last move() touched.
enum MoveFlags : std::uint8_t { kMoveNone = 0, kMoveSides = 1, kMoveAbove = 2, kMoveBelow = 4 };

struct RayHit {
  BodyId body;
  std::uint64_t userData = 0;
  Vec3 point{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
  float distance = 0.f;
};

enum class TriggerPhase : std::uint8_t { Enter, Stay, Exit };

/// One overlap change between a trigger (`a`) and another body (`b`, which
/// may be a trigger too). The user data is copied so an exit can still be
/// mapped after either body was removed.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  BodyId a, b;
  std::uint64_t userA = 0, userB = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- bodies -------------------------------------------------------------
  /// A new body, or none (with a log line) when its shape or mass is bad.
  [[nodiscard]] BodyId createBody(const BodyDesc& desc);
  /// Removes a body or character; overlaps it had are reported as exits.
  void removeBody(BodyId id);
  bool contains(BodyId id) const;
  int bodyCount() const;

  /// A disabled body leaves the world at once; its overlaps end with exits.
  void setEnabled(BodyId id, bool enabled);
  bool enabled(BodyId id) const;
  void setTrigger(BodyId id, bool trigger);
  bool trigger(BodyId id) const;
  void setLayer(BodyId id, int layer);
  int layer(BodyId id) const;
  void setUserData(BodyId id, std::uint64_t data);
  std::uint64_t userData(BodyId id) const;
  const std::string& name(BodyId id) const;
  /// Replaces the collider; a bad shape is logged and the old one kept.
  void setShape(BodyId id, const Shape& shape);
  const Shape& shape(BodyId id) const;

  /// Places a body (a teleport: no sweep). Characters keep upright.
  void setTransform(BodyId id, Vec3 position, Quat rotation);
  Vec3 position(BodyId id) const;
  Quat rotation(BodyId id) const;

  // ---- rigid bodies -------------------------------------------------------
  /// Switches between static, kinematic and dynamic (the kinematic switch).
  void setMotion(BodyId id, Motion motion);
  Motion motion(BodyId id) const;
  void setMass(BodyId id, float mass);
  float mass(BodyId id) const;
  void setUseGravity(BodyId id, bool useGravity);
  bool useGravity(BodyId id) const;
  void setDrag(BodyId id, float drag, float angularDrag);
  void setFreezeRotation(BodyId id, bool freeze);
  void setVelocity(BodyId id, Vec3 velocity);
  Vec3 velocity(BodyId id) const;
  void setAngularVelocity(BodyId id, Vec3 radiansPerSecond);
  Vec3 angularVelocity(BodyId id) const;
  /// Pushes a dynamic body (woken up); ignored for other motions.
  void addForce(BodyId id, Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(BodyId id, Vec3 torque, ForceMode mode = ForceMode::Force);
  bool sleeping(BodyId id) const;
  void wakeUp(BodyId id);
  void sleep(BodyId id);

  // ---- character movers ---------------------------------------------------
  /// A new character, or none (with a log line) when its capsule is bad.
  [[nodiscard]] BodyId createCharacter(const CharacterDesc& desc);
  /// Moves by `displacement` with collide-and-slide: climbs steps up to the
  /// step offset, slides along walls and down slopes steeper than the limit,
  /// follows the ground down steps while grounded. Returns MoveFlags.
  std::uint8_t move(BodyId id, Vec3 displacement);
  /// Whether the last move ended on walkable ground.
  bool grounded(BodyId id) const;
  void setStepOffset(BodyId id, float metres);
  float stepOffset(BodyId id) const;
  void setSlopeLimit(BodyId id, float degrees);
  float slopeLimit(BodyId id) const;
  void setCapsule(BodyId id, float radius, float height, Vec3 center);
  bool isCharacter(BodyId id) const;

  // ---- queries ------------------------------------------------------------
  /// The first body along the ray within maxDistance whose layer is in
  /// `mask`; triggers only when asked. A ray that starts inside a collider
  /// does not hit that collider.
  std::optional<RayHit> rayCast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                LayerMask mask = kAllLayers, bool hitTriggers = false) const;
  /// Every body touching the sphere, in handle order.
  std::vector<BodyId> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                    bool hitTriggers = false) const;

  // ---- layers and gravity -------------------------------------------------
  /// The collision matrix (all pairs collide by default). Applies to contacts,
  /// character moves and triggers; queries use their own mask.
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  Vec3 gravity() const;
  void setGravity(Vec3 gravity);

  // ---- stepping -----------------------------------------------------------
  /// Advances by `dt` seconds in fixed sub-steps (a backlog is capped) and
  /// updates trigger overlaps. Returns the number of sub-steps run.
  int step(float dt);
  /// The two halves of step(), for callers that run their own fixed steps:
  /// the simulation only, and the trigger overlaps of the bodies as they are.
  int simulate(float dt);
  void updateTriggers();
  float fixedStep() const;
  void setFixedStep(float seconds);
  /// Events since the last call, oldest first: enter, stay (every step while
  /// overlapping) and exit. Pairs of two static bodies never report.
  std::vector<TriggerEvent> takeTriggerEvents();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
