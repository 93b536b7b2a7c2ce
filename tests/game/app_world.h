#pragma once
// A game world as the application makes it, for benchmarks of whole levels:
// every game class, the engine systems of a scene with a render world to
// keep cameras, meshes and lights in (nothing is drawn), the end-to-end
// fixture scenes before the game's assets, scripted input, and a fresh
// process state with the store in a folder of its own. Quiet below errors.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render.h"
#include "tests/game/game_state.h"
#include "tests/game/player/scene_wiring.h"

namespace test {

struct AppWorld {
  explicit AppWorld(const std::string& tag) {
    engine::log::setThreshold(engine::log::Level::Error);
    registerTypes();
    fresh.emplace(tag);
    world.setResources(resources());
    world.setService(&input);
    addSceneSystems(world, &renderWorld);
  }
  ~AppWorld() { world.clear(); }
  AppWorld(const AppWorld&) = delete;
  AppWorld& operator=(const AppWorld&) = delete;

  static std::shared_ptr<engine::Resources> resources() {
    return std::make_shared<engine::Resources>(
        std::vector<std::string>{HL_SOURCE_DIR "/tests/e2e/assets", HL_SOURCE_DIR "/assets"});
  }
  void step(int n) { stepFrames(world, input, n, 1 / 60.f); }

  std::optional<FreshGame> fresh;  // goes last: the store closes after the world
  engine::render::RenderWorld renderWorld;  // outlives the world, whose render system draws into it
  engine::World world;
  engine::InputState input;
};

}  // namespace test
