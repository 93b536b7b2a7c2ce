#include "game/bots/bot_voice.h"

#include "engine/audio/audio_scene.h"
#include "game/core/prefab_s.h"

namespace game {

void BotVoice::registerType(engine::ClassBuilder<BotVoice>& c) {
  c.field("_Steps", &BotVoice::_Steps)
      .field("_StepVolume", &BotVoice::_StepVolume)
      .field("_Swing", &BotVoice::_Swing)
      .method("_Step", &BotVoice::_Step)
      .method("_Swing", &BotVoice::_SwingSound);
}

void BotVoice::_Step() {
  if (_Steps.empty()) return;
  play(_Steps + std::to_string(world().random().range(0, 4)), _StepVolume);
}

void BotVoice::_SwingSound() {
  if (!_Swing.empty()) play(_Swing);
}

void BotVoice::play(const std::string& path, float volume) {
  PrefabS* cache = PrefabS::instance.get();
  auto t = cache ? cache->_Load(path) : nullptr;
  if (!t) return;
  engine::GameObject* s = world().instantiate(*t, transform().position(), engine::Quat(1, 0, 0, 0));
  if (!s || volume == 1.f) return;
  if (auto* source = s->getComponent<engine::AudioSource>()) source->volume *= volume;
}

}  // namespace game
