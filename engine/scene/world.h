#pragma once
// The world: owns the scene's objects, steps frames, finds, loads scenes.
// One world is current per process (World::current()); game code reaches the
// engine through it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/template.h"

namespace engine {

class Resources;
class RefContext;

/// An engine system that lives beside the objects (physics, navigation,
/// rendering, audio, widgets) and takes part in the frame.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Before first-frame steps (input was read; async loads were polled).
  virtual void beginFrame(World&) {}
  /// One fixed step; called 0..n times per frame.
  virtual void physicsStep(World&, float /*dt*/) {}
  /// After the physics steps: deliver trigger callbacks.
  virtual void afterPhysics(World&) {}
  /// Pointer events (presses on widgets and world colliders).
  virtual void pointerPhase(World&) {}
  /// After late steps.
  virtual void render(World&) {}
  /// After deferred destroys and any scene load of the frame.
  virtual void endFrame(World&) {}
  /// A scene finished loading (its objects exist; first frames not yet run).
  virtual void sceneLoaded(World&) {}
  /// Everything of the old scene is about to go.
  virtual void sceneUnloading(World&) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world that game code talks to (the last one constructed and alive).
  static World* current();

  // --- objects ---------------------------------------------------------
  /// A new empty active object at the origin (root unless a parent is given).
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  /// Instantiates a template; its own references point into the clone.
  GameObject* instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  /// Instantiates a template as a child at its template placement.
  GameObject* instantiate(const Template& t, GameObject* parent = nullptr);
  /// Clones a live object (registered fields are copied; references inside
  /// the subtree are remapped to the copy).
  GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  /// All live objects in creation order (including inactive ones).
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // --- finding (active objects only, creation order) --------------------
  template <class T> T* findObjectOfType() const { return GameObject::castTo<T>(findFirst(T::staticType())); }
  template <class T> std::vector<T*> findObjectsOfType() const {
    return GameObject::castAll<T>(findAll(T::staticType()));
  }
  Component* findFirst(const TypeInfo* type) const;
  std::vector<Component*> findAll(const TypeInfo* type) const;
  /// By registered class name; empty when the name is unknown.
  std::vector<Component*> findAll(std::string_view className) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// By name, or by a path "Root/Child" from a root.
  GameObject* find(std::string_view nameOrPath) const;

  // --- frame -------------------------------------------------------------
  /// Steps one frame of `realDelta` real seconds (game time is scaled).
  void step(float realDelta);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return gameRandom(); }
  RoutineScheduler& routines() { return routines_; }

  // --- scenes ------------------------------------------------------------
  /// Requests a scene load at the end of this frame; false if the scene is unknown.
  bool loadScene(std::string_view name);
  /// Loads a scene now (between frames: start-up, tests). False if unknown or malformed.
  bool loadSceneNow(std::string_view name);
  /// Clears every object (their onDestroy runs) without loading anything.
  void clear();
  const std::string& sceneName() const { return sceneName_; }
  /// The "settings" object of the current scene file (fog, navigation, ...).
  const nlohmann::json& sceneSettings() const;

  // --- systems and services ---------------------------------------------
  /// Adds a system; systems take part in the frame in the order added.
  template <class S> S* addSubsystem(std::unique_ptr<S> s) {
    S* raw = s.get();
    subsystems_.push_back({key<S>(), std::move(s)});
    return raw;
  }
  /// The system of class S, or none.
  template <class S> S* subsystem() const {
    for (auto& [k, s] : subsystems_)
      if (k == key<S>()) return static_cast<S*>(s.get());
    return nullptr;
  }
  /// Services the application provides (input state, device, renderer):
  /// plain pointers it owns for the world's whole life.
  template <class T> void setService(T* service) {
    for (auto& [k, p] : services_)
      if (k == key<T>()) {
        p = service;
        return;
      }
    services_.push_back({key<T>(), service});
  }
  template <class T> T* service() const {
    for (auto& [k, p] : services_)
      if (k == key<T>()) return static_cast<T*>(p);
    return nullptr;
  }
  Resources& resources() { return *resources_; }
  void setResources(std::shared_ptr<Resources> r) { resources_ = std::move(r); }

 private:
  friend class GameObject;
  friend class Component;
  template <class S> static const void* key() {
    static const char id = 0;
    return &id;
  }
  void registerObject(std::shared_ptr<GameObject> o);
  void componentAdded(Component* c);
  void componentBecameLive(Component* c);
  GameObject* newObject(std::string name, GameObject* parent);
  GameObject* build(const Template::Node& n, GameObject* parent, RefContext& ctx, std::vector<Component*>& made);
  GameObject* cloneTree(GameObject& src, GameObject* parent, RefContext& ctx, std::vector<Component*>& made);
  GameObject* instantiateTemplate(const Template& t, GameObject* parent, const std::optional<std::pair<Vec3, Quat>>& placement);
  /// Resolves a built tree's references and tells its components their fields are set.
  void resolveBuild(RefContext& ctx, std::vector<Component*>& made);
  void finishBuild(GameObject* root, RefContext& ctx, std::vector<Component*>& made);
  void queueStart(Behaviour* b);
  void destroyComponentNow(Component* c);
  void destroyNow(GameObject* o);
  void processDestroys();
  void runStarts();

  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;      // in creation order; compacted at frame end
  std::vector<Behaviour*> startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentRemoveQueue_;
  std::vector<std::shared_ptr<Component>> graveyard_;  // freed after the lists are compacted
  std::vector<std::pair<const void*, std::unique_ptr<Subsystem>>> subsystems_;
  std::unique_ptr<nlohmann::json> sceneSettings_;
  std::vector<std::pair<const void*, void*>> services_;
  std::shared_ptr<Resources> resources_;
  RoutineScheduler routines_;
  Time time_;
  double fixedAccumulator_ = 0;
  uint64_t nextSerial_ = 1;
  std::string sceneName_;
  std::string pendingScene_;
  bool behavioursDirty_ = false;
  int buildDepth_ = 0;  // >0 while a template is being built: hooks wait
  World* previous_ = nullptr;
};

}  // namespace engine
