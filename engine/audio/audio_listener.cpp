#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

void AudioListener::registerType(ClassBuilder<AudioListener>&) {}

// A listener counts from creation to destruction, live or not: one that is
// switched off must silence the scene, not hand it to the origin default.
void AudioListener::onCreate() {
  system_ = world().subsystem<AudioSystem>();
  if (system_) system_->listeners_.push_back(this);
}

void AudioListener::onDestroy() {
  if (!system_) return;
  auto& list = system_->listeners_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  system_ = nullptr;
}

}  // namespace engine
