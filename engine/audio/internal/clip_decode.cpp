/*
 * Recognises sound files by their first bytes, measures how long they last without an audio
 * device, and resamples 16-bit audio to change its pitch. The functions share no state, and the
 * byte spans and buffers passed in are only read.
 */
#include "engine/audio/internal/clip_decode.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio::internal {

ClipFormat sniffFormat(std::span<const std::uint8_t> bytes) {
  // A WAV file has RIFF at byte 0, a 4 byte size, then WAVE at byte 8. The length is tested first
  // so that a short file is not read past its end.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return ClipFormat::Wav;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ClipFormat::Ogg;
  return ClipFormat::Unknown;
}

std::optional<double> decodeDuration(std::span<const std::uint8_t> bytes, ClipFormat format, std::string& error) {
  if (format == ClipFormat::Wav) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool loaded = SDL_LoadWAV_RW(rw, 0, &spec, &buffer, &length) != nullptr;
    SDL_RWclose(rw);
    if (!loaded) {
      error = SDL_GetError();
      return std::nullopt;
    }
    SDL_FreeWAV(buffer);
    // Bytes per frame: 8-bit mono has 1, so 22050 bytes at 22050 Hz last 1 second. The check below
    // guards the division.
    const double frameBytes = double(SDL_AUDIO_BITSIZE(spec.format)) / 8.0 * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) {
      error = "no sample rate";
      return std::nullopt;
    }
    return double(length) / frameBytes / spec.freq;
  }
  if (format == ClipFormat::Ogg) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (!v) {
      error = "not a Vorbis stream (code " + std::to_string(code) + ")";
      return std::nullopt;
    }
    const double seconds = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return seconds;
  }
  error = "not a WAV or OGG file";
  return std::nullopt;
}

// Steps through the input by pitch and blends the two nearest frames. At pitch 2, 100 frames
// become 50 and output frame 10 reads input 20. At pitch 0.5 there are 200, and frame 3 reads 1.5,
// halfway between inputs 1 and 2. Pitch must be above 0 and channels at least 1.
std::vector<std::uint8_t> resampleS16(const std::uint8_t* data, std::size_t bytes, int channels, float pitch) {
  const std::size_t frames = bytes / (2 * static_cast<std::size_t>(channels));
  const auto outFrames = static_cast<std::size_t>(std::floor(double(frames) / pitch));
  std::vector<std::uint8_t> out(outFrames * 2 * static_cast<std::size_t>(channels));
  if (frames == 0) return out;
  std::vector<std::int16_t> in(frames * static_cast<std::size_t>(channels));
  std::memcpy(in.data(), data, in.size() * 2);
  std::vector<std::int16_t> result(outFrames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double at = double(f) * pitch;
    const auto i0 = static_cast<std::size_t>(at);
    // The last input frame has no successor and is blended with itself.
    const std::size_t i1 = i0 + 1 < frames ? i0 + 1 : i0;
    const double t = at - double(i0);
    for (int c = 0; c < channels; ++c) {
      const double a = in[i0 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      const double b = in[i1 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      result[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(std::lround(a + (b - a) * t));
    }
  }
  std::memcpy(out.data(), result.data(), out.size());
  return out;
}

}  // namespace engine::audio::internal
