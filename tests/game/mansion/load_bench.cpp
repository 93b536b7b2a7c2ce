// The mansion's scene load to its first playable frame: the scene, the level
// template as the loader instantiates it, the navigation bake the level asks
// for and the first frames (nothing drawn; the models are built as meshes).
//   LobbyLoad/cold  with a fresh resource cache: every file read and built
//   LobbyLoad/warm  with the files already cached (a second visit)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"
#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/vostrel.h"
#include "tests/game/scene_load_bench.h"

namespace {

void BM_LobbyLoad(benchmark::State& state) {
  const bool cold = state.range(0) == 0;
  const std::string scene = state.range(1) == 0 ? "LobbyAchiv0" : "LobbyAchiv2";
  test::AppWorld g("mansion-bench");
  int polygons = 0;
  test::timeSceneLoads(state, g, scene, cold, [&](engine::World& world) {
    if (auto* nav = engine::navigationOf(world)) polygons = nav->server().polygonCount();
  });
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
  test::AppWorld g("mansion-bench");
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
