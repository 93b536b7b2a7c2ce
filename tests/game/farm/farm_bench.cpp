// The neighbour's farm, headless (nothing drawn), Olivia's set:
//   FarmLoad/warm:0|1   scene load to the first playable frame: the scene, the level template,
//                       the navigation bake the level asks for, the first frames
//   FarmFrame/busy:0    a frame past the opening, Emma and Ava walking their points, no maniac
//   FarmFrame/busy:1    the busiest frame: Freddy after the player in the yard, both
//                       companions fleeing along the farm's points
// The bots' and scripts' share of a frame is busy:1 minus busy:0.
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/event_manager.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "tests/game/scene_load_bench.h"

namespace {

constexpr const char* kScene = "GameHorror2Achiv1";

void BM_FarmLoad(benchmark::State& state) {
  const bool cold = state.range(0) == 0;
  test::AppWorld g("farm-bench");
  test::timeSceneLoads(state, g, kScene, cold);
}
BENCHMARK(BM_FarmLoad)->ArgNames({"warm"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_FarmFrame(benchmark::State& state) {
  const bool busy = state.range(0) == 1;
  test::AppWorld g("farm-bench");
  engine::World& world = g.world;
  if (!world.loadSceneNow(kScene)) {
    state.SkipWithError("the scene did not load");
    return;
  }
  g.step(10 * 60);  // past the opening
  game::Vostrel::_LifesFull = 100000000;  // nobody dies during the measurement
  if (busy) {
    if (game::FPSController* player = game::Vostrel::_FPSController.get()) player->_SetPosition({0, 0, -12});
    auto maniac = world.resources().load<engine::Template>("_HollowLanterns/Bots/Maniac0");
    if (maniac) world.instantiate(*maniac, {-10, 0, 8}, engine::Quat(1, 0, 0, 0));
    game::EventManager::TriggerEvent("StartEnemyGame");
    g.step(4 * 60);
  }
  for (auto _ : state) g.step(1);
  int fleeing = 0;
  for (const auto& b : game::Vostrel::_BotsOnScene)
    if (b && b->_State != 0) ++fleeing;
  state.counters["bots"] = double(game::Vostrel::_BotsOnScene.size());
  state.counters["bots_busy"] = fleeing;
}
BENCHMARK(BM_FarmFrame)->ArgNames({"busy"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
