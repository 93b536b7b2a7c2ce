#pragma once
// The world's audio: owns the AudioServer, keeps the sources and listeners
// of the scene and moves them with their objects. The application adds it
// (World::addSubsystem) before the first scene loads; a headless run gives
// it the Null backend, which records every play as a device would play it.
//
// In the frame: beginFrame advances the server clock by the real frame time
// (ending finished sounds); render places the listener and every live
// source; endFrame, after the deferred destroys, starts the plays that were
// asked for during the frame.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/scene/scene.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public Subsystem {
 public:
  AudioSystem();
  explicit AudioSystem(audio::AudioServer::Options options);
  ~AudioSystem() override;

  audio::AudioServer& server() { return server_; }
  const audio::AudioServer& server() const { return server_; }
  /// What played, oldest first (clip name = resource path, start, end, how it finished).
  const std::deque<audio::PlayRecord>& history() const { return server_.history(); }
  /// The listener that hears now; none when no listener component is live.
  AudioListener* activeListener() const;
  /// The server's clip for a sound resource, loaded on first use. A clip that
  /// does not decode is reported once and gives none from then on.
  audio::ClipId clipFor(const SoundClip& sound);

  void beginFrame(World& world) override;
  void render(World& world) override;
  void endFrame(World& world) override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  /// A source that left the live list: its pending play and server voice go.
  void releaseSource(AudioSource* s);
  void requestPlay(AudioSource* s, bool byCode);
  void cancelPlay(AudioSource* s);
  void startPending();
  void placeListener();
  void placeSource(AudioSource& s);

  audio::AudioServer server_;
  std::vector<AudioSource*> sources_;    // live sources, in the order they went live
  std::vector<AudioSource*> pending_;    // plays to start at the end of the frame
  std::vector<AudioListener*> listeners_;  // created and not destroyed
  std::set<std::string, std::less<>> badClips_;
};

namespace audio {

/// The global volume, 0..1 (values outside are clamped; a non-number is
/// refused with a log line). It lasts for the process and applies to the
/// current world's listener at once.
void setGlobalVolume(float volume);
float globalVolume();

/// The "audio" section of the state dump: backend, volume, listener, the
/// clips playing now and the clips played (distinct names, first play first).
nlohmann::json dumpSection(World& world);

}  // namespace audio
}  // namespace engine
