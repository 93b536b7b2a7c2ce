/*
 * Reads and writes the volume on the current world's audio server, falling back on a copy held
 * here.
 */
#include "game/core/audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/scene/world.h"

namespace game {
namespace {

float heldVolume = 1.0f;

engine::audio::AudioServer* server() {
  engine::World* world = engine::World::current();
  return world ? world->service<engine::audio::AudioServer>() : nullptr;
}

}  // namespace

float listenerVolume() {
  if (engine::audio::AudioServer* audio = server()) return audio->listener().volume;
  return heldVolume;
}

void setListenerVolume(float volume) {
  // Stored even when a server exists, so a later read without one returns the last volume set.
  heldVolume = volume;
  if (engine::audio::AudioServer* audio = server()) audio->listener().volume = volume;
}

}  // namespace game
