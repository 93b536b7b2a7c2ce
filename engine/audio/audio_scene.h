#pragma once
// Audio on scene objects: sources, the listener, one-shot sounds and the
// system that ties them to the audio server. Game code includes this header.
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/play_and_destroy.h"
#include "engine/audio/sound_clip.h"

namespace engine {

/// Registers AudioSource, AudioListener, PlayAndDestroy, the "sound" resource
/// kind and the "audio" dump section (idempotent).
void registerAudioTypes();

}  // namespace engine
