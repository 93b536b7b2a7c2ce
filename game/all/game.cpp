#include "game/all/game.h"

#include "engine/audio/audio_scene.h"
#include "engine/scene/scene.h"
#include "game/core/register.h"

namespace game {

void registerAll() {
  engine::registerSceneTypes();
  engine::registerAudioTypes();
  game::core::registerTypes();
}

void applyOptions(const BootOptions& o) { game::core::applyBootOptions(o.saveDir, o.language, o.device); }

const char* firstScene() { return "Policy"; }

}  // namespace game
