#pragma once
// One-shot sounds: makes sure the AudioSource of its object plays (on its
// first frame, unless the source already started on creation) and destroys
// the object once the sound has ended. An object whose source cannot play
// (no clip, no audio system) goes at once, so one-shots never pile up.
// A looping source never ends, so its object stays.
#include "engine/scene/scene.h"

namespace engine {

class AudioSource;

class PlayAndDestroy : public Behaviour {
  HL_COMPONENT(PlayAndDestroy, Behaviour)
 public:
  static void registerType(ClassBuilder<PlayAndDestroy>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  Ref<AudioSource> source_;
};

}  // namespace engine
