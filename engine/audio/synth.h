#pragma once
// A small synthesiser so the game can author its own sounds as data: a sound
// is a list of voices (a wave or noise with a pitch slide, an ADSR envelope
// and an optional low-pass), mixed into mono samples and written as 16-bit
// PCM WAV bytes that the audio server (or any player) loads. Rendering is
// deterministic: the same description gives the same bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level 0..1. When the
/// three times add up past the voice's duration they shrink in proportion.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.05f;
};

struct Voice {
  Wave wave = Wave::Sine;
  float start = 0;           ///< seconds from the start of the sound
  float duration = 0.2f;     ///< seconds, release included
  float frequency = 440;     ///< Hz at the start (noise: ignored)
  float frequencyEnd = 0;    ///< Hz at the end, sliding exponentially; 0 = no slide
  float volume = 0.8f;       ///< peak amplitude 0..1
  Envelope envelope;
  float lowpass = 0;         ///< one-pole low-pass cutoff, Hz; 0 = none
  std::uint32_t seed = 1;    ///< noise sequence
};

struct Sound {
  int sampleRate = 44100;
  float gain = 1;            ///< applied to the mix, which is then clipped to -1..1
  std::vector<Voice> voices;
};

/// Mono samples in -1..1, as long as the last voice reaches.
std::vector<float> render(const Sound& sound);
/// 16-bit PCM mono WAV file bytes.
std::vector<std::uint8_t> encodeWav(std::span<const float> samples, int sampleRate);
std::vector<std::uint8_t> renderWav(const Sound& sound);

/// Reads a sound description:
///   {"sampleRate": 44100, "gain": 1, "voices": [{"wave": "noise", "start": 0,
///    "duration": 0.3, "frequency": 220, "frequencyEnd": 110, "volume": 0.8,
///    "attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1,
///    "lowpass": 900, "seed": 7}]}
/// Missing fields keep their defaults. Bad data logs under `where` and gives none.
std::optional<Sound> soundFromJson(const nlohmann::json& json, std::string_view where);

}  // namespace engine::synth
