#pragma once
// The level benchmarks' scene load: from an empty scene to the first
// playable frame of a location (the scene, its level template, the
// navigation bake the level asks for at the start of the next frame, the
// first frames).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "tests/game/app_world.h"

namespace test {

/// Loads `scene` once per iteration; `cold` gives every load a fresh resource
/// cache. `afterLoad` (outside the timing) may read the loaded world.
inline void timeSceneLoads(benchmark::State& state, AppWorld& g, const std::string& scene, bool cold,
                           const std::function<void(engine::World&)>& afterLoad = {}) {
  engine::World& world = g.world;
  world.loadSceneNow("Empty");
  for (auto _ : state) {
    state.PauseTiming();
    world.loadSceneNow("Empty");
    if (cold) world.setResources(AppWorld::resources());
    state.ResumeTiming();
    if (!world.loadSceneNow(scene)) {
      state.SkipWithError("the scene did not load");
      break;
    }
    for (int i = 0; i < 3; ++i) world.step(1 / 60.f);
    if (afterLoad) {
      state.PauseTiming();
      afterLoad(world);
      state.ResumeTiming();
    }
  }
}

}  // namespace test
