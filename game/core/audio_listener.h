#pragma once
// The global listener volume (0..1): the save loader applies
// Vostrel::_Volume, the mute button toggles it. It is the listener of the
// audio server that the application gives the world as a service; without
// one (tests, a silent run) the value is kept here all the same.
namespace game {

float listenerVolume();
void setListenerVolume(float volume);

}  // namespace game
