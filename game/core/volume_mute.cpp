#include "game/core/volume_mute.h"

#include "game/core/audio_listener.h"
#include "game/core/vostrel.h"

namespace game {

void volumeMute::_Click() {
  const float volume = listenerVolume() == 0 ? 1.f : 0.f;
  setListenerVolume(volume);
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
