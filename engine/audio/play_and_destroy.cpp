/*
 * onStart looks up the AudioSource once and starts it; each later update polls it and destroys the
 * object when it is missing or no longer playing.
 */
#include "engine/audio/play_and_destroy.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {

void PlayAndDestroy::registerType(ClassBuilder<PlayAndDestroy>&) {}

void PlayAndDestroy::onStart() {
  source_ = getComponent<AudioSource>();
  if (!source_) {
    log::warn(gameObject().path(), "PlayAndDestroy needs an AudioSource on its object");
    gameObject().destroy();
    return;
  }
  if (source_->clip.path.empty()) {
    log::warn(gameObject().path(), "one-shot sound has no clip");
    gameObject().destroy();
    return;
  }
  // A play() that fails to start needs no handling here: the next update sees a silent source.
  if (!source_->isPlaying()) source_->play();
}

void PlayAndDestroy::onUpdate() {
  if (!source_ || !source_->isPlaying()) gameObject().destroy();
}

}  // namespace engine
