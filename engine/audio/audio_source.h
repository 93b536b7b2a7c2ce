#pragma once
// A sound source on a scene object. It plays its clip through the world's
// AudioSystem and, when spatial, is heard from its object's position (read
// every frame, so it follows the object).
//
// A play asked for during a frame starts at the end of that frame, after the
// deferred destroys: an object destroyed in the frame it was made is never
// heard. isPlaying() is true from the request on. Deactivating the object or
// disabling the source stops it; with playOnAwake it plays again each time it
// goes live, which is how looping sounds are switched by activation.
// Without an AudioSystem in the world a source does nothing.
#include <optional>

#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/scene/scene.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  HL_COMPONENT(AudioSource, Component)
 public:
  AudioSource();
  Asset<SoundClip> clip;     ///< the "sound" resource played
  float volume = 1;          ///< 0..1; read every frame (fades work while playing)
  float pitch = 1;           ///< playback speed, 0.1..4; read when a play starts
  bool loop = false;         ///< read when a play starts
  bool playOnAwake = true;   ///< plays each time the source goes live
  bool spatial = false;      ///< off: heard as is, wherever the object is
  float minDistance = 1;     ///< full volume up to here, metres
  float maxDistance = 500;   ///< the fade holds its value from here on, metres

  /// Starts the clip from the beginning at the end of this frame (a playing
  /// sound restarts then). Does nothing while the source is not live.
  void play();
  /// Stops at once (and cancels a play not yet started).
  void stop();
  bool isPlaying() const;
  /// Length of the clip at pitch 1 in seconds; none when it is missing or bad.
  std::optional<double> clipLength() const;
  /// The server's source (none until the first play, and again once not live).
  audio::SourceId sourceId() const { return id_; }

  static void registerType(ClassBuilder<AudioSource>& c);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  audio::SourceParams params() const;

  SystemLink<AudioSystem, AudioSource> system_;  // joined while live
  audio::SourceId id_;
  audio::ClipId clipId_;     // the clip of the last play
  bool pending_ = false;      // a play waits for the end of the frame
  bool askedByCode_ = false;  // that play was asked for, not the awake default
  bool reportedNoClip_ = false;
};

}  // namespace engine
