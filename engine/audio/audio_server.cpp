/*
 * Plays clips through SDL_mixer when a device opens, and otherwise keeps the same books with no
 * output. Clips and sources live in maps keyed by id. A play freezes its start, length and loop
 * flag, adds a PlayRecord and, on a device, claims a mixer channel that finish() gives back. The
 * clock advanced by update() decides when a sound has ended, not the mixer, so both backends end
 * sounds at the same moment. Calls with an id that is not in the maps do nothing or return an
 * empty result.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/internal/clip_decode.h"
#include "engine/audio/internal/spatial.h"
#include "engine/core/log.h"

namespace engine::audio {
namespace {

constexpr int kMaxChannels = 256;
constexpr float kMinPitch = 0.1f, kMaxPitch = 4.0f;

// SDL_mixer is one device per process; a second server runs on the null backend.
bool gDeviceTaken = false;

// Mix_QuickLoad_RAW makes a chunk that points into data without owning it, so data must stay
// unchanged for as long as the chunk lives. Moving the struct is fine, since a moved vector keeps
// its buffer.
struct PitchedChunk {
  std::vector<std::uint8_t> data;
  Mix_Chunk* chunk = nullptr;
};

struct Clip {
  std::string name;
  Mix_Chunk* chunk = nullptr;  // device backend only
  double duration = 0;
  std::map<int, PitchedChunk> pitched;  // by pitch in hundredths
};

// params can change at any time, while the fields from start to record describe the latest play
// and are set by play(). The applied values are what the channel was last told; -1 means nothing
// yet.
struct Source {
  SourceParams params;
  bool playing = false;
  double start = 0;
  double length = 0;    // this play's length at its pitch
  bool looping = false; // this play's loop flag (a later change waits for the next play)
  int channel = -1;     // device channel while this source owns it
  std::uint64_t record = 0;
  int appliedVolume = -1, appliedLeft = -1, appliedRight = -1;
};

// NaN and infinity become 1, and 0 or a negative pitch becomes 0.1, so play() can divide a
// duration by the result.
float clampPitch(float pitch) { return std::clamp(std::isfinite(pitch) ? pitch : 1.0f, kMinPitch, kMaxPitch); }

}  // namespace

struct AudioServer::Impl {
  Options options;
  bool device = false;
  std::string backend = "null";
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  std::vector<std::uint32_t> channelOwner;  // source id per mixer channel, 0 = free

  std::unordered_map<std::uint32_t, Clip> clips;
  std::unordered_map<std::uint32_t, Source> sources;
  std::uint32_t nextClip = 1, nextSource = 1;
  Listener listener;
  double clock = 0;
  std::deque<PlayRecord> history;
  std::uint64_t firstRecord = 1;  // sequence number of history.front()
  std::atomic<int> peakLeft{0}, peakRight{0};
  bool warnedPitch = false;

  // Finds a record by sequence number, or null once it was trimmed or cleared. With firstRecord 4
  // and three records held, 4 to 6 are found and 3 is not. The first test also keeps the unsigned
  // subtraction from wrapping.
  PlayRecord* record(std::uint64_t seq) {
    if (seq < firstRecord || seq - firstRecord >= history.size()) return nullptr;
    return &history[static_cast<std::size_t>(seq - firstRecord)];
  }

  // The one way out of the playing state: closes the play's record and frees its channel. A second
  // call changes nothing, so callers need not check first. The owner test keeps a source from
  // releasing a channel that now belongs to another.
  void finish(std::uint32_t id, Source& s, PlayState state, double at, bool halt) {
    if (!s.playing) return;
    s.playing = false;
    if (PlayRecord* r = record(s.record)) {
      r->state = state;
      r->end = at;
    }
    if (s.channel >= 0 && channelOwner[static_cast<std::size_t>(s.channel)] == id) {
      // An ended sound may still have a few milliseconds queued; let it run
      // out unless it was stopped.
      if (halt) Mix_HaltChannel(s.channel);
      channelOwner[static_cast<std::size_t>(s.channel)] = 0;
    }
    s.channel = -1;
  }

  // Sends the current mix to the source's channel, skipping values that have not changed since the
  // last call. A gain of 0.5 gives volume 64 of 128. Without a channel there is nothing to send.
  void apply(Source& s) {
    if (s.channel < 0) return;
    const SourceMix m = internal::computeMix(s.params, listener);
    const int volume = static_cast<int>(std::lround(m.gain * MIX_MAX_VOLUME));
    const int left = static_cast<int>(std::lround(m.left * 255));
    const int right = static_cast<int>(std::lround(m.right * 255));
    if (volume != s.appliedVolume) Mix_Volume(s.channel, volume);
    if (left != s.appliedLeft || right != s.appliedRight)
      Mix_SetPanning(s.channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
    s.appliedVolume = volume;
    s.appliedLeft = left;
    s.appliedRight = right;
  }

  // Picks a channel in order of harm done: a silent unowned one, then an unowned one whose tail is
  // cut, then a newly added one. Channels owned by a source are not taken, so the result is -1
  // once all 256 are owned.
  int freeChannel() {
    const int count = static_cast<int>(channelOwner.size());
    for (int c = 0; c < count; ++c)
      if (channelOwner[static_cast<std::size_t>(c)] == 0 && !Mix_Playing(c)) return c;
    // Tails of ended sounds are the first to go.
    for (int c = 0; c < count; ++c) {
      if (channelOwner[static_cast<std::size_t>(c)] == 0) {
        Mix_HaltChannel(c);
        return c;
      }
    }
    if (count >= kMaxChannels) return -1;
    // Doubling from 16 gives 32, and the first new channel is 16, the old count. channelOwner must
    // grow along with the mixer, as it is indexed by channel.
    const int grown = std::min(count * 2, kMaxChannels);
    Mix_AllocateChannels(grown);
    channelOwner.resize(static_cast<std::size_t>(grown), 0);
    return count;
  }

  // Returns the clip's samples at a pitch, resampled on first use and then kept until the clip is
  // freed. The key is in hundredths, so 1.004 rounds to 100 and plays the original chunk, while
  // 1.5 is stored under 150.
  Mix_Chunk* chunkFor(Clip& clip, float pitch) {
    const int key = static_cast<int>(std::lround(pitch * 100));
    if (key == 100) return clip.chunk;
    if (format != AUDIO_S16SYS) {
      if (!warnedPitch) log::warn("audio", "the device's sample format does not allow pitch; playing at pitch 1");
      warnedPitch = true;
      return clip.chunk;
    }
    auto it = clip.pitched.find(key);
    if (it == clip.pitched.end()) {
      PitchedChunk p;
      p.data = internal::resampleS16(clip.chunk->abuf, clip.chunk->alen, channels, static_cast<float>(key) / 100);
      p.chunk = Mix_QuickLoad_RAW(p.data.data(), static_cast<Uint32>(p.data.size()));
      it = clip.pitched.emplace(key, std::move(p)).first;
    }
    return it->second.chunk ? it->second.chunk : clip.chunk;
  }

  void freeClip(Clip& clip) {
    for (auto& [key, p] : clip.pitched)
      if (p.chunk) Mix_FreeChunk(p.chunk);  // halts channels that still play it
    clip.pitched.clear();
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
  }

  // SDL runs this on its audio thread with the final mix, so it touches only the atomic peaks plus
  // format and channels, which are set before it is installed. Samples are interleaved: in stereo,
  // even indices are left and odd ones right.
  static void postMix(void* self, Uint8* stream, int length) {
    auto* impl = static_cast<Impl*>(self);
    if (impl->format != AUDIO_S16SYS || impl->channels < 1) return;
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int count = length / 2;
    int left = 0, right = 0;
    for (int i = 0; i < count; ++i) {
      const int v = std::abs(static_cast<int>(samples[i]));
      if (impl->channels == 1 || i % impl->channels == 0) left = std::max(left, v);
      if (impl->channels == 1 || i % impl->channels == 1) right = std::max(right, v);
    }
    for (auto [peak, value] : {std::pair{&impl->peakLeft, left}, std::pair{&impl->peakRight, right}}) {
      int seen = peak->load();
      // Raises the peak without losing a reset made meanwhile by takeOutputLevels(): a failed
      // exchange reloads seen, and the comparison is made again.
      while (value > seen && !peak->compare_exchange_weak(seen, value)) {
      }
    }
  }

  // Each failure undoes what was started before it and leaves device false, which the other
  // methods take as the null backend. Only an explicit request for the device makes a failure a
  // warning.
  void openDevice() {
    if (options.backend == Backend::Null) return;
    const bool loud = options.backend == Backend::Device;
    auto refuse = [&](const std::string& why) {
      const std::string message = why + "; sounds are recorded but not heard";
      if (loud) log::warn("audio", message);
      else log::info("audio", message);
    };
    if (gDeviceTaken) {
      refuse("another audio server holds the device");
      return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      refuse(std::string("SDL audio did not start (") + SDL_GetError() + ")");
      return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, 1024) != 0) {
      refuse(std::string("no audio device (") + Mix_GetError() + ")");
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    int freq = 0, chans = 0;
    // The device may have settled on other values than those asked for; durations, resampling and
    // metering depend on the real ones.
    Mix_QuerySpec(&freq, &format, &chans);
    frequency = freq;
    channels = chans;
    const int count = std::clamp(options.channels, 1, kMaxChannels);
    Mix_AllocateChannels(count);
    channelOwner.assign(static_cast<std::size_t>(count), 0);
    Mix_SetPostMix(&Impl::postMix, this);
    const char* driver = SDL_GetCurrentAudioDriver();
    backend = driver ? driver : "unknown";
    device = true;
    gDeviceTaken = true;
  }

  // The callback goes first because it holds a pointer to this Impl, and the chunks are freed
  // while the mixer is still open. gDeviceTaken is cleared last, so another server can then open
  // the device.
  void closeDevice() {
    if (!device) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, clip] : clips) freeClip(clip);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = false;
    gDeviceTaken = false;
  }
};

AudioServer::AudioServer() : AudioServer(Options{}) {}

AudioServer::AudioServer(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  impl_->openDevice();
}

AudioServer::~AudioServer() { impl_->closeDevice(); }

bool AudioServer::usingDevice() const { return impl_->device; }
const std::string& AudioServer::backendName() const { return impl_->backend; }

// A name already loaded returns its existing clip and the new bytes are ignored. A failure leaves
// no entry behind. The bytes are needed only during the call, since the decoded samples are held
// separately.
ClipId AudioServer::loadClip(std::string_view name, std::span<const std::uint8_t> bytes) {
  Impl& m = *impl_;
  if (ClipId known = findClip(name)) return known;
  const std::string where(name);
  const internal::ClipFormat format = internal::sniffFormat(bytes);
  if (format == internal::ClipFormat::Unknown) {
    log::warn(where, "sound is not a WAV or OGG file");
    return ClipId{};
  }
  Clip clip;
  clip.name = where;
  if (m.device) {
    // We close the stream ourselves: the mixer leaks it on some failures.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    clip.chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!clip.chunk) {
      log::warn(where, std::string("sound does not decode: ") + Mix_GetError());
      return ClipId{};
    }
    // The chunk is already in the device's format, so its length is measured with the device's
    // figures. For 16-bit stereo at 44100 Hz a frame is 4 bytes, and 176400 bytes last 1 second.
    const double frameBytes = 2.0 * m.channels * (SDL_AUDIO_BITSIZE(m.format) / 16.0);
    clip.duration = double(clip.chunk->alen) / frameBytes / m.frequency;
  } else {
    std::string error;
    const std::optional<double> seconds = internal::decodeDuration(bytes, format, error);
    if (!seconds) {
      log::warn(where, "sound does not decode: " + error);
      return ClipId{};
    }
    clip.duration = *seconds;
  }
  const std::uint32_t id = m.nextClip++;
  m.clips.emplace(id, std::move(clip));
  return ClipId{id};
}

ClipId AudioServer::loadClipFile(std::string_view name, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::warn(path, "cannot open sound file");
    return ClipId{};
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return loadClip(name, bytes);
}

void AudioServer::unloadClip(ClipId clip) {
  Impl& m = *impl_;
  auto it = m.clips.find(clip.value);
  if (it == m.clips.end()) return;
  // Sources using the clip are stopped before its samples are freed. They stay in the map, and
  // playing them again only logs a warning.
  for (auto& [id, s] : m.sources)
    if (s.params.clip == clip) m.finish(id, s, PlayState::Stopped, m.clock, true);
  m.freeClip(it->second);
  m.clips.erase(it);
}

ClipId AudioServer::findClip(std::string_view name) const {
  for (const auto& [id, clip] : impl_->clips)
    if (clip.name == name) return ClipId{id};
  return ClipId{};
}

std::optional<double> AudioServer::clipDuration(ClipId clip) const {
  auto it = impl_->clips.find(clip.value);
  if (it == impl_->clips.end()) return std::nullopt;
  return it->second.duration;
}

// Ids start at 1, which leaves 0 to mean none. With playOnCreate the clip must be loaded already,
// or the source is created silent.
SourceId AudioServer::createSource(const SourceParams& params) {
  Impl& m = *impl_;
  const SourceId id{m.nextSource++};
  m.sources[id.value].params = params;
  if (params.playOnCreate) play(id);
  return id;
}

void AudioServer::destroySource(SourceId source) {
  Impl& m = *impl_;
  auto it = m.sources.find(source.value);
  if (it == m.sources.end()) return;
  m.finish(source.value, it->second, PlayState::Stopped, m.clock, true);
  m.sources.erase(it);
}

bool AudioServer::exists(SourceId source) const { return impl_->sources.count(source.value) != 0; }

std::optional<SourceParams> AudioServer::params(SourceId source) const {
  auto it = impl_->sources.find(source.value);
  if (it == impl_->sources.end()) return std::nullopt;
  return it->second.params;
}

// Replaces all parameters, the clip included. Volume, position and distances act on a sound in
// progress; clip, pitch and loop wait for the next play.
void AudioServer::configure(SourceId source, const SourceParams& params) {
  auto it = impl_->sources.find(source.value);
  if (it == impl_->sources.end()) return;
  it->second.params = params;
  impl_->apply(it->second);
}

void AudioServer::setVolume(SourceId source, float volume) {
  auto it = impl_->sources.find(source.value);
  if (it == impl_->sources.end()) return;
  it->second.params.volume = volume;
  impl_->apply(it->second);
}

void AudioServer::setPosition(SourceId source, Vec3 position) {
  auto it = impl_->sources.find(source.value);
  if (it == impl_->sources.end()) return;
  it->second.params.position = position;
  impl_->apply(it->second);
}

void AudioServer::play(SourceId source) {
  Impl& m = *impl_;
  auto it = m.sources.find(source.value);
  if (it == m.sources.end()) return;
  Source& s = it->second;
  auto clipIt = m.clips.find(s.params.clip.value);
  if (clipIt == m.clips.end()) {
    log::warn("audio", "source " + std::to_string(source.value) + " has no loaded clip to play");
    return;
  }
  // A restart closes the old play as stopped, so each play keeps a record of its own.
  m.finish(source.value, s, PlayState::Stopped, m.clock, true);
  Clip& clip = clipIt->second;
  const float pitch = clampPitch(s.params.pitch);
  s.playing = true;
  s.looping = s.params.loop;
  s.start = m.clock;
  // A 2 second clip lasts 1 second at pitch 2 and 4 seconds at pitch 0.5.
  s.length = clip.duration / pitch;
  m.history.push_back(PlayRecord{clip.name, source, m.clock, -1, PlayState::Playing, s.params.loop});
  s.record = m.firstRecord + m.history.size() - 1;
  // At least one record is kept even with a limit of 0, so the play just added is still there for
  // finish() to close.
  while (m.history.size() > std::max<std::size_t>(m.options.historyLimit, 1)) {
    m.history.pop_front();
    ++m.firstRecord;
  }
  // From here on a failure only costs the sound its channel. The source still counts as playing
  // and ends by the clock.
  if (!m.device) return;
  const int channel = m.freeChannel();
  if (channel < 0) {
    log::warn(clip.name, "every mixer channel is busy; the sound is not heard");
    return;
  }
  // Volume and pan go on the channel before it starts, so the first
  // milliseconds are not heard at full volume.
  s.channel = channel;
  // The channel may still carry the settings of its previous owner, so the cached values are
  // dropped to make apply() send everything.
  s.appliedVolume = s.appliedLeft = s.appliedRight = -1;
  m.channelOwner[static_cast<std::size_t>(channel)] = source.value;
  m.apply(s);
  if (Mix_PlayChannel(channel, m.chunkFor(clip, pitch), s.looping ? -1 : 0) < 0) {
    log::warn(clip.name, std::string("mixer refused to play: ") + Mix_GetError());
    m.channelOwner[static_cast<std::size_t>(channel)] = 0;
    s.channel = -1;
  }
}

void AudioServer::stop(SourceId source) {
  auto it = impl_->sources.find(source.value);
  if (it == impl_->sources.end()) return;
  impl_->finish(source.value, it->second, PlayState::Stopped, impl_->clock, true);
}

bool AudioServer::isPlaying(SourceId source) const {
  auto it = impl_->sources.find(source.value);
  return it != impl_->sources.end() && it->second.playing;
}

std::optional<SourceMix> AudioServer::mix(SourceId source) const {
  auto it = impl_->sources.find(source.value);
  if (it == impl_->sources.end()) return std::nullopt;
  return internal::computeMix(it->second.params, impl_->listener);
}

Listener& AudioServer::listener() { return impl_->listener; }
const Listener& AudioServer::listener() const { return impl_->listener; }

void AudioServer::update(float deltaSeconds) {
  Impl& m = *impl_;
  // A negative, NaN or infinite step is ignored, so the clock never runs backwards, but the
  // sources are still gone through below.
  if (deltaSeconds > 0 && std::isfinite(deltaSeconds)) m.clock += deltaSeconds;
  for (auto& [id, s] : m.sources) {
    if (!s.playing) continue;
    // The small tolerance absorbs rounding from many added frame steps, which could otherwise
    // delay an ending by a frame. Looping sources run until stopped.
    if (!s.looping && m.clock >= s.start + s.length - 1e-9) {
      // The record gets the exact end, not the frame that noticed it: a 1 second sound started at
      // 2.0 ends at 3.0 even if the clock reads 3.01.
      m.finish(id, s, PlayState::Ended, s.start + s.length, false);
      continue;
    }
    m.apply(s);
  }
}

double AudioServer::time() const { return impl_->clock; }

const std::deque<PlayRecord>& AudioServer::history() const { return impl_->history; }

void AudioServer::clearHistory() {
  // Moving firstRecord past the dropped records keeps old sequence numbers from matching new ones.
  // After clearing records 1 to 3 the next play is 4, and a source still playing record 2 finds
  // none to update.
  impl_->firstRecord += impl_->history.size();
  impl_->history.clear();
}

// Reading resets the peaks, so each call reports the loudest sample since the call before. Full
// scale is about 1.
OutputLevels AudioServer::takeOutputLevels() {
  return OutputLevels{static_cast<float>(impl_->peakLeft.exchange(0)) / 32767.0f,
                      static_cast<float>(impl_->peakRight.exchange(0)) / 32767.0f};
}

}  // namespace engine::audio
