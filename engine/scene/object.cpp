/*
 * Holds a tree of objects whose transforms store local values and rebuild world matrices only when
 * read. A change to a local value ends in markDirty, which pushes a dirty flag and a new version
 * down the subtree. Active state also flows from parent to child, through refreshActive, which
 * tells the world about the components of each object that changed. Destroying an object or
 * removing a component here only flags it and queues it with the world.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
uint64_t gTransformVersion = 0;
}

// ---- Transform -------------------------------------------------------------

void Transform::markDirty() {
  worldDirty_ = true;
  owner_->transformVersion_ = ++gTransformVersion;
  // The walk goes on through children that are already dirty, because a cache may hold their last
  // version and must see this move as a new one.
  for (GameObject* c : owner_->children_) c->transform_.markDirty();
}

uint64_t Transform::version() const { return owner_->transformVersion_; }

void Transform::setLocalPosition(Vec3 p) {
  if (owner_->isDestroyed()) return;
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(Quat q) {
  if (owner_->isDestroyed()) return;
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(Vec3 s) {
  if (owner_->isDestroyed()) return;
  localScale_ = s;
  markDirty();
}

Mat4 Transform::localToWorld() const {
  if (worldDirty_) {
    // Scale applies first, then rotation, translation and the parent's matrix: local position (1,
    // 0, 0) under an unrotated parent at the origin with scale 2 ends at (2, 0, 0). The recursion
    // stops at the first ancestor whose cache is clean.
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    worldCache_ = owner_->parent_ ? owner_->parent_->transform_.localToWorld() * local : local;
    worldDirty_ = false;
  }
  return worldCache_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  // Multiplies the rotations of the chain instead of reading them from the matrix, where scale is
  // mixed in.
  Quat q = localRotation_;
  for (GameObject* p = owner_->parent_; p; p = p->parent_) q = p->transform_.localRotation_ * q;
  return q;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = owner_->parent_; p; p = p->parent_) s *= p->transform_.localScale_;
  return s;
}

void Transform::setPosition(Vec3 p) {
  if (owner_->parent_) setLocalPosition(owner_->parent_->transform_.inverseTransformPoint(p));
  else setLocalPosition(p);
}

void Transform::setRotation(Quat q) {
  // Solves parent * local = q for the local rotation, so the inverse must stand on the left.
  if (owner_->parent_) setLocalRotation(glm::inverse(owner_->parent_->transform_.rotation()) * q);
  else setLocalRotation(q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setRotation(q);
  setPosition(p);
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
Vec3 Transform::inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }

void Transform::translate(Vec3 delta, bool worldSpace) {
  // A local delta is turned by the rotation but not scaled, so its length stays in world units.
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 eulerDeg, bool worldSpace) {
  const Quat r = fromEuler(eulerDeg);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace) setRotation(r * rotation());
  else setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(Vec3 worldPoint, Vec3 up) { setRotation(lookRotation(worldPoint - position(), up)); }

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::setParent(Transform* parent, bool keepWorld) {
  GameObject* self = owner_;
  if (self->isDestroyed()) return;
  GameObject* np = parent ? parent->owner_ : nullptr;
  if (np == self->parent_) return;
  // Starts at the new parent itself, so an object cannot become its own parent either; a loop
  // would make markDirty and the walks up the parents endless.
  for (GameObject* a = np; a; a = a->parent_)
    if (a == self) {
      log::warn(self->path(), "cannot parent an object under its own child");
      return;
    }
  // Taken before the links change, since all three are computed through the current parent.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  if (self->parent_) {
    auto& sib = self->parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), self));
  }
  self->parent_ = np;
  if (np) np->children_.push_back(self);
  if (keepWorld) {
    // Finds the local values that give the old world placement under the new parent: world scale 4
    // under a parent of scale 2 becomes local scale 2. The fields are written directly, so the
    // subtree is marked once, below.
    Quat pr = np ? np->transform_.rotation() : Quat(1, 0, 0, 0);
    Vec3 ps = np ? np->transform_.lossyScale() : Vec3(1);
    localRotation_ = glm::normalize(glm::inverse(pr) * wr);
    localScale_ = ws / glm::max(ps, Vec3(1e-6f));
    localPosition_ = np ? np->transform_.inverseTransformPoint(wp) : wp;
  }
  markDirty();
  // A root counts as having an active parent, so detaching from an inactive one can switch this
  // subtree on.
  self->refreshActive(np ? np->activeInHierarchy_ : true);
}

int Transform::childCount() const { return int(owner_->children_.size()); }

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[size_t(index)]->transform_;
}

int Transform::siblingIndex() const {
  if (!owner_->parent_) return 0;
  auto& sib = owner_->parent_->children_;
  return int(std::find(sib.begin(), sib.end(), owner_) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!owner_->parent_) return;
  auto& sib = owner_->parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), owner_));
  // The index counts the list without this object: in A, B, C, moving A to 1 gives B, A, C. An
  // index past the end means last place.
  index = std::clamp(index, 0, int(sib.size()));
  sib.insert(sib.begin() + index, owner_);
}

Transform* Transform::find(std::string_view path) const {
  const GameObject* cur = owner_;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // Takes the first child of that name at each level and does not go back: for "a/b", a second
    // "a" is not tried when the first has no "b".
    for (GameObject* c : cur->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return cur == owner_ ? nullptr : const_cast<Transform*>(&cur->transform_);
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const GameObject* p = owner_; p; p = p->parent_)
    if (&p->transform_ == ancestor) return true;
  return false;
}

// ---- Component -------------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !isDestroyed();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on || isDestroyed()) return;
  enabled_ = on;
  // Called for switching off as well as on, after enabled_ holds the new value; under an inactive
  // object only the flag changes.
  if (object_ && object_->activeInHierarchy_) object_->world_->componentBecameLive(this);
}

bool Behaviour::sendMessage(std::string_view method) {
  // findMethod looks through the base classes too.
  const ClassInfo* ci = registry().find(type());
  return ci && ci->findMethod(method) && callMethod(*this, method);
}

// ---- GameObject ------------------------------------------------------------

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::warn(path(), "layer out of range 0..31");
    return;
  }
  layer_ = layer;
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* a = parent_; a; a = a->parent_) p = a->name_ + "/" + p;
  return p;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on || isDestroyed()) return;
  activeSelf_ = on;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !isDestroyed();
  // Children take only this flag from their parent, so the walk can stop when it is unchanged:
  // setActive(true) under an inactive parent changes activeSelf_ and nothing else.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) everActive_ = true;
  // Components first (creation hooks of this object), then the children:
  // parents before children, as in instantiate.
  for (size_t i = 0; i < components_.size(); ++i) world_->componentBecameLive(components_[i].get());
  // Both loops use indices because hooks run from here may add components or children, and a
  // growing vector invalidates iterators.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void GameObject::destroy() {
  if (destroyPending_ || isDestroyed()) return;
  destroyPending_ = true;
  world_->destroyQueue_.push_back(this);
}

void GameObject::attach(std::shared_ptr<Component> c) {
  // The links to the object are set before componentAdded, so the world gets a component that can
  // already reach its object.
  c->object_ = this;
  c->objectKeep_ = selfHandle();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  world_->componentAdded(raw);
}

Component* GameObject::addComponent(std::string_view className) {
  const ClassInfo* ci = registry().find(className);
  if (!ci || !ci->create) {
    log::warn(path(), "no component class \"" + std::string(className) + "\"");
    return nullptr;
  }
  auto c = ci->create();
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

void GameObject::removeComponent(Component* c) {
  if (!c || c->removed_ || &c->gameObject() != this) return;
  // From here on matches rejects the component, so finds miss it at once although components_
  // still holds it.
  c->removed_ = true;
  world_->componentRemoveQueue_.push_back(c);
}

bool GameObject::matches(const Component* c, const TypeInfo* type) {
  if (c->isDestroyed() || c->removed_) return false;
  const TypeInfo* t = c->type();
  if (type->isInterface) return t->castTo(const_cast<Component*>(c), type) != nullptr;
  return t->isA(type);
}

Component* GameObject::find(const TypeInfo* type) const {
  for (auto& c : components_)
    if (matches(c.get(), type)) return c.get();
  return nullptr;
}

Component* GameObject::findInChildren(const TypeInfo* type, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* c = find(type)) return c;
  for (GameObject* ch : children_)
    if (Component* c = ch->findInChildren(type, includeInactive)) return c;
  return nullptr;
}

Component* GameObject::findInParent(const TypeInfo* type) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (Component* c = o->find(type)) return c;
  return nullptr;
}

std::vector<Component*> GameObject::findAll(const TypeInfo* type, bool children, bool includeInactive) const {
  std::vector<Component*> out;
  auto visit = [&](const GameObject* o, auto& self) -> void {
    // Without children the active test is skipped, so getComponents also works on an inactive
    // object; with them, an inactive object hides its whole subtree. The lambda receives itself as
    // a parameter so that it can recurse.
    if (children && !includeInactive && !o->activeInHierarchy_) return;
    for (auto& c : o->components_)
      if (matches(c.get(), type)) out.push_back(c.get());
    if (children)
      for (GameObject* ch : o->children_) self(ch, self);
  };
  visit(this, visit);
  return out;
}

}  // namespace engine
