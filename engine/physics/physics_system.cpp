/*
 * Keeps one physics body per collider in step with the scene and carries simulation results and
 * trigger events back. In a fixed step, transforms and fields go to the server, the simulation
 * runs, and dynamic poses are written to the objects; after physics, a second sync precedes the
 * trigger pass and the callbacks. The synced* values on each collider tell scene changes from the
 * system's own writes. A rigid body without a usable collider gets a shapeless ghost body, so it
 * still moves. Ids link bodies to colliders through byId_, which outlasts a collider's destruction
 * until its last events are delivered.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

// One list for the whole process, built on first use, so registered types apply to every
// PhysicsSystem.
std::vector<const TypeInfo*>& moverTypes() {
  static std::vector<const TypeInfo*> types;
  return types;
}

// Compares floats exactly and meshes by pointer, so editing vertices inside a shared mesh does not
// count as a change.
bool sameShape(const physics::Shape& a, const physics::Shape& b) {
  return a.type == b.type && a.center == b.center && a.size == b.size && a.radius == b.radius &&
         a.height == b.height && a.axis == b.axis && a.mesh == b.mesh;
}

bool live(const Component* c) { return c && c->isActiveAndEnabled(); }

/// A rigid body, character mover or registered mover on `o` or above it (other than `self`).
bool movedByAncestor(const GameObject& o, const Component* self) {
  // The walk starts at the object itself, so a second collider beside a Rigidbody also counts as
  // moved and becomes kinematic.
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    if (const Rigidbody* rb = g.getComponent<Rigidbody>(); live(rb)) return true;
    // A mover must not count as its own carrier, hence the test against self.
    if (const CharacterMover* m = g.getComponent<CharacterMover>(); live(m) && m != self) return true;
    for (const TypeInfo* type : moverTypes())
      if (live(g.find(type))) return true;
  }
  return false;
}

}  // namespace

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::addMoverType(const TypeInfo* type) {
  auto& types = moverTypes();
  if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

// ---- which body a collider gets ---------------------------------------------------

Collider* PhysicsSystem::simulatedCollider(const Rigidbody& rb) const {
  // Returns the first live solid collider, else the first live trigger, else null. For a trigger
  // followed by two solids, the first solid is chosen. Character movers are skipped because the
  // server moves them through move().
  if (!live(&rb)) return nullptr;
  Collider* trigger = nullptr;
  for (Collider* c : rb.gameObject().getComponents<Collider>()) {
    if (!live(c) || c->is<CharacterMover>()) continue;
    if (!c->isTrigger) return c;
    if (!trigger) trigger = c;
  }
  return trigger;
}

// Only the collider chosen by simulatedCollider takes the Rigidbody's own motion. The others
// follow as kinematic bodies if something on the object or above it moves them, and are static
// otherwise.
physics::Motion PhysicsSystem::motionFor(const Collider& c) const {
  const GameObject& o = c.gameObject();
  if (const Rigidbody* rb = o.getComponent<Rigidbody>(); live(rb) && simulatedCollider(*rb) == &c)
    return rb->isKinematic ? physics::Motion::Kinematic : physics::Motion::Dynamic;
  return movedByAncestor(o, &c) ? physics::Motion::Kinematic : physics::Motion::Static;
}

// Used for both collider bodies and ghosts. Mass and gravity are sent only when they differ from
// the server's value; damping and the rotation freeze are sent on each call.
void PhysicsSystem::pushRigidbodyParams(Rigidbody& rb, physics::BodyId body) {
  // A mass of zero or less was refused at creation; it is not sent every step.
  if (rb.mass > 0.f && server_.mass(body) != rb.mass) server_.setMass(body, rb.mass);
  if (server_.useGravity(body) != rb.useGravity) server_.setUseGravity(body, rb.useGravity);
  server_.setDrag(body, rb.drag, rb.angularDrag);
  server_.setFreezeRotation(body, rb.freezeRotation);
}

// Creates the collider's body if it has none, else sends only what differs from the synced values.
// With `full` the motion is worked out again, which walks the ancestors; the per-step sync passes
// false and keeps the last motion.
void PhysicsSystem::refresh(Collider& c, bool full) {
  GameObject& o = c.gameObject();
  const Transform& t = o.transform();
  const bool moved = t.version() != c.syncedVersion_;
  // World scale is read again only after the transform's version changed; the shape is rebuilt on
  // each call, which is how edits to plain fields are noticed.
  const Vec3 scale = moved ? t.lossyScale() : c.syncedScale_;
  const physics::Shape shape = c.shape(scale);
  if (auto* mover = c.is<CharacterMover>() ? static_cast<CharacterMover*>(&c) : nullptr) {
    if (!c.body_) {
      if (sameShape(shape, c.syncedShape_) && c.syncedVersion_ != ~std::uint64_t(0)) return;  // refused before
      physics::CharacterDesc d;
      d.name = o.path();
      d.position = t.position();
      d.radius = shape.radius;
      d.height = shape.height;
      d.center = shape.center;
      d.stepOffset = mover->stepOffset;
      d.slopeLimit = mover->slopeLimit;
      d.skinWidth = mover->skinWidth;
      d.layer = o.layer();
      d.userData = c.id_;
      c.body_ = server_.createCharacter(d);
    } else {
      // Step offset, slope limit and layer are compared with the server's own values, so changes
      // already sent by the setters are not repeated.
      if (!sameShape(shape, c.syncedShape_)) server_.setCapsule(c.body_, shape.radius, shape.height, shape.center);
      if (server_.stepOffset(c.body_) != mover->stepOffset) server_.setStepOffset(c.body_, mover->stepOffset);
      if (server_.slopeLimit(c.body_) != mover->slopeLimit) server_.setSlopeLimit(c.body_, mover->slopeLimit);
      if (server_.layer(c.body_) != o.layer()) server_.setLayer(c.body_, o.layer());
      // Only a real move teleports: turning the player must not reset its contacts.
      if (moved && server_.position(c.body_) != t.position())
        server_.setTransform(c.body_, t.position(), Quat(1.f, 0.f, 0.f, 0.f));
    }
    // Stored even when creation failed: the shape and version recorded here are what the early
    // return above recognises as a refused attempt.
    c.syncedShape_ = shape;
    c.syncedScale_ = scale;
    c.syncedVersion_ = t.version();
    return;
  }

  // Who moves the body only changes when movers come and go (full refresh).
  const physics::Motion motion = (full || !c.body_) ? motionFor(c) : c.syncedMotion_;
  Rigidbody* rb = o.getComponent<Rigidbody>();
  // True only for the one collider that carries the Rigidbody's mass, gravity and damping;
  // kinematic followers on the same object get none of them.
  const bool simulated = motion != physics::Motion::Static && live(rb) && simulatedCollider(*rb) == &c;
  if (!c.body_) {
    // A shape refused once (and logged) is tried again only after it changes.
    if (sameShape(shape, c.syncedShape_) && c.syncedVersion_ != ~std::uint64_t(0)) return;
    physics::BodyDesc d;
    d.name = o.path();
    d.shape = shape;
    d.motion = motion;
    d.position = t.position();
    d.rotation = t.rotation();
    d.trigger = c.isTrigger;
    d.layer = o.layer();
    d.userData = c.id_;
    if (simulated) {
      // The server refuses a mass of zero or less, so 1 kg stands in and the body still exists.
      d.mass = rb->mass > 0.f ? rb->mass : 1.f;
      d.useGravity = rb->useGravity;
      d.drag = rb->drag;
      d.angularDrag = rb->angularDrag;
      d.freezeRotation = rb->freezeRotation;
    }
    c.body_ = server_.createBody(d);
  } else {
    if (!sameShape(shape, c.syncedShape_)) server_.setShape(c.body_, shape);
    if (motion != c.syncedMotion_) server_.setMotion(c.body_, motion);
    if (c.isTrigger != c.syncedTrigger_) server_.setTrigger(c.body_, c.isTrigger);
    if (o.layer() != c.syncedLayer_) server_.setLayer(c.body_, o.layer());
    // On a dynamic body this is a teleport. It runs only for moves made from the scene, because
    // writeBack records the version of its own writes.
    if (moved) server_.setTransform(c.body_, t.position(), t.rotation());
    if (simulated) pushRigidbodyParams(*rb, c.body_);
  }
  // Must come after the comparisons above, which need the previous values.
  c.syncedShape_ = shape;
  c.syncedScale_ = scale;
  c.syncedMotion_ = motion;
  c.syncedTrigger_ = c.isTrigger;
  c.syncedLayer_ = o.layer();
  c.syncedVersion_ = t.version();
}

void PhysicsSystem::addCollider(Collider& c) {
  c.system_ = this;
  // The id is given once and survives disabling, so queued events and the body's user data still
  // lead to this collider.
  if (!c.id_) {
    c.id_ = nextId_++;
    byId_.emplace(c.id_, Strong<Collider>(&c));
  }
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
  if (c.body_) server_.setEnabled(c.body_, true);
  // Without a body, the all-ones value means no attempt was made yet, so enabling again retries
  // even a shape refused before. With a body, 0 makes a non-zero transform version count as a
  // move.
  c.syncedVersion_ = c.body_ ? 0 : ~std::uint64_t(0);  // place it again from its object
  refresh(c, true);
  // The new collider may now be the one the Rigidbody simulates, which can replace a ghost or
  // change the motion of its siblings.
  if (Rigidbody* rb = c.attachedRigidbody(); live(rb)) refreshRigidbody(*rb);
}

// Keeps the body, id and system_, so enabling again only switches the body back on. The Rigidbody
// then chooses among the remaining colliders or falls back to a ghost.
void PhysicsSystem::disableCollider(Collider& c) {
  if (c.body_) server_.setEnabled(c.body_, false);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  if (Rigidbody* rb = c.attachedRigidbody(); live(rb)) refreshRigidbody(*rb);
}

void PhysicsSystem::destroyCollider(Collider& c) {
  server_.removeBody(c.body_);
  c.body_ = {};
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  // The map entry stays for now, because removing the body queues exit events that still have to
  // find this collider.
  if (c.id_) retired_.push_back(c.id_);
  // Cleared before refreshRigidbody, since moversChanged skips colliders whose system_ is not this
  // one and so cannot give this one a new body.
  c.system_ = nullptr;
  if (Rigidbody* rb = c.attachedRigidbody(); live(rb)) refreshRigidbody(*rb);
}

// Registers the Rigidbody once, then makes sure it has either a simulated collider or a ghost,
// never both. Safe to repeat: an existing ghost is kept. Colliders on and below the object then
// choose their motion again.
void PhysicsSystem::refreshRigidbody(Rigidbody& rb) {
  if (std::find(rigidbodies_.begin(), rigidbodies_.end(), &rb) == rigidbodies_.end()) rigidbodies_.push_back(&rb);
  GameObject& o = rb.gameObject();
  const Transform& t = o.transform();
  if (!simulatedCollider(rb)) {
    if (!rb.ghost_) {
      physics::BodyDesc d;
      d.name = o.path();
      d.shape = physics::Shape::none();
      d.motion = rb.isKinematic ? physics::Motion::Kinematic : physics::Motion::Dynamic;
      d.position = t.position();
      d.rotation = t.rotation();
      d.mass = rb.mass > 0.f ? rb.mass : 1.f;
      d.useGravity = rb.useGravity;
      d.drag = rb.drag;
      d.angularDrag = rb.angularDrag;
      d.freezeRotation = rb.freezeRotation;
      rb.ghost_ = server_.createBody(d);
      rb.ghostVersion_ = t.version();
    }
  } else if (rb.ghost_) {
    // A collider took over: it starts with the shapeless body's motion.
    const Vec3 v = server_.velocity(rb.ghost_), w = server_.angularVelocity(rb.ghost_);
    // The velocities are read first because the ghost's state is gone once it is removed.
    server_.removeBody(rb.ghost_);
    rb.ghost_ = {};
    // Runs before the velocities are applied, since this refresh creates the collider's body if
    // needed and switches it to the Rigidbody's motion.
    moversChanged(o);
    if (Collider* c = simulatedCollider(rb)) {
      server_.setVelocity(c->body_, v);
      server_.setAngularVelocity(c->body_, w);
    }
    return;
  }
  moversChanged(o);
}

void PhysicsSystem::dropRigidbody(Rigidbody& rb) {
  rigidbodies_.erase(std::remove(rigidbodies_.begin(), rigidbodies_.end(), &rb), rigidbodies_.end());
  server_.removeBody(rb.ghost_);
  rb.ghost_ = {};
  // An object waiting for destruction is left alone, as refreshing its colliders would be wasted
  // work on bodies about to go.
  if (!rb.gameObject().destroyPending()) moversChanged(rb.gameObject());
}

// Descendants are included because movedByAncestor looks upwards: a mover that comes or goes here
// changes whether colliders below are static or kinematic.
void PhysicsSystem::moversChanged(GameObject& object) {
  for (Collider* c : object.getComponentsInChildren<Collider>(true))
    if (c->system_ == this && live(c)) refresh(*c, true);
}

// ---- the frame ---------------------------------------------------------------------

void PhysicsSystem::syncTransforms() {
  // Colliders go first, so their bodies exist and are placed before the Rigidbody pass checks
  // their motion.
  for (std::size_t i = 0; i < colliders_.size(); ++i) refresh(*colliders_[i], false);
  for (Rigidbody* rb : rigidbodies_) {
    if (Collider* c = simulatedCollider(*rb)) {
      // The kinematic switch flipped since the last step.
      const physics::Motion m = rb->isKinematic ? physics::Motion::Kinematic : physics::Motion::Dynamic;
      // The partial refresh above keeps the old motion, so a flipped isKinematic needs a full one.
      if (c->syncedMotion_ != m) refresh(*c, true);
    }
    if (!rb->ghost_) continue;
    const Transform& t = rb->transform();
    const physics::Motion m = rb->isKinematic ? physics::Motion::Kinematic : physics::Motion::Dynamic;
    if (server_.motion(rb->ghost_) != m) server_.setMotion(rb->ghost_, m);
    // A ghost has its own version because no collider tracks the transform for it.
    if (t.version() != rb->ghostVersion_) {
      server_.setTransform(rb->ghost_, t.position(), t.rotation());
      rb->ghostVersion_ = t.version();
    }
    pushRigidbodyParams(*rb, rb->ghost_);
  }
}

void PhysicsSystem::writeBack() {
  for (Rigidbody* rb : rigidbodies_) {
    Collider* c = simulatedCollider(*rb);
    const physics::BodyId body = c ? c->body_ : rb->ghost_;
    // Kinematic bodies are skipped because the scene places them, and sleeping ones because their
    // pose has not changed; rewriting it would only raise the transform's version.
    if (!body || server_.motion(body) != physics::Motion::Dynamic || server_.sleeping(body)) continue;
    Transform& t = rb->transform();
    t.setPositionAndRotation(server_.position(body), server_.rotation(body));
    // Marks the simulated pose as synced, so the next sync does not send it back as a teleport.
    // Other colliders on the object keep their older version and are therefore moved along by that
    // sync.
    if (c)
      c->syncedVersion_ = t.version();
    else
      rb->ghostVersion_ = t.version();
  }
}

void PhysicsSystem::physicsStep(World&, float dt) {
  // Keeps the server's sub-step equal to the caller's step, so simulate(dt) advances in steps of
  // the same length.
  if (server_.fixedStep() != dt) server_.setFixedStep(dt);
  syncTransforms();
  server_.simulate(dt);
  writeBack();
}

Collider* PhysicsSystem::colliderOf(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second.get();
}

void PhysicsSystem::deliver(const std::vector<physics::TriggerEvent>& events) {
  auto call = [](Collider& self, Collider& other, physics::TriggerPhase phase) {
    GameObject& o = self.gameObject();
    // Checked for each side separately, because the first side's callback may have destroyed or
    // deactivated the other object.
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    for (Behaviour* b : o.getComponents<Behaviour>()) {
      // Tested just before each call, so a behaviour disabled by an earlier callback is passed
      // over.
      if (!b->isActiveAndEnabled()) continue;
      switch (phase) {
        case physics::TriggerPhase::Enter: b->onTriggerEnter(other); break;
        case physics::TriggerPhase::Stay: b->onTriggerStay(other); break;
        case physics::TriggerPhase::Exit: b->onTriggerExit(other); break;
      }
    }
  };
  for (const auto& e : events) {
    Collider* a = colliderOf(e.userA);
    Collider* b = colliderOf(e.userB);
    // Both ends must still map to colliders; a ghost or a fully retired id ends the event here.
    if (!a || !b) continue;
    // Both sides are told, each receiving the other collider, so a solid object also hears that it
    // entered a trigger.
    call(*a, *b, e.phase);
    call(*b, *a, e.phase);
  }
}

void PhysicsSystem::afterPhysics(World&) {
  // Picks up placements made since the last fixed step, so overlaps are tested where objects are
  // now.
  syncTransforms();
  server_.updateTriggers();
  // Ids retired so far have had their last events queued; later ones wait a frame.
  const std::size_t retiredBefore = retired_.size();
  deliver(server_.takeTriggerEvents());
  // If retired_ holds 4 and 7 and a callback destroys 9, only the first two are erased. 9 stays
  // until the next call, after its exits have been delivered.
  for (std::size_t i = 0; i < retiredBefore; ++i) byId_.erase(retired_[i]);
  retired_.erase(retired_.begin(), retired_.begin() + std::ptrdiff_t(retiredBefore));
}

// Takes the queued events and drops them, so they are not delivered after the scene has gone.
void PhysicsSystem::sceneUnloading(World&) { server_.takeTriggerEvents(); }

// ---- queries ----------------------------------------------------------------------

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 physics::LayerMask mask, bool hitTriggers) {
  const auto hit = server_.rayCast(origin, direction, maxDistance, mask, hitTriggers);
  if (!hit) return std::nullopt;
  Collider* c = colliderOf(hit->userData);
  // A hit whose id no longer maps to a collider counts as a miss; the ray is not continued behind
  // it.
  if (!c) return std::nullopt;
  RaycastHit out;
  out.collider = Ref<Collider>(c);
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  return out;
}

std::vector<Collider*> PhysicsSystem::overlapSphere(Vec3 center, float radius, physics::LayerMask mask,
                                                    bool hitTriggers) {
  std::vector<Collider*> out;
  // Results keep the server's handle order; bodies without a mapped collider are left out.
  for (physics::BodyId id : server_.overlapSphere(center, radius, mask, hitTriggers))
    if (Collider* c = colliderOf(server_.userData(id))) out.push_back(c);
  return out;
}

std::vector<const Collider*> PhysicsSystem::staticColliders() const {
  std::vector<const Collider*> out;
  // Movers are excluded by type because refresh returns before setting syncedMotion_ for them,
  // which leaves it at its Static default.
  for (const Collider* c : colliders_)
    if (c->body_ && !c->isTrigger && c->syncedMotion_ == physics::Motion::Static && !c->is<CharacterMover>())
      out.push_back(c);
  return out;
}

// ---- for game code ----------------------------------------------------------------

PhysicsSystem* physicsOf(World& world) { return world.subsystem<PhysicsSystem>(); }

// A world without a PhysicsSystem gives the same empty result as a miss.
std::optional<RaycastHit> physicsRay(World& world, Vec3 origin, Vec3 direction, float maxDistance,
                                     physics::LayerMask mask, bool hitTriggers) {
  PhysicsSystem* s = physicsOf(world);
  return s ? s->raycast(origin, direction, maxDistance, mask, hitTriggers) : std::nullopt;
}

GameObject* physicsRayObject(World& world, Vec3 origin, Vec3 direction, float maxDistance,
                             physics::LayerMask mask) {
  const auto hit = physicsRay(world, origin, direction, maxDistance, mask);
  return hit ? hit->gameObject() : nullptr;
}

std::vector<Collider*> physicsOverlapSphere(World& world, Vec3 center, float radius, physics::LayerMask mask,
                                            bool hitTriggers) {
  PhysicsSystem* s = physicsOf(world);
  return s ? s->overlapSphere(center, radius, mask, hitTriggers) : std::vector<Collider*>{};
}

// The fallback equals the gravity a new physics world starts with, so callers get a usable value
// without a PhysicsSystem.
Vec3 physicsGravity(World& world) {
  PhysicsSystem* s = physicsOf(world);
  return s ? s->gravity() : Vec3(0.f, -9.81f, 0.f);
}

// Without a PhysicsSystem the value is dropped, and physicsGravity keeps returning its fallback.
void setPhysicsGravity(World& world, Vec3 gravity) {
  if (PhysicsSystem* s = physicsOf(world)) s->setGravity(gravity);
}

void registerPhysicsTypes() {
  registerClass<Collider>();
  registerClass<BoxCollider>();
  registerClass<SphereCollider>();
  registerClass<CapsuleCollider>();
  registerClass<MeshCollider>();
  registerClass<CharacterMover>();
  registerClass<Rigidbody>();
}

}  // namespace engine
