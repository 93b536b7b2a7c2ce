// Bodies, their Bullet objects, layers, gravity and stepping.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/internal/world_impl.h"

namespace engine::physics {

namespace {

// name() and shape() return references, so unknown ids need objects that outlive the call.
const std::string kNoName;
const Shape kNoShape;

void warn(const std::string& name, const std::string& message) {
  log::warn(name.empty() ? std::string("physics") : name, message);
}

/// Why a shape cannot be built, or null when it is fine.
const char* shapeProblem(const Shape& s) {
  if (!finite(s.center)) return "collider centre is not finite";
  switch (s.type) {
    case ShapeType::Box:
      if (!finite(s.size) || !(s.size.x > 0.f && s.size.y > 0.f && s.size.z > 0.f))
        return "box collider has a zero or negative size";
      return nullptr;
    case ShapeType::Sphere:
      if (!std::isfinite(s.radius) || !(s.radius > 0.f)) return "sphere collider has a zero or negative radius";
      return nullptr;
    case ShapeType::Capsule:
      if (!std::isfinite(s.radius) || !std::isfinite(s.height) || !(s.radius > 0.f) || !(s.height > 0.f))
        return "capsule collider has a zero or negative size";
      if (s.axis < 0 || s.axis > 2) return "capsule collider has no axis 0, 1 or 2";
      return nullptr;
    case ShapeType::Mesh: {
      if (!s.mesh || s.mesh->indices.size() < 3) return "mesh collider has no triangles";
      if (s.mesh->indices.size() % 3 != 0) return "mesh collider has a partial triangle";
      const auto n = s.mesh->vertices.size();
      // Bullet follows the indices into the vertex array without checking them, so an index equal
      // to the vertex count is already out of range.
      for (auto i : s.mesh->indices)
        if (i >= n) return "mesh collider has an index past its vertices";
      for (const Vec3& v : s.mesh->vertices)
        if (!finite(v)) return "mesh collider has a vertex that is not finite";
      return nullptr;
    }
    case ShapeType::None: return nullptr;
  }
  // Reached only when the type holds a value outside the cases above.
  return "collider has an unknown type";
}

}  // namespace

// These factories only fill in fields. Bad sizes are reported later, when createBody or setShape
// runs shapeProblem.
Shape Shape::box(Vec3 size, Vec3 center) {
  Shape s;
  s.type = ShapeType::Box;
  s.size = size;
  s.center = center;
  return s;
}

Shape Shape::sphere(float radius, Vec3 center) {
  Shape s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

Shape Shape::capsule(float radius, float height, int axis, Vec3 center) {
  Shape s;
  s.type = ShapeType::Capsule;
  s.radius = radius;
  s.height = height;
  s.axis = axis;
  s.center = center;
  return s;
}

Shape Shape::none() {
  Shape s;
  s.type = ShapeType::None;
  return s;
}

Shape Shape::triangles(std::shared_ptr<const TriangleMesh> mesh, Vec3 center) {
  Shape s;
  s.type = ShapeType::Mesh;
  s.mesh = std::move(mesh);
  s.center = center;
  return s;
}

// ---- Impl -------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Decides every solver pair, since a custom callback replaces Bullet's own group and mask test.
  // Triggers stay out because updateTriggers queries them separately, and a pair without a dynamic
  // body has nothing to solve. Characters count as not dynamic, matching addToWorld.
  const Body* a = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const Body* b = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!a || !b || a->trigger || b->trigger || a->ghost() || b->ghost()) return false;
  const bool dynA = !a->character && a->simulated() == Motion::Dynamic;
  const bool dynB = !b->character && b->simulated() == Motion::Dynamic;
  if (!dynA && !dynB) return false;
  return world->collide(a->layer, b->layer);
}

World::Impl::Impl() {
  // One row per layer and one bit per other layer, so all bits set means every layer collides with
  // every other until setLayersCollide clears some.
  matrix.fill(0xffffffffu);
  filter.world = this;
  dynamics.getPairCache()->setOverlapFilterCallback(&filter);
  // Static and kinematic boxes get their bounds refreshed when they are placed.
  dynamics.setForceUpdateAllAabbs(false);
  dynamics.setGravity(toBt(gravity));
}

World::Impl::~Impl() {
  // Bullet's world holds raw pointers to bodies it does not own, so they are taken out before they
  // are destroyed.
  for (auto& b : bodies)
    if (b && b->inWorld) dynamics.removeRigidBody(b->rigid.get());
}

// The low 32 bits of an id hold slot + 1 and the high 32 bits the generation: 0x0000000200000005
// is slot 4, generation 2. If the low half is zero, the subtraction wraps to a huge slot and fails
// the range test.
Body* World::Impl::get(BodyId id) const {
  if (!id) return nullptr;
  const std::uint64_t slot = (id.value & 0xffffffffu) - 1u;
  if (slot >= bodies.size()) return nullptr;
  Body* b = bodies[slot].get();
  // removeBody raises the generation, so an old id stays invalid even after its slot holds a new
  // body.
  return (b->alive && b->generation == std::uint32_t(id.value >> 32)) ? b : nullptr;
}

// Reuses freed slots oldest first before growing the list. freeHead is a read cursor into
// freeSlots, and both are reset once the last entry is taken.
Body& World::Impl::allocate() {
  Body* b = nullptr;
  if (freeHead < freeSlots.size()) {
    b = bodies[freeSlots[freeHead++]].get();
    if (freeHead == freeSlots.size()) {
      freeSlots.clear();
      freeHead = 0;
    }
  } else {
    bodies.push_back(std::make_unique<Body>());
    b = bodies.back().get();
    b->index = std::uint32_t(bodies.size() - 1);
  }
  // The reset below wipes the whole Body, so these two are carried across it. Losing the
  // generation would make stale ids valid again, and losing the index would free the wrong slot
  // later.
  const auto generation = b->generation;
  const auto index = b->index;
  *b = Body{};
  b->generation = generation;
  b->index = index;
  b->alive = true;
  ++liveCount;
  return *b;
}

// Builds the new shape completely before touching the body, so a rejected shape leaves the old one
// in use. It also serves createBody, where no rigid body exists yet.
bool World::Impl::buildShape(Body& b, const Shape& s, const char* operation) {
  if (const char* problem = shapeProblem(s)) {
    warn(b.name, std::string(operation) + ": " + problem + "; nothing changed");
    return false;
  }
  std::unique_ptr<btCollisionShape> made;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  switch (s.type) {
    case ShapeType::Box: {
      // Bullet takes half extents, hence the 0.5.
      auto box = std::make_unique<btBoxShape>(toBt(s.size * 0.5f));
      // Bullet rounds box corners by the margin; keep it small for thin walls.
      const float smallest = std::min({s.size.x, s.size.y, s.size.z}) * 0.5f;
      // smallest is already a half extent. A wall 0.1 thick gives 0.05 and a margin of 0.0125,
      // while a unit cube would give 0.125 and is capped at 0.04.
      box->setMargin(std::min(0.04f, smallest * 0.25f));
      made = std::move(box);
      break;
    }
    case ShapeType::Sphere:
      made = std::make_unique<btSphereShape>(s.radius);
      break;
    case ShapeType::Capsule: {
      // Our height includes both caps, but Bullet wants only the straight part: radius 0.5 and
      // height 2 give 1. A height below the diameter gives 0, which leaves a sphere of that
      // radius.
      const float cylinder = std::max(0.f, s.height - 2.f * s.radius);
      if (s.axis == 0)
        made = std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
      else if (s.axis == 2)
        made = std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
      else
        made = std::make_unique<btCapsuleShape>(s.radius, cylinder);
      break;
    }
    case ShapeType::Mesh: {
      // Bullet only reads these arrays; the shared mesh outlives the shape.
      const TriangleMesh& m = *s.mesh;
      // Indices are read as triples of 32-bit values and vertices with a stride of one Vec3. The
      // casts only drop const and signedness, because this constructor takes non-const pointers.
      meshData = std::make_unique<btTriangleIndexVertexArray>(
          int(m.indices.size() / 3), reinterpret_cast<int*>(const_cast<std::uint32_t*>(m.indices.data())),
          int(3 * sizeof(std::uint32_t)), int(m.vertices.size()),
          const_cast<btScalar*>(&m.vertices[0].x), int(sizeof(Vec3)));
      // The shape keeps a pointer to meshData, so the two must be stored and released together.
      made = std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true);
      break;
    }
    case ShapeType::None:
      // Only for its inertia: a small ball's, so a shapeless body still tumbles.
      made = std::make_unique<btSphereShape>(0.1f);
      break;
  }
  const bool wasInWorld = b.inWorld;
  // The body leaves the world while its shape changes, so Bullet never holds contacts or bounds
  // for a freed shape.
  if (wasInWorld) removeFromWorld(b);
  b.shape = s;
  // The old shape is destroyed by this assignment and its mesh arrays by the next one. The order
  // matters because a mesh shape points into those arrays.
  b.collisionShape = std::move(made);
  b.meshData = std::move(meshData);
  if (b.rigid) {
    // The pose is pushed again because the new shape may have another centre, which moves the
    // Bullet origin even though the body stays put.
    b.rigid->setCollisionShape(b.collisionShape.get());
    pushPoseToBullet(b);
  }
  if (wasInWorld) addToWorld(b);
  return true;
}

// Starts with zero mass; addToWorld sets the real mass and flags. The user pointer leads from
// Bullet's object back to the Body, whose address is stable because each one is held by its own
// unique_ptr.
void World::Impl::buildRigid(Body& b) {
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, b.collisionShape.get());
  b.rigid = std::make_unique<btRigidBody>(info);
  b.rigid->setUserPointer(&b);
  pushPoseToBullet(b);
}

// Bullet's origin is the collider centre, not the body position: position (0, 1, 0) with centre
// (0, 0.5, 0) and no rotation gives (0, 1.5, 0). Characters stay upright whatever their rotation
// says.
btTransform World::Impl::colliderTransform(const Body& b) const {
  const Vec3 origin = b.position + b.rotation * b.shape.center;
  return btTransform(b.character ? btQuaternion::getIdentity() : toBt(b.rotation), toBt(origin));
}

// The inverse of colliderTransform, run on demand by the getters and before edits. Only dynamic
// bodies are moved by Bullet; for all others the stored pose is the authority.
void World::Impl::syncPoseFromBullet(Body& b) const {
  if (!b.rigid || b.character || b.simulated() != Motion::Dynamic) return;
  const btTransform& t = b.rigid->getWorldTransform();
  // Rotation comes first, since the centre offset must be turned by the new rotation.
  b.rotation = toQuat(t.getRotation());
  b.position = toVec(t.getOrigin()) - b.rotation * b.shape.center;
}

void World::Impl::pushPoseToBullet(Body& b) {
  if (!b.rigid) return;
  const btTransform t = colliderTransform(b);
  b.rigid->setWorldTransform(t);
  // With both transforms equal, Bullet sees no movement between them and derives no velocity from
  // the jump.
  b.rigid->setInterpolationWorldTransform(t);
  // Automatic bounds updates for inactive objects are off, so a placed body would keep its old
  // bounds without this.
  if (b.inWorld) dynamics.updateSingleAabb(b.rigid.get());
}

// Translates the Body's settings into Bullet state, so a change of motion or trigger is made by
// removing the body, editing it and adding it again. Does nothing when the body is disabled,
// already added or has no rigid body.
void World::Impl::addToWorld(Body& b) {
  if (b.inWorld || !b.enabled || !b.rigid) return;
  btRigidBody& r = *b.rigid;
  const Motion m = b.character ? Motion::Kinematic : b.simulated();
  if (m == Motion::Dynamic) {
    btVector3 inertia(0, 0, 0);
    b.collisionShape->calculateLocalInertia(b.mass, inertia);
    r.setMassProps(b.mass, inertia);
  } else {
    r.setMassProps(0.f, btVector3(0, 0, 0));
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
  }
  r.updateInertiaTensor();
  // setMassProps marks a zero-mass body as static, so the flags are cleared and set after it.
  // Otherwise a kinematic body would be flagged static as well.
  int flags = r.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (m == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (m == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.setCollisionFlags(flags);
  // Must precede addRigidBody, which gives the body the world's gravity unless this flag is set.
  r.setFlags(b.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  r.setDamping(b.drag, b.angularDrag);
  r.setAngularFactor(b.freezeRotation ? 0.f : 1.f);
  // The mask accepts everything because PairFilter makes the real layer decision.
  dynamics.addRigidBody(&r, int(1u << b.layer), -1);
  // The flag only stops new gravity from being assigned; this clears what the body may still carry
  // from before.
  if (!b.useGravity) r.setGravity(btVector3(0, 0, 0));
  // The state is forced because plain setActivationState cannot leave DISABLE_DEACTIVATION, which
  // would keep a body awake after it turns from kinematic to dynamic.
  if (m == Motion::Kinematic)
    r.forceActivationState(DISABLE_DEACTIVATION);
  else if (m == Motion::Dynamic)
    r.forceActivationState(ACTIVE_TAG);
  b.inWorld = true;
  // simulate() rebalances the broadphase once enough of these have gathered.
  ++addedSinceOptimize;
  if (!b.trigger && m != Motion::Dynamic) touchGeometry();
}

// The rigid body and shape are kept, so addToWorld can put the same objects back.
void World::Impl::removeFromWorld(Body& b) {
  if (!b.inWorld) return;
  dynamics.removeRigidBody(b.rigid.get());
  b.inWorld = false;
}

// ---- World: bodies ------------------------------------------------------------

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

// Every check comes before allocate(), so a rejected description uses no slot and returns an empty
// id. The shape is tested here too, which is why the result of buildShape below is not looked at.
BodyId World::createBody(const BodyDesc& desc) {
  if (!finite(desc.position) || !finite(desc.rotation)) {
    warn(desc.name, "createBody: position or rotation is not finite; no body");
    return {};
  }
  if (desc.layer < 0 || desc.layer >= kLayerCount) {
    warn(desc.name, "createBody: layer " + std::to_string(desc.layer) + " is not 0..31; no body");
    return {};
  }
  if (desc.motion == Motion::Dynamic && !(desc.mass > 0.f && std::isfinite(desc.mass))) {
    warn(desc.name, "createBody: mass must be above zero; no body");
    return {};
  }
  if (const char* problem = shapeProblem(desc.shape)) {
    warn(desc.name, std::string("createBody: ") + problem + "; no body");
    return {};
  }
  Body& b = impl_->allocate();
  b.name = desc.name;
  b.motion = desc.motion;
  b.trigger = desc.trigger;
  b.enabled = desc.enabled;
  b.layer = desc.layer;
  b.userData = desc.userData;
  b.mass = desc.mass;
  b.useGravity = desc.useGravity;
  b.drag = desc.drag;
  b.angularDrag = desc.angularDrag;
  b.freezeRotation = desc.freezeRotation;
  b.position = desc.position;
  b.rotation = glm::normalize(desc.rotation);
  if (desc.motion == Motion::Dynamic && desc.shape.type == ShapeType::Mesh)
    warn(desc.name, "createBody: a mesh collider cannot be simulated; it stays kinematic");
  // The order is fixed: the rigid body needs the shape, and addToWorld needs the rigid body. A
  // disabled body is fully built but stays out of the world.
  impl_->buildShape(b, desc.shape, "createBody");
  impl_->buildRigid(b);
  impl_->addToWorld(b);
  return b.id();
}

void World::removeBody(BodyId id) {
  Body* b = impl_->get(id);
  if (!b) return;
  // Comes first because the exit events need ids that still resolve. The geometry test on the next
  // line likewise needs inWorld before it is cleared.
  impl_->endOverlaps(*b);
  if (!b->trigger && b->inWorld) impl_->touchGeometry();
  impl_->removeFromWorld(*b);
  // Released from user to used: the rigid body points to the shape, and a mesh shape points to
  // meshData.
  b->rigid.reset();
  b->collisionShape.reset();
  b->meshData.reset();
  b->character.reset();
  b->shape = Shape{};
  b->alive = false;
  // Makes every id handed out for this slot stale before the slot is offered again.
  ++b->generation;
  --impl_->liveCount;
  impl_->freeSlots.push_back(b->index);
}

bool World::contains(BodyId id) const { return impl_->get(id) != nullptr; }
int World::bodyCount() const { return impl_->liveCount; }

void World::setEnabled(BodyId id, bool on) {
  Body* b = impl_->get(id);
  if (!b || b->enabled == on) return;
  // Set before addToWorld, which refuses a disabled body.
  b->enabled = on;
  if (on) {
    impl_->pushPoseToBullet(*b);
    impl_->addToWorld(*b);
    if (b->character) b->character->needsRecovery = true;
  } else {
    impl_->syncPoseFromBullet(*b);
    // Exits are queued at once instead of waiting for the next updateTriggers.
    impl_->endOverlaps(*b);
    if (!b->trigger) impl_->touchGeometry();
    impl_->removeFromWorld(*b);
  }
}

bool World::enabled(BodyId id) const {
  const Body* b = impl_->get(id);
  return b && b->enabled;
}

void World::setTrigger(BodyId id, bool on) {
  Body* b = impl_->get(id);
  if (!b || b->trigger == on || b->character) return;
  // Remembered before removal clears it, so a disabled body is not added by accident. Adding again
  // rebuilds the flags and pairs for the new role; existing overlaps are settled by the next
  // updateTriggers.
  const bool wasIn = b->inWorld;
  impl_->removeFromWorld(*b);
  b->trigger = on;
  if (wasIn) impl_->addToWorld(*b);
  impl_->touchGeometry();
}

bool World::trigger(BodyId id) const {
  const Body* b = impl_->get(id);
  return b && b->trigger;
}

void World::setLayer(BodyId id, int layer) {
  Body* b = impl_->get(id);
  if (!b || b->layer == layer) return;
  if (layer < 0 || layer >= kLayerCount) {
    warn(b->name, "setLayer: layer " + std::to_string(layer) + " is not 0..31; nothing changed");
    return;
  }
  b->layer = layer;
  if (b->inWorld) {
    // Written before the refresh, which recreates the broadphase proxy from the group stored in
    // the old one. A body outside the world gets its group from addToWorld instead.
    b->rigid->getBroadphaseHandle()->m_collisionFilterGroup = int(1u << layer);
    impl_->dynamics.refreshBroadphaseProxy(b->rigid.get());
  }
  impl_->touchGeometry();
}

int World::layer(BodyId id) const {
  const Body* b = impl_->get(id);
  // An unknown id also reads as layer 0; use contains() to tell them apart.
  return b ? b->layer : 0;
}

void World::setUserData(BodyId id, std::uint64_t data) {
  if (Body* b = impl_->get(id)) b->userData = data;
}

std::uint64_t World::userData(BodyId id) const {
  const Body* b = impl_->get(id);
  return b ? b->userData : 0;
}

const std::string& World::name(BodyId id) const {
  const Body* b = impl_->get(id);
  return b ? b->name : kNoName;
}

void World::setShape(BodyId id, const Shape& shape) {
  Body* b = impl_->get(id);
  if (!b) return;
  if (b->character) {
    warn(b->name, "setShape: a character keeps its capsule; use setCapsule");
    return;
  }
  // buildShape pushes the stored pose back to Bullet, so without this a moving body would jump to
  // where it was last read.
  impl_->syncPoseFromBullet(*b);
  if (impl_->buildShape(*b, shape, "setShape") && !b->trigger) impl_->touchGeometry();
}

const Shape& World::shape(BodyId id) const {
  const Body* b = impl_->get(id);
  return b ? b->shape : kNoShape;
}

void World::setTransform(BodyId id, Vec3 position, Quat rotation) {
  Body* b = impl_->get(id);
  if (!b) return;
  // A squared length below 1e-12, meaning a length under 0.000001, is too short to normalize.
  if (!finite(position) || !finite(rotation) || glm::dot(rotation, rotation) < 1e-12f) {
    warn(b->name, "setTransform: position or rotation is not finite; not moved");
    return;
  }
  b->position = position;
  b->rotation = b->character ? Quat(1.f, 0.f, 0.f, 0.f) : glm::normalize(rotation);
  impl_->pushPoseToBullet(*b);
  if (b->character) {
    b->character->needsRecovery = true;
  } else if (b->simulated() == Motion::Dynamic) {
    // A sleeping body would otherwise hang at its new place. Its velocity is kept.
    if (b->inWorld) b->rigid->activate(true);
  } else if (!b->trigger) {
    impl_->touchGeometry();
  }
}

Vec3 World::position(BodyId id) const {
  Body* b = impl_->get(id);
  if (!b) return Vec3(0.f);
  // The stored pose of a dynamic body is refreshed only when someone asks, so code that reads it
  // directly must sync first.
  impl_->syncPoseFromBullet(*b);
  return b->position;
}

Quat World::rotation(BodyId id) const {
  Body* b = impl_->get(id);
  if (!b) return Quat(1.f, 0.f, 0.f, 0.f);
  impl_->syncPoseFromBullet(*b);
  return b->rotation;
}

// ---- World: rigid bodies -------------------------------------------------------

void World::setMotion(BodyId id, Motion motion) {
  Body* b = impl_->get(id);
  if (!b || b->character || b->motion == motion) return;
  // Must run while the body still counts as dynamic, because the sync skips every other kind and
  // the last simulated pose would be lost.
  impl_->syncPoseFromBullet(*b);
  if (motion == Motion::Dynamic && b->shape.type == ShapeType::Mesh)
    warn(b->name, "setMotion: a mesh collider cannot be simulated; it stays kinematic");
  const bool wasIn = b->inWorld;
  impl_->removeFromWorld(*b);
  b->motion = motion;
  impl_->pushPoseToBullet(*b);
  if (wasIn) impl_->addToWorld(*b);
  impl_->touchGeometry();
}

Motion World::motion(BodyId id) const {
  const Body* b = impl_->get(id);
  // Gives the requested motion, not simulated(), so a dynamic mesh still reads as Dynamic.
  return b ? (b->character ? Motion::Kinematic : b->motion) : Motion::Static;
}

void World::setMass(BodyId id, float mass) {
  Body* b = impl_->get(id);
  if (!b) return;
  if (!(mass > 0.f) || !std::isfinite(mass)) {
    warn(b->name, "setMass: mass must be above zero; nothing changed");
    return;
  }
  b->mass = mass;
  // For any other body the mass is only stored, and addToWorld applies it if the body becomes
  // dynamic.
  if (b->inWorld && !b->character && b->simulated() == Motion::Dynamic) {
    btVector3 inertia(0, 0, 0);
    b->collisionShape->calculateLocalInertia(mass, inertia);
    b->rigid->setMassProps(mass, inertia);
    b->rigid->updateInertiaTensor();
  }
}

float World::mass(BodyId id) const {
  const Body* b = impl_->get(id);
  return b ? b->mass : 0.f;
}

void World::setUseGravity(BodyId id, bool on) {
  Body* b = impl_->get(id);
  if (!b || b->useGravity == on) return;
  b->useGravity = on;
  if (!b->rigid) return;
  b->rigid->setFlags(on ? 0 : BT_DISABLE_WORLD_GRAVITY);
  // The flag affects only later assignments by the world, so the gravity already on the body is
  // changed here.
  b->rigid->setGravity(on ? toBt(impl_->gravity) : btVector3(0, 0, 0));
  if (b->inWorld) b->rigid->activate(true);
}

bool World::useGravity(BodyId id) const {
  const Body* b = impl_->get(id);
  return b && b->useGravity;
}

void World::setDrag(BodyId id, float drag, float angularDrag) {
  Body* b = impl_->get(id);
  if (!b) return;
  // Written as a negated comparison so NaN is rejected too. Values above 1 are clamped: 3 becomes
  // 1, which is full damping.
  if (!(drag >= 0.f) || !(angularDrag >= 0.f)) {
    warn(b->name, "setDrag: drag must not be negative; nothing changed");
    return;
  }
  b->drag = std::min(drag, 1.f);
  b->angularDrag = std::min(angularDrag, 1.f);
  if (b->rigid) b->rigid->setDamping(b->drag, b->angularDrag);
}

void World::setFreezeRotation(BodyId id, bool freeze) {
  Body* b = impl_->get(id);
  if (!b) return;
  b->freezeRotation = freeze;
  if (b->rigid) {
    b->rigid->setAngularFactor(freeze ? 0.f : 1.f);
    // A zero angular factor blocks new torque but does not stop spin the body already has.
    if (freeze) b->rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
}

namespace {
// Gate for the velocity, force and sleep calls. It gives null for an unknown id, a character, a
// body outside the world or one not simulated as dynamic, so setters do nothing and getters return
// zero or false.
btRigidBody* dynamicRigid(World::Impl& w, BodyId id) {
  Body* b = w.get(id);
  if (!b || b->character || !b->inWorld || b->simulated() != Motion::Dynamic) return nullptr;
  return b->rigid.get();
}
}  // namespace

void World::setVelocity(BodyId id, Vec3 v) {
  btRigidBody* r = dynamicRigid(*impl_, id);
  if (!r || !finite(v)) return;
  r->setLinearVelocity(toBt(v));
  r->activate(true);
}

Vec3 World::velocity(BodyId id) const {
  const btRigidBody* r = dynamicRigid(*impl_, id);
  return r ? toVec(r->getLinearVelocity()) : Vec3(0.f);
}

void World::setAngularVelocity(BodyId id, Vec3 w) {
  btRigidBody* r = dynamicRigid(*impl_, id);
  if (!r || !finite(w)) return;
  r->setAngularVelocity(toBt(w));
  r->activate(true);
}

Vec3 World::angularVelocity(BodyId id) const {
  const btRigidBody* r = dynamicRigid(*impl_, id);
  return r ? toVec(r->getAngularVelocity()) : Vec3(0.f);
}

void World::addForce(BodyId id, Vec3 f, ForceMode mode) {
  btRigidBody* r = dynamicRigid(*impl_, id);
  if (!r) return;
  if (!finite(f)) {
    warn(impl_->get(id)->name, "addForce: force is not finite; ignored");
    return;
  }
  const float mass = impl_->get(id)->mass;
  switch (mode) {
    // Forces add up until the next fixed step and are then cleared, so a steady push must be
    // repeated. Impulse and VelocityChange alter the velocity at once.
    case ForceMode::Force: r->applyCentralForce(toBt(f)); break;
    // Multiplying by mass cancels Bullet's division: an acceleration of 3 on mass 2 is applied as
    // force 6.
    case ForceMode::Acceleration: r->applyCentralForce(toBt(f * mass)); break;
    case ForceMode::Impulse: r->applyCentralImpulse(toBt(f)); break;
    case ForceMode::VelocityChange: r->setLinearVelocity(r->getLinearVelocity() + toBt(f)); break;
  }
  // A sleeping body is not integrated, so it must be woken for the push to show.
  r->activate(true);
}

void World::addTorque(BodyId id, Vec3 t, ForceMode mode) {
  btRigidBody* r = dynamicRigid(*impl_, id);
  if (!r) return;
  if (!finite(t)) {
    warn(impl_->get(id)->name, "addTorque: torque is not finite; ignored");
    return;
  }
  // Acceleration and velocity change ignore the inertia, as their force twins ignore mass.
  switch (mode) {
    case ForceMode::Force: r->applyTorque(toBt(t)); break;
    case ForceMode::Impulse: r->applyTorqueImpulse(toBt(t)); break;
    case ForceMode::Acceleration:
      // Bullet stores the inverse inertia in world space; inverting it gives the torque that
      // produces this angular acceleration.
      r->applyTorque(r->getInvInertiaTensorWorld().inverse() * toBt(t));
      break;
    case ForceMode::VelocityChange: r->setAngularVelocity(r->getAngularVelocity() + toBt(t)); break;
  }
  r->activate(true);
}

bool World::sleeping(BodyId id) const {
  const btRigidBody* r = dynamicRigid(*impl_, id);
  return r && r->getActivationState() == ISLAND_SLEEPING;
}

void World::wakeUp(BodyId id) {
  if (btRigidBody* r = dynamicRigid(*impl_, id)) r->activate(true);
}

void World::sleep(BodyId id) {
  btRigidBody* r = dynamicRigid(*impl_, id);
  if (!r) return;
  // Cleared so the old motion does not resume when the body is woken.
  r->setLinearVelocity(btVector3(0, 0, 0));
  r->setAngularVelocity(btVector3(0, 0, 0));
  r->setActivationState(ISLAND_SLEEPING);
}

// ---- World: layers, gravity, stepping ------------------------------------------

void World::setLayersCollide(int a, int b, bool on) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) {
    log::warn("physics", "setLayersCollide: layers must be 0..31; nothing changed");
    return;
  }
  const bool was = impl_->collide(a, b);
  if (was == on) return;
  // Both rows change together to keep the matrix symmetric: turning off layers 2 and 5 clears bit
  // 5 in row 2 and bit 2 in row 5.
  if (on) {
    impl_->matrix[a] |= 1u << b;
    impl_->matrix[b] |= 1u << a;
  } else {
    impl_->matrix[a] &= ~(1u << b);
    impl_->matrix[b] &= ~(1u << a);
  }
  // Bullet keeps pairs it has already accepted, so simulate() refreshes them once before the next
  // step, however many layers changed.
  impl_->pairsDirty = true;
  impl_->touchGeometry();
}

bool World::layersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
  return impl_->collide(a, b);
}

Vec3 World::gravity() const { return impl_->gravity; }

void World::setGravity(Vec3 g) {
  if (!finite(g)) {
    log::warn("physics", "setGravity: gravity is not finite; nothing changed");
    return;
  }
  impl_->gravity = g;
  impl_->dynamics.setGravity(toBt(g));
  for (auto& b : impl_->bodies)
    if (b->alive && b->inWorld && b->simulated() == Motion::Dynamic && !b->character) b->rigid->activate(true);
}

float World::fixedStep() const { return impl_->fixed; }

void World::setFixedStep(float seconds) {
  if (!(seconds > 0.f) || !std::isfinite(seconds)) {
    log::warn("physics", "setFixedStep: step must be above zero; nothing changed");
    return;
  }
  impl_->fixed = seconds;
}

// Triggers are compared once after all fixed steps, so an overlap that begins and ends between two
// calls goes unseen. They are also compared when no fixed step was due, and can then report stays.
int World::step(float dt) {
  const int steps = simulate(dt);
  impl_->updateTriggers();
  return steps;
}

void World::updateTriggers() { impl_->updateTriggers(); }

int World::simulate(float dt) {
  if (!std::isfinite(dt) || dt < 0.f) {
    log::warn("physics", "simulate: frame time is negative or not finite; treated as zero");
    dt = 0.f;
  }
  Impl& w = *impl_;
  if (w.pairsDirty) {
    // New collision matrix: every pair is filtered again.
    for (auto& b : w.bodies)
      if (b->alive && b->inWorld) w.dynamics.refreshBroadphaseProxy(b->rigid.get());
    w.pairsDirty = false;
  }
  // Bodies inserted one by one leave Bullet's tree lopsided, and rays pay for it.
  if (w.addedSinceOptimize > 16) {
    w.broadphase.optimize();
    w.addedSinceOptimize = 0;
  }
  constexpr int kMaxSubSteps = 8;
  // Unused time carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01
  // for the next call.
  w.accumulator += double(dt);
  int steps = 0;
  // The tiny tolerance keeps rounding from delaying a step that is due. The cap bounds the work:
  // with a step of 0.02, a one-second frame runs 8 steps, covers 0.16 and drops the rest.
  while (w.accumulator + 1e-9 >= double(w.fixed) && steps < kMaxSubSteps) {
    // Zero substeps makes Bullet advance by exactly this one step, leaving all time keeping to the
    // accumulator here.
    w.dynamics.stepSimulation(w.fixed, 0, w.fixed);
    w.accumulator -= double(w.fixed);
    ++steps;
  }
  // A frame too long to catch up on drops the rest instead of piling it up.
  if (w.accumulator >= double(w.fixed)) w.accumulator = 0.0;
  return steps;
}

// Swapping hands over the whole queue and leaves it empty. Events pile up across steps until
// taken, including exits queued by removeBody and setEnabled.
std::vector<TriggerEvent> World::takeTriggerEvents() {
  std::vector<TriggerEvent> out;
  out.swap(impl_->events);
  return out;
}

}  // namespace engine::physics
