/*
 * Turns component calls into requests to the AudioSystem. Going live joins the system's source
 * list and may request a play; leaving it drops the request and the server's source. Settings are
 * read through params(), so edits to the fields need no notification.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"

namespace engine {

void AudioSource::registerType(ClassBuilder<AudioSource>& c) {
  c.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatial", &AudioSource::spatial)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop);
}

AudioSource::AudioSource() : system_(&AudioSystem::sources_) {}

void AudioSource::play() {
  if (system_) system_->requestPlay(this, true);
}

void AudioSource::stop() {
  if (!system_) return;
  // Both steps are needed: the request may still be waiting while an earlier play of this source
  // is sounding.
  system_->cancelPlay(this);
  system_->server().stop(id_);
}

bool AudioSource::isPlaying() const { return pending_ || (system_ && system_->server().isPlaying(id_)); }

std::optional<double> AudioSource::clipLength() const {
  // The link holds only while the source is live, so a source that is not live asks the world for
  // the system instead.
  AudioSystem* system = system_ ? system_.get() : world().subsystem<AudioSystem>();
  auto sound = clip.get();
  if (!system || !sound) return std::nullopt;
  return system->server().clipDuration(system->clipFor(*sound));
}

audio::SourceParams AudioSource::params() const {
  audio::SourceParams p;
  p.volume = volume;
  p.pitch = pitch;
  p.loop = loop;
  p.spatial = spatial;
  p.position = transform().position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  return p;
}

void AudioSource::onEnable() {
  if (!system_.join(*this)) return;
  if (playOnAwake) system_->requestPlay(this, false);
}

void AudioSource::onDisable() {
  if (AudioSystem* s = system_.leave(*this)) s->releaseSource(this);
}

}  // namespace engine
