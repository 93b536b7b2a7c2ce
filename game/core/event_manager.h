#pragma once
// The string-keyed event bus of one scene. A publisher raises an event by
// name with one optional payload; every listener registered under that name
// runs, in registration order, before TriggerEvent returns. A listener is
// bound to an owner behaviour and is skipped once the owner is destroyed.
//
//   auto l = EventManager::listen(this, [this](const EventPayload&) { _Refresh(); });
//   EventManager::StartListening("changeMoney", l);
//   EventManager::TriggerEvent("updateBackPack", EventPayload::of(std::string("apple")));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene.h"

namespace game {

/// One payload of any type ("none" when empty), read back by its type.
class EventPayload {
 public:
  EventPayload() = default;
  template <class T>
  static EventPayload of(T value) {
    EventPayload p;
    p.value_ = std::make_shared<const T>(std::move(value));
    p.type_ = typeKey<T>();
    return p;
  }
  bool empty() const { return !value_; }
  /// The payload if it holds a T, else none.
  template <class T>
  const T* get() const {
    return type_ == typeKey<T>() ? static_cast<const T*>(value_.get()) : nullptr;
  }

 private:
  template <class T>
  static const void* typeKey() {
    static const char key = 0;
    return &key;
  }
  std::shared_ptr<const void> value_;
  const void* type_ = nullptr;
};

/// A callable bound to the behaviour that owns it.
struct EventListener {
  engine::Ref<engine::Behaviour> owner;
  std::function<void(const EventPayload&)> call;
  std::uint64_t id = 0;  ///< identity for StopListening
};

/// An event with one payload parameter and its ordered listeners.
class TypedEvent {
 public:
  void AddListener(EventListener listener) { listeners_.push_back(std::move(listener)); }
  /// Removes every registration of this listener.
  void RemoveListener(const EventListener& listener);
  /// Calls each listener whose owner still exists, in registration order.
  void Invoke(const EventPayload& data) const;
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<EventListener> listeners_;
};

class EventManager : public engine::Behaviour {
  HL_COMPONENT(EventManager, engine::Behaviour)
 public:
  static engine::Ref<EventManager> instance;  ///< the bus of the current scene
  std::unordered_map<std::string, TypedEvent> typedEventDictionary;

  /// Takes over `instance` and starts with no events.
  void _Initialization();

  /// A listener owned by `owner` (its calls stop when the owner is destroyed).
  static EventListener listen(engine::Behaviour* owner, std::function<void(const EventPayload&)> call);
  /// Appends the listener under the name (creating the event on first use).
  /// Without a bus in the scene this is logged and does nothing.
  static void StartListening(const std::string& eventName, const EventListener& listener);
  static void StopListening(const std::string& eventName, const EventListener& listener);
  /// Invokes the event under the name; a name nobody listens to does nothing.
  static void TriggerEvent(const std::string& eventName, const EventPayload& data = {});

  static void registerType(engine::ClassBuilder<EventManager>& c);

 protected:
  void onDestroy() override;
};

}  // namespace game
