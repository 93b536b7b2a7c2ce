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

// The generic Asset codec of the resource layer builds an Asset from its
// path with brace initialisation, which its private cache members forbid;
// this one sets the path instead, and sits beside the type so that every use
// of the field sees it. Drop it once the generic codec does the same.
template <>
struct FieldCodec<Asset<SoundClip>> {
  static const char* kind() { return "resource"; }
  static bool read(const Json& j, Asset<SoundClip>& v, RefContext&) {
    if (!j.is_null() && !j.is_string()) return false;
    v = Asset<SoundClip>{};
    if (j.is_string()) v.path = j.get<std::string>();
    return true;
  }
  static Json write(const Asset<SoundClip>& v) { return v.path; }
  static void copy(const Asset<SoundClip>& a, Asset<SoundClip>& b, RefContext&) { b = a; }
};

/// Registers the "sound" kind with the resource layer (called by registerAudioTypes).
void registerSoundKind();

}  // namespace engine
