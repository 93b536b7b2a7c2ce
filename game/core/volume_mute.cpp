/*
 * Switches the global sound on and off and keeps the muted mark in step.
 */
#include "game/core/volume_mute.h"

#include "engine/audio/audio_scene.h"
#include "game/core/vostrel.h"

namespace game {

void volumeMute::_Click() {
  // The earlier level is not remembered: 0.4 goes to 0, and the next click gives 1.
  const float volume = engine::audio::globalVolume() == 0 ? 1.f : 0.f;
  engine::audio::setGlobalVolume(volume);
  Vostrel::_Volume = volume;
  refresh();
}

void volumeMute::refresh() {
  if (_Disabled) _Disabled->setActive(Vostrel::_Volume == 0);
}

void volumeMute::registerType(engine::ClassBuilder<volumeMute>& c) {
  c.field("_Disabled", &volumeMute::_Disabled).method("_Click", &volumeMute::_Click);
}

}  // namespace game
