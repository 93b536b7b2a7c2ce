#pragma once
// The sounds a figure makes with its body, called by the events of its
// clips: a footstep at each step of the walk and run, a swoosh at each
// swing of a strike. The sounds are one-shot templates played in 3D where
// the figure stands.
#include <string>

#include "engine/scene/scene.h"

namespace game {

class BotVoice : public engine::Behaviour {
  HL_COMPONENT(BotVoice, engine::Behaviour)
 public:
  std::string _Steps = "Sounds/Standart/Steps/Cement/step";  ///< footstep templates, "<this>0" to "<this>3"
  float _StepVolume = 0.8f;  ///< multiplies the step template's volume
  std::string _Swing;        ///< the swoosh of a strike, "" none

  void _Step();
  void _SwingSound();
  /// Plays the one-shot template at `path` where this figure stands.
  void play(const std::string& path, float volume = 1.f);

  static void registerType(engine::ClassBuilder<BotVoice>& c);
};

}  // namespace game
