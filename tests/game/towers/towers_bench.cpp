// The military towers, headless (nothing drawn):
//   TowersLoad/warm:0|1   scene load to the first playable frame: the scene, the level
//                         template, the navigation bake the level asks for, the first frames
//   TowersFrame/busy:0    a frame of the level past its opening, the two soldiers on
//                         patrol, no wolf: what the level costs by itself
//   TowersFrame/busy:1    the busiest frame: four wolves after the player at the yard's
//                         gate, both soldiers firing at the player, the player firing
//                         (the shots the soldiers hear every frame)
// The bots' and scripts' share of a frame is busy:1 minus busy:0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/event_manager.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "tests/game/scene_load_bench.h"

namespace {

void BM_TowersLoad(benchmark::State& state) {
  const bool cold = state.range(0) == 0;
  test::AppWorld g("towers-bench");
  test::timeSceneLoads(state, g, "GameHorror1Achiv3", cold);
}
BENCHMARK(BM_TowersLoad)->ArgNames({"warm"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TowersFrame(benchmark::State& state) {
  const bool busy = state.range(0) == 1;
  test::AppWorld g("towers-bench");
  engine::World& world = g.world;
  if (!world.loadSceneNow("GameHorror1Achiv3")) {
    state.SkipWithError("the scene did not load");
    return;
  }
  g.step(15 * 60);  // past the opening (the first wolf is due at 25 s)
  game::FPSController* player = game::Vostrel::_FPSController.get();
  game::Vostrel::_LifesFull = 100000000;  // nobody dies during the measurement
  if (busy && player) {
    // Inside the yard's gate: the soldiers come to the shots; the wolves outside see through the wire.
    player->_SetPosition({1, 0, 24});
    auto wolf = world.resources().load<engine::Template>("_HollowLanterns/Bots/Wolf");
    for (int i = 0; i < 4; ++i)
      world.instantiate(*wolf, {-6.f + 4.f * float(i), 0, 12}, engine::Quat(1, 0, 0, 0));
    for (int i = 0; i < 8 * 60; ++i) {
      game::EventManager::TriggerEvent("PlayerShoot");
      g.step(1);
    }
  }
  for (auto _ : state) {
    if (busy) game::EventManager::TriggerEvent("PlayerShoot");
    g.step(1);
  }
  int shooting = 0;
  for (const auto& b : game::Vostrel::_BotsOnScene)
    if (b && b->_State == 5) ++shooting;
  state.counters["bots"] = double(game::Vostrel::_BotsOnScene.size());
  state.counters["soldiers_firing"] = shooting;
}
BENCHMARK(BM_TowersFrame)->ArgNames({"busy"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
