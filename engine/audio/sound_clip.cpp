/*
 * Registers a loader that wraps the bytes of a .wav or .ogg file in a SoundClip. The content
 * decides, not the extension, so a mislabelled file is logged and gives null.
 */
#include "engine/audio/sound_clip.h"

#include <memory>

#include "engine/audio/internal/clip_decode.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"

namespace engine {

void registerSoundKind() {
  Resources::registerKind(
      {SoundClip::kResourceKind, {".wav", ".ogg"},
       [](const std::string& bytes, const std::string& path, Resources&) -> std::shared_ptr<void> {
         auto sound = std::make_shared<SoundClip>();
         sound->path = path;
         // Copied into unsigned bytes, the form sniffFormat takes.
         sound->bytes.assign(bytes.begin(), bytes.end());
         // Only the format is checked here; the server decodes on first play.
         if (audio::internal::sniffFormat(sound->bytes) == audio::internal::ClipFormat::Unknown) {
           log::warn(path, "sound is not a WAV or OGG file");
           return nullptr;
         }
         return sound;
       }});
}

}  // namespace engine
