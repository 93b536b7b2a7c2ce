#pragma once
// Scene objects, their transforms and components.
//
// Lifecycle of a behaviour (the contract the game relies on):
//   onCreate      at once inside instantiate / addComponent when the object is
//                 active in the hierarchy, else when it is first activated.
//   onEnable      after onCreate, and each time it becomes active and enabled.
//   onStart       once, in the next first-frame phase, before its first
//                 onUpdate; never for an instance destroyed before that phase;
//                 for an object created inactive, the frame after it is first
//                 activated.
//   onUpdate / onLateUpdate    every frame while active and enabled.
//   onFixedUpdate              every physics step (fixed 0.02 s).
//   onTriggerEnter/Stay/Exit, onPointerDown/Up   from physics and pointer phases.
//   onDisable     when deactivated or disabled.
//   onDestroy     at the end of the frame of destroy(), and on scene unload.
// Frame order (World::step): input -> first-frame steps (creation order,
// parents before children; objects created during this phase get theirs in
// the same phase) -> physics and trigger callbacks -> pointer events ->
// every-frame steps -> timed routines -> late steps -> render -> end of frame
// (deferred destroys, then a requested scene load).
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/type_info.h"

namespace engine {

class World;
class GameObject;
class Behaviour;
class Collider;
struct Routine;
class RoutineHandle;

/// Position, rotation and scale of an object relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return toEuler(localRotation_); }
  void setLocalEulerAngles(Vec3 deg) { setLocalRotation(fromEuler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  /// World scale as the product of the chain (no shear).
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  /// Euler degrees in [0, 360) as the game reads yaw.
  Vec3 eulerAngles() const { return toEuler(rotation()); }
  void setEulerAngles(Vec3 deg) { setRotation(fromEuler(deg)); }
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 localDir) const { return rotation() * localDir; }
  Vec3 inverseTransformDirection(Vec3 worldDir) const { return glm::inverse(rotation()) * worldDir; }

  void translate(Vec3 delta, bool worldSpace = false);
  /// Rotates by Euler degrees about the own axes (or world axes).
  void rotate(Vec3 eulerDeg, bool worldSpace = false);
  /// Turns forward to face a world point.
  void lookAt(Vec3 worldPoint, Vec3 up = kUp);

  Transform* parent() const;
  /// Re-parents; with keepWorld the world placement is kept, else the local values.
  void setParent(Transform* parent, bool keepWorld = true);
  int childCount() const;
  Transform* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  /// First child by name (direct children), or a path "a/b/c".
  Transform* find(std::string_view nameOrPath) const;
  bool isChildOf(const Transform* ancestor) const;

  GameObject& gameObject() const { return *owner_; }
  /// Bumped when this transform or an ancestor moves (for caches).
  uint64_t version() const;

 private:
  friend class GameObject;
  friend class World;
  void markDirty();
  GameObject* owner_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 worldCache_{1};
  mutable bool worldDirty_ = true;
};

/// Base of everything attached to an object.
class Component : public Lifetime {
 public:
  static TypeInfo* staticType() {
    static TypeInfo info{"Component", nullptr};
    return &info;
  }
  virtual const TypeInfo* type() const { return staticType(); }
  ~Component() override;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  /// Enabled switch of the component itself (engine components honour it).
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  template <class T> bool is() const { return type()->isA(T::staticType()); }

  // Convenience: the same finds as on the object.
  template <class T> T* getComponent() const;

 protected:
  /// Engine components react to becoming live/not live (register with systems).
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onCreate() {}
  virtual void onDestroy() {}
  /// Called once after the object and all of its template's siblings got their
  /// field values (engine components build their backend resources here).
  virtual void onFieldsChanged() {}

 private:
  friend class GameObject;
  friend class World;
  friend struct ClassInfo;
  GameObject* object_ = nullptr;
  // Keeps a destroyed object's memory while someone still holds this
  // component; the object lets go of its components when it is destroyed.
  std::shared_ptr<Lifetime> objectKeep_;
  bool enabled_ = true;
  bool created_ = false;   // onCreate ran
  bool live_ = false;      // onEnable ran without a matching onDisable
  bool removed_ = false;   // removeComponent was called
};

/// A component with game logic: every-frame steps, routines, callbacks.
class Behaviour : public Component {
  HL_COMPONENT(Behaviour, Component)
 public:
  /// Starts a routine; it runs at once to its first wait. Routines end when the
  /// behaviour is destroyed and pause while its object is inactive.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  /// Calls a registered method by name with no argument (false when unknown).
  bool sendMessage(std::string_view method);

 protected:
  friend class World;
  void onCreate() override {}
  virtual void onStart() {}
  // The defaults note that they are not overridden, so the frame loop skips
  // them from then on (per-frame work only where a class asks for it).
  virtual void onUpdate() { wantsUpdate_ = false; }
  virtual void onLateUpdate() { wantsLateUpdate_ = false; }
  virtual void onFixedUpdate() { wantsFixedUpdate_ = false; }

 public:
  // Delivered by physics and pointer systems.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  /// The application was paused (true) or resumed (false).
  virtual void onApplicationPause(bool) {}

 private:
  bool started_ = false;
  bool startQueued_ = false;
  bool wantsUpdate_ = true;
  bool wantsLateUpdate_ = true;
  bool wantsFixedUpdate_ = true;
  bool inUpdateList_ = false;
};

class GameObject : public Lifetime {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Immediate: the subtree stops (or starts) at once.
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  /// "Parent/Child/Name" for log lines.
  std::string path() const;
  /// True once destroy() was called (the destroy itself happens at frame end).
  bool destroyPending() const { return destroyPending_; }
  /// Destroys this object and its subtree at the end of the frame.
  void destroy();

  /// Adds a component of class T (created at once when the object is active).
  template <class T> T* addComponent() {
    auto c = std::make_shared<T>();
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  /// Adds a component by registered class name; none when unknown.
  Component* addComponent(std::string_view className);
  /// Removes a component at the end of the frame (its onDestroy runs then).
  void removeComponent(Component* c);

  template <class T> T* getComponent() const { return castTo<T>(find(T::staticType())); }
  template <class T> std::vector<T*> getComponents() const {
    return castAll<T>(findAll(T::staticType(), false, false));
  }
  /// Depth-first over this object and its children (active ones unless includeInactive).
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    return castTo<T>(findInChildren(T::staticType(), includeInactive));
  }
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    return castAll<T>(findAll(T::staticType(), true, includeInactive));
  }
  /// This object, then its ancestors.
  template <class T> T* getComponentInParent() const {
    return castTo<T>(findInParent(T::staticType()));
  }
  /// By run-time type (class or interface): the matching component.
  Component* find(const TypeInfo* type) const;
  Component* findInChildren(const TypeInfo* type, bool includeInactive) const;
  Component* findInParent(const TypeInfo* type) const;
  std::vector<Component*> findAll(const TypeInfo* type, bool children, bool includeInactive) const;

  /// Casts a component found for T's type to T (class or interface).
  template <class T> static T* castTo(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(c);
    } else {
      return static_cast<T*>(c->type()->castTo(c, T::staticType()));
    }
  }
  template <class T> static std::vector<T*> castAll(const std::vector<Component*>& in) {
    std::vector<T*> out;
    out.reserve(in.size());
    for (Component* c : in) out.push_back(castTo<T>(c));
    return out;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// Creation serial (creation order for finds).
  uint64_t serial() const { return serial_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  explicit GameObject(World* world, std::string name);
  void attach(std::shared_ptr<Component> c);
  void refreshActive(bool parentActive);
  static bool matches(const Component* c, const TypeInfo* type);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool everActive_ = false;
  uint64_t serial_ = 0;
  uint64_t transformVersion_ = 0;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;

 public:
  /// For the world only (kept public for make_shared).
  struct Key {
   private:
    friend class World;
    Key() = default;
  };
  GameObject(Key, World* world, std::string name) : GameObject(world, std::move(name)) {}
};

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace engine
