#include "game/all/game.h"

#include "engine/anim/anim.h"
#include "engine/audio/audio_scene.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/core/register.h"
#include "game/player/register.h"

namespace game {

void registerAll() {
  engine::registerSceneTypes();
  engine::registerPhysicsTypes();
  engine::registerNavTypes();
  engine::registerRenderTypes();
  engine::ui::registerUiTypes();
  engine::registerAnimTypes();
  engine::registerAudioTypes();
  game::core::registerTypes();
  game::player::registerTypes();
}

void applyOptions(const BootOptions& o) { game::core::applyBootOptions(o.saveDir, o.language, o.device); }

const char* firstScene() { return "Policy"; }

}  // namespace game
