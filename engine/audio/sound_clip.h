#pragma once
// The "sound" resource kind: a ".wav" or ".ogg" file of the resource store,
// addressed by its path without extension ("Sounds/Standart/click"). The
// bytes stay as loaded; the audio system hands them to its server the first
// time a source plays them, under the resource path as the clip's name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/resources.h"

namespace engine {

struct SoundClip {
  static constexpr const char* kResourceKind = "sound";
  std::string path;                 ///< resource path, also the server's clip name
  std::vector<std::uint8_t> bytes;  ///< the whole file
};

/// Registers the "sound" kind with the resource layer (called by registerAudioTypes).
void registerSoundKind();

}  // namespace engine
