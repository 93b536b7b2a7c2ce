/*
 * Connects scene components to the AudioServer it owns. Play requests collect in pending_ and
 * become server plays in endFrame, where clips are loaded and server sources created on first
 * need. Every render copies the listener's and the sources' current state to the server, which
 * keeps no link to the components. The global volume is held outside any system and is copied into
 * the server's listener whenever that is placed.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The player's volume belongs to the process, not to one scene or world.
float gGlobalVolume = 1.0f;

template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(audio::AudioServer::Options{}) {}

AudioSystem::AudioSystem(audio::AudioServer::Options options) : server_(options) {
  server_.listener().volume = gGlobalVolume;
}

// The world destroys its objects before its systems, so every source and
// listener has already left these lists.
AudioSystem::~AudioSystem() = default;

AudioListener* AudioSystem::activeListener() const {
  for (AudioListener* l : listeners_)
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

// Clips are looked up by resource path, so sources sharing a sound share one clip. Paths that
// failed are remembered, which avoids decoding and logging them again at each play.
audio::ClipId AudioSystem::clipFor(const SoundClip& sound) {
  if (audio::ClipId known = server_.findClip(sound.path)) return known;
  if (badClips_.count(sound.path)) return {};
  const audio::ClipId clip = server_.loadClip(sound.path, sound.bytes);  // logs why it failed
  if (!clip) badClips_.insert(sound.path);
  return clip;
}

void AudioSystem::releaseSource(AudioSource* s) {
  cancelPlay(s);
  server_.destroySource(s->id_);
  s->id_ = {};
}

// pending_ on the source mirrors its place in the list, so two requests in one frame give one
// play. A request by code is not downgraded: play() followed by an awake request still counts as
// asked by code.
void AudioSystem::requestPlay(AudioSource* s, bool byCode) {
  if (!s->pending_) pending_.push_back(s);
  s->askedByCode_ = byCode || (s->pending_ && s->askedByCode_);
  s->pending_ = true;
}

void AudioSystem::cancelPlay(AudioSource* s) {
  if (!s->pending_) return;
  s->pending_ = false;
  eraseValue(pending_, s);
}

void AudioSystem::placeListener() {
  audio::Listener& ears = server_.listener();
  ears.volume = gGlobalVolume;
  if (AudioListener* l = activeListener()) {
    ears.enabled = true;
    ears.position = l->transform().position();
    ears.orientation = l->transform().rotation();
  } else {
    ears.enabled = listeners_.empty();
    ears.position = Vec3(0);
    ears.orientation = Quat(1, 0, 0, 0);
  }
}

// configure() replaces every parameter and params() leaves the clip out, so the clip of the last
// play is put back here.
void AudioSystem::placeSource(AudioSource& s) {
  audio::SourceParams p = s.params();
  p.clip = s.clipId_;
  server_.configure(s.id_, p);
}

void AudioSystem::startPending() {
  std::vector<AudioSource*> batch;
  // Working on a swapped-out batch leaves pending_ free to take new requests, which then wait for
  // the next endFrame.
  batch.swap(pending_);
  for (AudioSource* s : batch) {
    s->pending_ = false;
    auto sound = s->clip.get();  // a missing file is logged once by the resource layer
    if (!sound) {
      // A source waiting for code to give it a clip is no fault; a play asked
      // for without one is.
      if (s->clip.path.empty() && s->askedByCode_ && !s->reportedNoClip_) {
        log::warn(s->gameObject().path(), "AudioSource has no clip to play");
        s->reportedNoClip_ = true;
      }
      continue;
    }
    s->clipId_ = clipFor(*sound);
    if (!s->clipId_) continue;
    if (!s->id_) s->id_ = server_.createSource();
    // The parameters must reach the server before play(), which reads clip, pitch and loop from
    // them.
    placeSource(*s);
    server_.play(s->id_);
  }
}

void AudioSystem::beginFrame(World& world) { server_.update(world.time().unscaledDelta); }

void AudioSystem::render(World&) {
  placeListener();
  for (AudioSource* s : sources_)
    if (s->id_) placeSource(*s);
}

void AudioSystem::endFrame(World&) {
  if (pending_.empty()) return;
  // Deferred destroys may have removed the listener since render, and new sounds take their first
  // volume and pan from it.
  placeListener();
  startPending();
}

namespace audio {

void setGlobalVolume(float volume) {
  if (!std::isfinite(volume)) {
    log::warn("audio", "global volume is not a number; it stays " + std::to_string(gGlobalVolume));
    return;
  }
  gGlobalVolume = std::clamp(volume, 0.0f, 1.0f);
  if (World* world = World::current())
    if (AudioSystem* system = world->subsystem<AudioSystem>()) system->server().listener().volume = gGlobalVolume;
}

float globalVolume() { return gGlobalVolume; }

nlohmann::json dumpSection(World& world) {
  nlohmann::json d = nlohmann::json::object();
  d["volume"] = gGlobalVolume;
  AudioSystem* system = world.subsystem<AudioSystem>();
  d["backend"] = system ? system->server().backendName() : std::string("none");
  nlohmann::json playing = nlohmann::json::array(), played = nlohmann::json::array();
  if (system) {
    const Listener& ears = system->server().listener();
    d["listener"] = {{"enabled", ears.enabled}, {"position", {ears.position.x, ears.position.y, ears.position.z}}};
    std::set<std::string, std::less<>> seen;
    // The playing list has one entry per play, the played list one per clip. With history a, b, a
    // and only the last still running, playing is [a] and played is [a, b].
    for (const PlayRecord& r : system->history()) {
      if (r.state == PlayState::Playing) playing.push_back(r.clip);
      if (seen.insert(r.clip).second) played.push_back(r.clip);
    }
  }
  d["playing"] = std::move(playing);
  d["played"] = std::move(played);
  return d;
}

}  // namespace audio
}  // namespace engine
