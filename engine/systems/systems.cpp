/*
 * Registers the engine's types and fills a world with its subsystems in a fixed order, handing
 * back pointers to the UI and render systems for the caller to use.
 */
#include "engine/systems/systems.h"

#include <memory>

#include "engine/anim/anim.h"
#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/interaction/world_pointer.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace engine {

void registerEngineTypes() {
  registerSceneTypes();
  registerPhysicsTypes();
  registerNavTypes();
  registerRenderTypes();
  ui::registerUiTypes();
  registerAnimTypes();
  registerAudioTypes();
}

WorldSystems addWorldSystems(World& world, const WorldSystemsOptions& options) {
  // Runs again for each world, so every registration function has to tolerate being repeated.
  registerEngineTypes();
  WorldSystems out;
  world.addSubsystem(std::make_unique<PhysicsSystem>());
  world.addSubsystem(std::make_unique<NavigationSystem>());
  out.ui = world.addSubsystem(std::make_unique<ui::UiSystem>());
  world.addSubsystem(std::make_unique<WorldPointerSystem>());
  world.addSubsystem(std::make_unique<AnimSystem>());
  world.addSubsystem(std::make_unique<AudioSystem>(audio::AudioServer::Options{.backend = options.audio}));
  // Without a RenderWorld no service is set, out.render stays null and options.renderer is
  // ignored.
  if (options.renderWorld) {
    world.setService<render::RenderWorld>(options.renderWorld);
    out.render = world.addSubsystem(std::make_unique<RenderSystem>(*options.renderWorld, options.renderer));
  }
  return out;
}

}  // namespace engine
