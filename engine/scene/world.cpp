/*
 * Runs the life of a scene: objects are created, built from templates, cloned or loaded from JSON,
 * stepped frame by frame and destroyed. objects_ owns them, while behaviours_ holds raw pointers
 * for the update passes. During a build, buildDepth_ holds hooks back until references are
 * resolved; refreshActive then starts the activation, and componentBecameLive runs the creation
 * and enable hooks. step() polls resources, runs first starts, fixed steps, updates, routines,
 * late updates and rendering, and then handles queued destroys and a requested scene load.
 * Destroyed components wait in graveyard_ until the lists that point to them are compacted.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/template.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

World* World::current() { return gCurrent; }

World::World() : sceneSettings_(std::make_unique<Json>(Json::object())) {
  // Worlds form a chain: the new one becomes current and remembers its predecessor, which the
  // destructor puts back together with its scheduler.
  previous_ = gCurrent;
  gCurrent = this;
  setCurrentScheduler(&routines_);
  resources_ = std::make_shared<Resources>(std::vector<std::string>{});
}

World::~World() {
  // Objects go first, while the subsystems still exist, because clear() calls sceneUnloading on
  // them and destroy hooks may still ask for them.
  clear();
  subsystems_.clear();
  if (gCurrent == this) {
    gCurrent = previous_;
    setCurrentScheduler(previous_ ? &previous_->routines_ : nullptr);
  }
}

const Json& World::sceneSettings() const { return *sceneSettings_; }

// ---- objects ---------------------------------------------------------------

GameObject* World::newObject(std::string name, GameObject* parent) {
  auto o = std::make_shared<GameObject>(GameObject::Key{}, this, std::move(name));
  GameObject* raw = o.get();
  raw->serial_ = nextSerial_++;
  objects_.push_back(std::move(o));
  // A destroyed parent is ignored, so the object becomes a root. Activation is left to the
  // callers: createObject refreshes it at once, builds do so after fields and references are set.
  if (parent && !parent->isDestroyed()) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  return raw;
}

GameObject* World::createObject(std::string name, GameObject* parent) {
  GameObject* o = newObject(std::move(name), parent);
  o->refreshActive(parent ? parent->activeInHierarchy_ : true);
  return o;
}

// Inside a build the component is only recorded here; its hooks must wait until its fields are
// filled. Outside a build it goes live at once if its object is active.
void World::componentAdded(Component* c) {
  if (c->is<Behaviour>()) {
    behaviours_.push_back(static_cast<Behaviour*>(c));
  }
  if (buildDepth_ == 0 && c->object_->activeInHierarchy_) componentBecameLive(c);
}

// Brings live_ in line with the object and enabled flags, in either direction. onCreate runs once,
// at the first activation, even for a disabled component; onEnable and onDisable then follow each
// change of the combined state.
void World::componentBecameLive(Component* c) {
  GameObject* o = c->object_;
  if (c->isDestroyed() || c->removed_) return;
  if (o->activeInHierarchy_ && !c->created_) {
    c->created_ = true;
    c->onCreate();
    // onCreate may have destroyed or removed the component. The state is also computed after the
    // hook, so a deactivation made inside it is honoured.
    if (c->isDestroyed() || c->removed_) return;
  }
  const bool shouldLive = o->activeInHierarchy_ && c->enabled_ && c->created_;
  if (shouldLive && !c->live_) {
    // The flag changes before the hook, so a nested call from onEnable finds the component already
    // live and does not run the hook twice.
    c->live_ = true;
    c->onEnable();
    if (c->is<Behaviour>()) queueStart(static_cast<Behaviour*>(c));
  } else if (!shouldLive && c->live_) {
    c->live_ = false;
    c->onDisable();
  }
}

// The two flags keep a behaviour from being queued twice and from starting again when it is
// disabled and later enabled.
void World::queueStart(Behaviour* b) {
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    startQueue_.push_back(b);
  }
}

GameObject* World::build(const Template::Node& n, GameObject* parent, RefContext& ctx,
                         std::vector<Component*>& made) {
  GameObject* o = nullptr;
  if (n.nested) {
    // A nested template resolves its own ids; the outer document sees its root.
    RefContext inner;
    inner.where = n.nested->path();
    // The nested tree gets its own context, so equal ids in the two documents do not collide. Its
    // deferred steps must run here, since that context ends with this block.
    o = build(n.nested->root(), parent, inner, made);
    for (auto& d : inner.deferred) d();
    if (!n.name.empty()) o->name_ = n.name;
  } else {
    o = newObject(n.name, parent);
  }
  // For a nested template these values lie on top of its root's own, and unset ones leave it
  // alone. With active, -1 keeps the state, 0 switches the object off and 1 switches it on.
  if (!n.tag.empty()) o->tag_ = n.tag;
  if (n.layer >= 0) o->layer_ = n.layer;
  if (n.active >= 0) o->activeSelf_ = n.active != 0;
  if (n.hasPosition) o->transform_.localPosition_ = n.position;
  if (n.hasRotation) o->transform_.localRotation_ = n.rotation;
  if (n.hasScale) o->transform_.localScale_ = n.scale;
  o->transform_.markDirty();
  if (!n.id.empty()) ctx.objectIds[n.id] = o;

  // A value of the wrong kind costs only that field: it is reported and the remaining fields are
  // still read.
  auto applyFields = [&](Component* c, const Template::ComponentSpec& spec) {
    for (auto& [field, value] : spec.fields) {
      if (!field->read(*c, value, ctx))
        log::warn(ctx.where, o->path() + ": field " + field->name + " of " + spec.cls->name +
                                 " expects " + field->kind);
    }
  };
  // Overrides run before this node's own components are attached, so they reach only those the
  // object already has, as the root of a nested template does. Their fields are read with the
  // outer context and thus see the outer document's ids.
  for (auto& spec : n.overrides) {
    Component* c = o->find(spec.cls->type);
    if (!c) {
      log::warn(ctx.where, o->path() + ": no " + spec.cls->name + " to override");
      continue;
    }
    applyFields(c, spec);
    if (!spec.id.empty()) ctx.componentIds[spec.id] = c;
  }
  for (auto& spec : n.components) {
    auto c = spec.cls->create();
    Component* raw = c.get();
    raw->enabled_ = spec.enabled;
    o->attach(std::move(c));
    made.push_back(raw);
    if (!spec.id.empty()) ctx.componentIds[spec.id] = raw;
    applyFields(raw, spec);
  }
  for (auto& child : n.children) build(child, o, ctx, made);
  return o;
}

// Deferred steps wait for the complete tree, so a reference can name a node built after the one
// that holds it. onFieldsChanged comes next and sees resolved references. The depth drops last,
// which keeps components added by those hooks from going live early.
void World::resolveBuild(RefContext& ctx, std::vector<Component*>& made) {
  for (auto& d : ctx.deferred) d();
  ctx.deferred.clear();
  for (Component* c : made) c->onFieldsChanged();
  --buildDepth_;
}

void World::finishBuild(GameObject* root, RefContext& ctx, std::vector<Component*>& made) {
  resolveBuild(ctx, made);
  // Activation starts only when no outer build is open, and a child takes its parent's active
  // state into account.
  if (buildDepth_ == 0) root->refreshActive(root->parent_ ? root->parent_->activeInHierarchy_ : true);
}

GameObject* World::instantiateTemplate(const Template& t, GameObject* parent,
                                       const std::optional<std::pair<Vec3, Quat>>& placement) {
  // Matched by the decrement in resolveBuild. Any new path that raises the depth must reach that
  // call, or later components would not go live when added.
  ++buildDepth_;
  RefContext ctx;
  ctx.where = t.path();
  std::vector<Component*> made;
  GameObject* root = build(t.root(), parent, ctx, made);
  // Placed before any hook runs, so creation hooks see the final placement.
  if (placement) root->transform_.setPositionAndRotation(placement->first, placement->second);
  finishBuild(root, ctx, made);
  return root;
}

GameObject* World::instantiate(const Template& t, GameObject* parent) {
  return instantiateTemplate(t, parent, std::nullopt);
}

GameObject* World::instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
  return instantiateTemplate(t, parent, std::make_pair(position, rotation));
}

// Copies the structure and plain object state, and records each source and its copy in ctx.
// Component fields are left to instantiate, because a reference can only be remapped once both
// maps are complete.
GameObject* World::cloneTree(GameObject& src, GameObject* parent, RefContext& ctx, std::vector<Component*>& made) {
  GameObject* o = newObject(src.name_, parent);
  o->tag_ = src.tag_;
  o->layer_ = src.layer_;
  o->activeSelf_ = src.activeSelf_;
  o->transform_.localPosition_ = src.transform_.localPosition_;
  o->transform_.localRotation_ = src.transform_.localRotation_;
  o->transform_.localScale_ = src.transform_.localScale_;
  o->transform_.markDirty();
  ctx.objectMap[&src] = o;
  for (auto& sc : src.components_) {
    if (sc->isDestroyed() || sc->removed_) continue;
    // Copying needs a registered factory. A component without one is dropped with a warning and
    // stays out of componentMap, while the rest of the tree is still cloned.
    const ClassInfo* ci = registry().find(sc->type());
    if (!ci || !ci->create) {
      log::warn(src.path(), std::string("cannot copy unregistered component ") + sc->type()->name);
      continue;
    }
    auto c = ci->create();
    Component* raw = c.get();
    raw->enabled_ = sc->enabled_;
    o->attach(std::move(c));
    ctx.componentMap[sc.get()] = raw;
    made.push_back(raw);
  }
  for (GameObject* ch : src.children_)
    if (!ch->isDestroyed()) cloneTree(*ch, o, ctx, made);
  return o;
}

GameObject* World::instantiate(GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  if (original.isDestroyed()) return nullptr;
  ++buildDepth_;
  RefContext ctx;
  ctx.where = original.path();
  std::vector<Component*> made;
  GameObject* root = cloneTree(original, parent, ctx, made);
  // Walks from the component's own class up through its bases, so fields registered on a base
  // class are copied too. The finished maps in ctx let references inside the subtree point to the
  // copies.
  for (auto& [from, to] : ctx.componentMap) {
    for (const ClassInfo* ci = registry().find(from->type()); ci; ci = ci->baseInfo())
      for (auto& f : ci->fields) f.copy(*from, *to, ctx);
  }
  root->transform_.setPositionAndRotation(position, rotation);
  finishBuild(root, ctx, made);
  return root;
}

// ---- finding ---------------------------------------------------------------

Component* World::findFirst(const TypeInfo* type) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->isDestroyed())
      if (Component* c = o->find(type)) return c;
  return nullptr;
}

std::vector<Component*> World::findAll(const TypeInfo* type) const {
  std::vector<Component*> out;
  for (auto& o : objects_) {
    if (!o->activeInHierarchy_ || o->isDestroyed()) continue;
    for (auto& c : o->components_)
      if (GameObject::matches(c.get(), type)) out.push_back(c.get());
  }
  return out;
}

std::vector<Component*> World::findAll(std::string_view className) const {
  const ClassInfo* ci = registry().find(className);
  if (!ci) return {};
  return findAll(ci->type);
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->isDestroyed() && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->isDestroyed() && o->tag_ == tag) out.push_back(o.get());
  return out;
}

GameObject* World::find(std::string_view path) const {
  // For "A/B/C" the first part is "A" and the transform search gets "B/C"; without a slash the
  // whole text is the name. If a matching object lacks the rest of the path, or the target is
  // inactive, the next object of that name is tried.
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (!o->activeInHierarchy_ || o->isDestroyed() || o->name_ != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform_.find(path.substr(slash + 1)))
      if (t->gameObject().activeInHierarchy_) return &t->gameObject();
  }
  return nullptr;
}

// ---- frame -----------------------------------------------------------------

void World::runStarts() {
  // Objects created during this phase get their first frame in it too.
  while (!startQueue_.empty()) {
    std::vector<Behaviour*> batch;
    batch.swap(startQueue_);
    for (Behaviour* b : batch) {
      // Cleared before the checks, so a behaviour skipped because it is not live can be queued
      // again. The batch was swapped out, so onStart can add to startQueue_ without disturbing
      // this loop.
      b->startQueued_ = false;
      if (b->isDestroyed() || b->removed_ || b->started_) continue;
      if (b->object_->destroyPending_) continue;  // destroyed in its creation frame
      if (!b->live_) continue;                    // queued again when it goes live
      b->started_ = true;
      b->onStart();
    }
  }
}

void World::step(float realDelta) {
  // Hooks that call current() must reach the world being stepped, even if another was constructed
  // after it.
  gCurrent = this;
  setCurrentScheduler(&routines_);
  time_.unscaledDelta = realDelta;
  // Game time is scaled and real time is not: 0.1 s at a timeScale of 0.5 adds 0.05 s to time and
  // 0.1 s to realTime.
  time_.deltaTime = realDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realTime += realDelta;
  ++time_.frameCount;
  routines_.setCurrentFrame(time_.frameCount);

  resources_->poll();
  for (auto& [k, s] : subsystems_) s->beginFrame(*this);
  runStarts();

  // Frame time is saved up and spent in equal steps. With a fixedDelta of 0.02, a 0.05 s frame
  // runs two steps and carries 0.01 over. The small tolerance lets a sum that rounding left just
  // short still count as a full step.
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ >= time_.fixedDelta - 1e-7 && steps < kMaxPhysicsStepsPerFrame) {
    fixedAccumulator_ -= time_.fixedDelta;
    ++steps;
    // The size is taken once, so behaviours added by a hook wait for the next pass. Indexing stays
    // valid when push_back reallocates the vector, which iterators would not.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b->wantsFixedUpdate_ && b->live_ && b->started_ && !b->removed_ && !b->isDestroyed()) b->onFixedUpdate();
    }
    for (auto& [k, s] : subsystems_) s->physicsStep(*this, time_.fixedDelta);
  }
  // With a fixedDelta of 0.02, a 0.5 s stall runs eight steps, or 0.16 s, and the other 0.34 s is
  // dropped instead of burdening the next frames.
  if (steps == kMaxPhysicsStepsPerFrame) fixedAccumulator_ = 0;  // do not spiral after a stall
  for (auto& [k, s] : subsystems_) s->afterPhysics(*this);
  for (auto& [k, s] : subsystems_) s->pointerPhase(*this);

  {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b->wantsUpdate_ && b->live_ && b->started_ && !b->removed_ && !b->isDestroyed()) b->onUpdate();
    }
  }
  // Routines resume after the updates and before the late ones, so onLateUpdate sees what both
  // have changed.
  routines_.tick(time_.frameCount, time_.deltaTime, realDelta);
  {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b->wantsLateUpdate_ && b->live_ && b->started_ && !b->removed_ && !b->isDestroyed()) b->onLateUpdate();
    }
  }
  for (auto& [k, s] : subsystems_) s->render(*this);

  // Queued destroys wait until the update passes and rendering are over, since those walk
  // behaviours_ by index and compaction would shift it.
  processDestroys();
  if (!pendingScene_.empty()) {
    std::string name;
    // The request is taken out before loading, so a loadScene call made by a hook during the load
    // is kept for the next frame.
    name.swap(pendingScene_);
    loadSceneNow(name);
  }
  for (auto& [k, s] : subsystems_) s->endFrame(*this);
}

// ---- destroying ------------------------------------------------------------

void World::destroyComponentNow(Component* c) {
  if (c->isDestroyed()) return;
  // Hooks are paired: onDisable runs only for a live component and onDestroy only if onCreate ran.
  // Routines are stopped after onDestroy, which also catches those started inside it.
  if (c->live_) {
    c->live_ = false;
    c->onDisable();
  }
  if (c->created_) c->onDestroy();
  if (c->is<Behaviour>()) routines_.stopAll(static_cast<Behaviour*>(c));
  c->destroyed_ = true;
  behavioursDirty_ = true;
}

void World::destroyNow(GameObject* o) {
  if (o->isDestroyed()) return;
  // Children go first so that a parent's onDestroy still sees a whole subtree
  // only of its own components (children's hooks already ran).
  for (size_t i = o->children_.size(); i-- > 0;) destroyNow(o->children_[i]);
  for (size_t i = 0; i < o->components_.size(); ++i) destroyComponentNow(o->components_[i].get());
  // behaviours_ and startQueue_ may still point to these components, so ownership moves to the
  // graveyard instead of ending here.
  for (auto& c : o->components_) graveyard_.push_back(std::move(c));
  o->components_.clear();
  if (o->activeInHierarchy_) o->activeInHierarchy_ = false;
  o->destroyed_ = true;
  o->transform_.localPosition_ = Vec3(0);
  o->transform_.localRotation_ = Quat(1, 0, 0, 0);
  o->transform_.localScale_ = Vec3(1);
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    auto it = std::find(sib.begin(), sib.end(), o);
    if (it != sib.end()) sib.erase(it);
    o->parent_ = nullptr;
  }
  o->children_.clear();
  o->transform_.worldDirty_ = true;
}

void World::processDestroys() {
  bool any = false;
  // Hooks that run here can queue more destroys, so both queues are swapped out and drained until
  // they stay empty.
  while (!destroyQueue_.empty() || !componentRemoveQueue_.empty()) {
    any = true;
    std::vector<GameObject*> objs;
    objs.swap(destroyQueue_);
    for (GameObject* o : objs) destroyNow(o);
    std::vector<Component*> comps;
    comps.swap(componentRemoveQueue_);
    for (Component* c : comps) {
      // If the object was destroyed above, its component list is already empty and the component
      // is marked destroyed, so this entry does nothing more.
      GameObject* o = c->object_;
      destroyComponentNow(c);
      auto& list = o->components_;
      for (auto& p : list)
        if (p.get() == c) graveyard_.push_back(p);
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
  }
  // behavioursDirty_ covers components destroyed directly through destroyNow, which leaves no
  // entry in either queue.
  if (!any && !behavioursDirty_) return;
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [](Behaviour* b) { return b->isDestroyed(); }),
                    behaviours_.end());
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                   [](Behaviour* b) { return b->isDestroyed(); }),
                    startQueue_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->isDestroyed(); }),
                 objects_.end());
  // Must come after the compaction above, whose predicates still read the destroyed components.
  graveyard_.clear();
  behavioursDirty_ = false;
}

void World::clear() {
  for (auto& [k, s] : subsystems_) s->sceneUnloading(*this);
  // Hooks may create or destroy more objects; repeat until nothing is left.
  for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
    // Roots are collected first because hooks may append to objects_ during the destruction;
    // children go with their roots. The limit on passes ends the loop even if hooks keep creating
    // objects.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
      if (!o->parent_ && !o->isDestroyed()) roots.push_back(o.get());
    for (GameObject* r : roots) destroyNow(r);
    processDestroys();
  }
  startQueue_.clear();
}

// ---- scenes ----------------------------------------------------------------

bool World::loadScene(std::string_view name) {
  if (!resources_->findFile("scene", name)) {
    log::error("Scenes/" + std::string(name), "no such scene");
    return false;
  }
  // Only the name is stored, and step() loads the scene after the frame's destroys. A second
  // request in the same frame replaces the first.
  pendingScene_ = std::string(name);
  return true;
}

bool World::loadSceneNow(std::string_view name) {
  const std::string path = "Scenes/" + std::string(name);
  auto file = resources_->findFile("scene", name);
  if (!file) {
    log::error(path, "no such scene");
    return false;
  }
  auto bytes = resources_->readFile(*file);
  std::string syntax;
  auto parsed = json::parse(bytes ? *bytes : std::string(), syntax);
  if (!parsed) {
    log::error(*file, syntax);
    return false;
  }
  const Json& doc = *parsed;
  if (!doc.is_object()) {
    log::error(*file, "scene is not a JSON object");
    return false;
  }
  // Parse every node before touching the running scene, so a bad file leaves it.
  std::vector<Template::Node> nodes;
  // A missing list means a scene without objects. The conditional yields a temporary, which the
  // const reference keeps alive.
  const Json& objs = doc.contains("objects") ? doc["objects"] : Json::array();
  if (!objs.is_array()) {
    log::error(*file, "/objects must be an array");
    return false;
  }
  for (size_t i = 0; i < objs.size(); ++i) {
    Template::Node n;
    std::string error;
    if (!Template::parseNode(objs[i], "/objects/" + std::to_string(i), resources_.get(), n, error, 0)) {
      log::error(*file, error);
      return false;
    }
    nodes.push_back(std::move(n));
  }
  // The old scene goes here, and no failure return follows, so checks that can reject a file
  // belong above this line.
  clear();
  sceneName_ = std::string(name);
  *sceneSettings_ = doc.contains("settings") && doc["settings"].is_object() ? doc["settings"] : Json::object();

  ++buildDepth_;
  RefContext ctx;
  ctx.where = *file;
  std::vector<Component*> made;
  std::vector<GameObject*> roots;
  // The roots share one context, so objects can refer to each other across trees. Activation waits
  // until all roots are built and resolved, so the first root's hooks already find the others in
  // place.
  for (auto& n : nodes) roots.push_back(build(n, nullptr, ctx, made));
  resolveBuild(ctx, made);
  for (GameObject* r : roots) r->refreshActive(true);
  for (auto& [k, s] : subsystems_) s->sceneLoaded(*this);
  return true;
}

}  // namespace engine
