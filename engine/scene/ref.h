#pragma once
// Weak handles to scene objects and components. A Ref reads as none once its
// target is destroyed, even while a Strong handle keeps the memory alive;
// never keep a raw pointer across frames.
#include <memory>

namespace engine {

/// Anything a Ref can point at exposes whether it was destroyed.
class Lifetime : public std::enable_shared_from_this<Lifetime> {
 public:
  virtual ~Lifetime() = default;
  /// Shared ownership of this target (empty when it is not owned by a world).
  std::shared_ptr<Lifetime> selfHandle() const {
    return std::const_pointer_cast<Lifetime>(weak_from_this().lock());
  }
  /// True once the end-of-frame destroy ran (or the object was never live).
  bool isDestroyed() const { return destroyed_; }

 protected:
  bool destroyed_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// From a live pointer (or none). T must be a GameObject or a component.
  Ref(T* p) {
    if (!p) return;
    if (auto owner = p->selfHandle()) ptr_ = std::shared_ptr<T>(std::move(owner), p);
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}
  explicit Ref(std::weak_ptr<T> w) : ptr_(std::move(w)) {}

  /// The target, or none when destroyed or never set.
  T* get() const {
    T* p = ptr_.lock().get();
    return (p && !static_cast<const Lifetime*>(p)->isDestroyed()) ? p : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  /// Same target (both none counts as equal), as the game compares references.
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  const std::weak_ptr<T>& weak() const { return ptr_; }
  void reset() { ptr_.reset(); }

 private:
  std::weak_ptr<T> ptr_;
};

/// Keeps a destroyed target's memory so that calls on it stay harmless.
/// Rare: a list cell that still calls the item it read its data from.
template <class T>
class Strong {
 public:
  Strong() = default;
  Strong(T* p) {
    if (!p) return;
    if (auto owner = p->selfHandle()) ptr_ = std::shared_ptr<T>(std::move(owner), p);
  }
  T* get() const { return ptr_.get(); }
  T* operator->() const { return ptr_.get(); }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return bool(ptr_); }
  /// True while the target has not been destroyed.
  bool alive() const { return ptr_ && !static_cast<const Lifetime*>(ptr_.get())->isDestroyed(); }

 private:
  std::shared_ptr<T> ptr_;
};

}  // namespace engine
