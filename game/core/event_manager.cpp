#include "game/core/event_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/start_values.h"

namespace game {

engine::Ref<EventManager> EventManager::instance = startValue(EventManager::instance);

void TypedEvent::RemoveListener(const EventListener& listener) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const EventListener& l) { return l.id == listener.id; }),
                   listeners_.end());
}

void TypedEvent::Invoke(const EventPayload& data) const {
  // A listener may register more listeners or raise events (nesting); the
  // call works on the list as it stood when the event was raised.
  const std::vector<EventListener> snapshot = listeners_;
  for (const EventListener& l : snapshot)
    if (l.owner && l.call) l.call(data);
}

void EventManager::_Initialization() {
  instance = this;
  typedEventDictionary.clear();
}

EventListener EventManager::listen(engine::Behaviour* owner, std::function<void(const EventPayload&)> call) {
  static std::uint64_t next = 0;
  return EventListener{engine::Ref<engine::Behaviour>(owner), std::move(call), ++next};
}

void EventManager::StartListening(const std::string& eventName, const EventListener& listener) {
  if (!instance) {
    engine::log::warn("EventManager", "StartListening(\"" + eventName + "\") with no event bus in the scene; ignored");
    return;
  }
  instance->typedEventDictionary[eventName].AddListener(listener);
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
  if (!instance) return;
  auto it = instance->typedEventDictionary.find(eventName);
  if (it != instance->typedEventDictionary.end()) it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(const std::string& eventName, const EventPayload& data) {
  if (!instance) return;
  auto it = instance->typedEventDictionary.find(eventName);
  // A rehash (a listener adding the first listener of another name) keeps
  // element references valid, and Invoke works on its own copy of the list.
  if (it != instance->typedEventDictionary.end()) it->second.Invoke(data);
}

void EventManager::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void EventManager::registerType(engine::ClassBuilder<EventManager>&) {}

}  // namespace game
