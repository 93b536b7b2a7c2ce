#pragma once
// The audio server: clips, sources and one listener, played through
// SDL2_mixer. The server keeps its own clock, advanced by update() once per
// frame, and that clock decides when a sound has ended, so a headless run
// with a fixed frame time hears (and records) the same thing every time.
// With SDL_AUDIODRIVER=dummy the device opens and mixes into nothing; when no
// device opens at all the null backend takes over and behaves the same,
// minus the sound. Every play is recorded (clip, start, how it finished) for
// tests and state dumps.
//
// Spatial sources fade with distance from the listener between a minimum and
// a maximum distance and pan by their side of the listener (its right is +X
// turned by its orientation). The listener's volume (0..1) and enabled switch
// scale everything; a disabled listener hears nothing while sounds play on.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine::audio {

/// A loaded clip. None when invalid.
struct ClipId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ClipId&) const = default;
};

/// A sound source. Calls with a destroyed or invalid id do nothing.
struct SourceId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const SourceId&) const = default;
};

/// How a spatial source fades between its minimum and maximum distance.
enum class Rolloff {
  Logarithmic,  ///< minDistance / distance, held at its value from maxDistance on
  Linear,       ///< straight down to silence at maxDistance
};

struct SourceParams {
  ClipId clip;
  float volume = 1;           ///< 0..1
  float pitch = 1;            ///< playback speed, clamped to 0.1..4; read when a play starts
  bool loop = false;          ///< read when a play starts
  bool playOnCreate = false;  ///< createSource starts it at once
  bool spatial = false;       ///< off: heard as is, wherever it is
  Vec3 position{0, 0, 0};     ///< world position, metres
  float minDistance = 1;      ///< full volume up to here, metres
  float maxDistance = 500;    ///< see Rolloff, metres
  Rolloff rolloff = Rolloff::Logarithmic;
};

struct Listener {
  Vec3 position{0, 0, 0};
  Quat orientation{1, 0, 0, 0};
  bool enabled = true;
  float volume = 1;  ///< global volume, 0..1 (values outside are clamped)
};

enum class PlayState { Playing, Stopped, Ended };

/// One play of a clip by a source.
struct PlayRecord {
  std::string clip;     ///< the clip's name
  SourceId source;
  double start = 0;     ///< server clock, seconds
  double end = -1;      ///< when it stopped or ended; -1 while playing
  PlayState state = PlayState::Playing;
  bool loop = false;
};

/// What the listener hears of a source right now.
struct SourceMix {
  float gain = 0;   ///< volume × distance fade × listener volume (0 when disabled)
  float pan = 0;    ///< -1 left .. 1 right
  float left = 1;   ///< per-ear share, 0..1 (1 and 1 in the centre)
  float right = 1;
};

struct OutputLevels {
  float left = 0, right = 0;  ///< peak sample, 0..1
};

class AudioServer {
 public:
  enum class Backend {
    Auto,    ///< the device if it opens, else null
    Device,  ///< the same, but a failure to open is a warning
    Null,    ///< never touch a device
  };
  struct Options {
    Backend backend = Backend::Auto;
    int frequency = 48000;           ///< device rate, Hz
    int channels = 32;               ///< mixer channels at start (more are added when all are busy)
    std::size_t historyLimit = 4096; ///< oldest records are dropped past this
  };

  AudioServer();
  explicit AudioServer(Options options);
  ~AudioServer();
  AudioServer(const AudioServer&) = delete;
  AudioServer& operator=(const AudioServer&) = delete;

  /// True when a device mixes the sound (the dummy driver counts).
  bool usingDevice() const;
  /// The SDL audio driver in use ("dummy", "pulseaudio", ...) or "null".
  const std::string& backendName() const;

  /// Decodes a WAV or OGG clip from bytes. A name loads once: loading it
  /// again returns the clip already loaded. Bad data logs and gives none.
  ClipId loadClip(std::string_view name, std::span<const std::uint8_t> bytes);
  /// The same from a file the caller names.
  ClipId loadClipFile(std::string_view name, const std::string& path);
  /// Stops every source playing the clip and frees it.
  void unloadClip(ClipId clip);
  ClipId findClip(std::string_view name) const;
  /// Length in seconds at pitch 1.
  std::optional<double> clipDuration(ClipId clip) const;

  [[nodiscard]] SourceId createSource(const SourceParams& params = {});
  /// Stops its sound (recorded as stopped) and forgets it.
  void destroySource(SourceId source);
  bool exists(SourceId source) const;
  std::optional<SourceParams> params(SourceId source) const;
  /// Replaces every field; clip, loop and pitch apply from the next play.
  void configure(SourceId source, const SourceParams& params);
  void setVolume(SourceId source, float volume);
  void setPosition(SourceId source, Vec3 position);

  /// Starts the clip from the beginning (a playing sound restarts).
  void play(SourceId source);
  void stop(SourceId source);
  bool isPlaying(SourceId source) const;
  std::optional<SourceMix> mix(SourceId source) const;

  Listener& listener();
  const Listener& listener() const;

  /// Advances the clock, ends finished sounds and applies volumes and pans.
  /// Call once per frame with the unscaled frame time.
  void update(float deltaSeconds);
  /// Server clock, seconds since it started.
  double time() const;

  /// Plays in start order, oldest first.
  const std::deque<PlayRecord>& history() const;
  void clearHistory();
  /// Loudest output sample per ear since the last call (zero on the null backend).
  OutputLevels takeOutputLevels();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::audio
