#include "game/all/game.h"

#include "engine/scene/scene.h"

namespace game {

void registerAll() { engine::registerSceneTypes(); }

void applyOptions(const BootOptions&) {}

const char* firstScene() { return "Policy"; }

}  // namespace game
