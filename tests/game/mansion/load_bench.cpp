// The mansion's scene load to its first playable frame: the scene, the level
// template as the loader instantiates it, the navigation bake the level asks
// for and the first frames (nothing drawn; the models are built as meshes).
//   LobbyLoad/cold  with a fresh resource cache: every file read and built
//   LobbyLoad/warm  with the files already cached (a second visit)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"
#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/language.h"
#include "game/core/s_player_prefs.h"
#include "game/core/vostrel.h"
#include "../player/scene_wiring.h"

namespace {

std::shared_ptr<engine::Resources> resources() {
  return std::make_shared<engine::Resources>(
      std::vector<std::string>{HL_SOURCE_DIR "/tests/e2e/assets", HL_SOURCE_DIR "/assets"});
}

/// A game world as the application makes it (nothing drawn), its store in a folder of its own.
struct Game {
  Game() {
    engine::log::setThreshold(engine::log::Level::Error);
    test::registerTypes();
    game::resetAll();
    game::SPlayerPrefs::configure(saveDir, "bench password");
    game::setDeviceLanguage("English");
    game::Vostrel::_Device = "desktop";
    world.setResources(resources());
    world.setService(&input);
    test::addSceneSystems(world, &renderWorld);
  }
  ~Game() {
    world.clear();
    game::SPlayerPrefs::configure({});
    std::filesystem::remove_all(saveDir);
  }
  const std::filesystem::path saveDir =
      std::filesystem::temp_directory_path() / ("hl-mansion-bench-" + std::to_string(getpid()));
  engine::render::RenderWorld renderWorld;  // outlives the world, whose render system draws into it
  engine::World world;
  engine::InputState input;
};

void BM_LobbyLoad(benchmark::State& state) {
  const bool cold = state.range(0) == 0;
  const std::string scene = state.range(1) == 0 ? "LobbyAchiv0" : "LobbyAchiv2";
  Game g;
  engine::World& world = g.world;
  world.loadSceneNow("Empty");
  int polygons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.loadSceneNow("Empty");
    if (cold) world.setResources(resources());
    state.ResumeTiming();
    if (!world.loadSceneNow(scene)) {
      state.SkipWithError("the scene did not load");
      break;
    }
    // the level's NavRebake bakes at the start of the next frame
    for (int i = 0; i < 3; ++i) world.step(1 / 60.f);
    state.PauseTiming();
    if (auto* nav = engine::navigationOf(world)) polygons = nav->server().polygonCount();
    state.ResumeTiming();
  }
  state.counters["nav_polygons"] = polygons;
}
BENCHMARK(BM_LobbyLoad)
    ->ArgNames({"warm", "set"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// One navigation bake of the whole estate (the share of the load above).
void BM_LobbyBake(benchmark::State& state) {
  Game g;
  engine::World& world = g.world;
  world.loadSceneNow("LobbyAchiv0");
  for (int i = 0; i < 3; ++i) world.step(1 / 60.f);
  engine::NavigationSystem* nav = engine::navigationOf(world);
  for (auto _ : state) nav->bakeNow(world);
  state.counters["nav_polygons"] = nav->server().polygonCount();
}
BENCHMARK(BM_LobbyBake)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
BENCHMARK_MAIN();
