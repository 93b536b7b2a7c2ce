/*
 * Turns collider fields and world scale into physics shapes and reports each collider's lifecycle
 * to PhysicsSystem. Enabling registers the collider and sets system_; disabling keeps system_ and
 * the body for reuse, while destruction gives both up. Setters store the value first, then call
 * refresh().
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_system.h"

namespace engine {

namespace {
float largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

void Collider::registerType(ClassBuilder<Collider>& c) {
  c.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

void Collider::setIsTrigger(bool on) {
  isTrigger = on;
  refresh();
}

void Collider::setCenter(Vec3 c) {
  center = c;
  refresh();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponent<Rigidbody>(); }

void Collider::onEnable() {
  if (PhysicsSystem* s = world().subsystem<PhysicsSystem>()) s->addCollider(*this);
}

void Collider::onDisable() {
  if (system_) system_->disableCollider(*this);
}

void Collider::onDestroy() {
  if (system_) system_->destroyCollider(*this);
}

// A collider that is not live only keeps its new field values; addCollider applies them with a
// full refresh on enabling.
void Collider::refresh() {
  if (system_ && isActiveAndEnabled()) system_->refresh(*this, false);
}

void BoxCollider::registerType(ClassBuilder<BoxCollider>& c) { c.field("size", &BoxCollider::size); }

void BoxCollider::setSize(Vec3 s) {
  size = s;
  refresh();
}

physics::Shape BoxCollider::shape(Vec3 scale) const {
  return physics::Shape::box(size * glm::abs(scale), center * scale);
}

void SphereCollider::registerType(ClassBuilder<SphereCollider>& c) { c.field("radius", &SphereCollider::radius); }

void SphereCollider::setRadius(float r) {
  radius = r;
  refresh();
}

physics::Shape SphereCollider::shape(Vec3 scale) const {
  return physics::Shape::sphere(radius * std::max(largest(scale.x, scale.y), std::fabs(scale.z)), center * scale);
}

void CapsuleCollider::registerType(ClassBuilder<CapsuleCollider>& c) {
  c.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

physics::Shape CapsuleCollider::shape(Vec3 scale) const {
  const int axis = std::clamp(direction, 0, 2);
  // The two axes across the capsule share one radius, so the larger scale wins. With direction 1
  // and scale (2, 3, 1), radius 0.5 becomes 1 and height 2 becomes 6.
  const float across = largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  return physics::Shape::capsule(radius * across, height * std::fabs(scale[axis]), axis, center * scale);
}

void MeshCollider::setMesh(std::shared_ptr<const physics::TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  // The cache is keyed by scale alone, so a copy of the old mesh would otherwise be reused.
  scaled_.reset();
  refresh();
}

physics::Shape MeshCollider::shape(Vec3 scale) const {
  if (!mesh_ || scale == Vec3(1.f)) return physics::Shape::triangles(mesh_, center * scale);
  // Reusing the copy also keeps its pointer stable: sameShape compares meshes by pointer, so a
  // fresh copy per call would rebuild the body's shape at each sync.
  if (!scaled_ || scaledFor_ != scale) {
    auto copy = std::make_shared<physics::TriangleMesh>(*mesh_);
    for (Vec3& v : copy->vertices) v *= scale;
    scaled_ = std::move(copy);
    scaledFor_ = scale;
  }
  return physics::Shape::triangles(scaled_, center * scale);
}

}  // namespace engine
