/*
 * Registers the audio components, resource kind and dump section with the engine, after the scene
 * types.
 */
#include "engine/audio/audio_scene.h"

namespace engine {

void registerAudioTypes() {
  registerSceneTypes();
  registerClass<AudioSource>();
  registerClass<AudioListener>();
  registerClass<PlayAndDestroy>();
  registerSoundKind();
  addDumpSection("audio", audio::dumpSection);
}

}  // namespace engine
