// One headless frame of the sandbox with the player walking and turning
// (physics, widgets and animation included; nothing drawn).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "tests/game/game_state.h"
#include "engine/platform/input.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/language.h"
#include "game/core/s_player_prefs.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "scene_wiring.h"

namespace {

void BM_SandboxFrame(benchmark::State& state) {
  engine::log::setThreshold(engine::log::Level::Error);
  test::registerTypes();
  const test::FreshGame fresh("player-bench");

  engine::render::RenderWorld renderWorld;
  engine::World world;
  engine::InputState input;
  world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{HL_SOURCE_DIR "/assets"}));
  world.setService(&input);
  test::addSceneSystems(world, &renderWorld);
  world.loadSceneNow("Sandbox");
  for (int i = 0; i < 120; ++i) {
    world.step(1 / 60.f);
    input.endFrame();
  }
  // Walk in circles on the open floor: forward held, the mouse turning.
  input.setKey("W", true);
  long frame = 0;
  for (auto _ : state) {
    input.addMouseMotion({4, 0});
    if (++frame % 240 == 0) game::Vostrel::_FPSController->_SetPosition({0, 0, 2});
    world.step(1 / 60.f);
    input.endFrame();
  }
  benchmark::DoNotOptimize(game::Vostrel::_FPSController->transform().position());
  world.clear();
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
