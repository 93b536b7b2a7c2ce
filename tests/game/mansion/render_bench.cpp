// A drawn frame of the mansion at 1280 x 720 as the game draws it, the level
// in as the loader puts it, from four places: the hall at the foot of the
// grand stair, the gallery, the cellar and the forecourt. The counters give
// the draw calls of the colour and shadow passes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "engine/systems/systems.h"
#include "game/all/game.h"
#include "game/core/language.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "../player/scene_wiring.h"

namespace {

// A camera place for one run. `at` is the point on the floor where the player is put, and `yaw`
// and `pitch` go straight into the player's own look fields, so the view is the one a player would
// have there.
struct View {
  const char* name;
  engine::Vec3 at;
  float yaw, pitch;
};
// The benchmark argument is an index into this array. A fifth view is drawn only once the range 0
// to 3 at the registration is widened with it, and a removed one must shrink that range.
const View kViews[] = {{"hall", {0.5f, 0, -8.5f}, 10, 0},
                       {"gallery", {-2, 3.2f, 3}, 200, 5},
                       {"cellar", {-3.5f, -3.2f, 1}, 285, 0},
                       {"forecourt", {3, 0, -36}, 0, 0}};

// Each call builds the window, renderer and level afresh, and none of that is timed: only the loop
// over `state` is measured.
void BM_MansionFrame(benchmark::State& state) {
  const View& view = kViews[state.range(0)];
  engine::log::setThreshold(engine::log::Level::Error);
  engine::WindowConfig config;
  config.width = 1280;
  config.height = 720;
  config.hidden = true;
  config.vsync = false;
  auto window = engine::Window::create(config);
  auto renderer = window ? engine::render::makeGlRenderer() : nullptr;
  if (!renderer) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  test::registerTypes();
  game::resetAll();
  game::setDeviceLanguage("English");
  game::Vostrel::_Device = "desktop";
  // Declared outside the inner block so that it outlives the world, whose systems hold a pointer
  // to it. The early returns unwind in the same order, world first and window last.
  engine::render::RenderWorld renderWorld;
  {
    engine::World world;
    engine::InputState input;
    world.setResources(std::make_shared<engine::Resources>(
        std::vector<std::string>{HL_SOURCE_DIR "/tests/e2e/assets", HL_SOURCE_DIR "/assets"}));
    world.setService(&input);
    const engine::WorldSystems systems =
        engine::addWorldSystems(world, {.renderWorld = &renderWorld, .renderer = renderer.get()});
    systems.render->setScreenSize(window->drawableSize());
    if (!world.loadSceneNow("LobbyAchiv0")) {
      state.SkipWithError("the mansion did not load");
      return;
    }
    for (int i = 0; i < 10; ++i) world.step(1 / 60.f);
    auto* player = world.findObjectOfType<game::FPSController>();
    if (!player) {
      state.SkipWithError("no player");
      return;
    }
    player->_SetPosition(view.at + engine::Vec3(0, 0.1f, 0));
    player->bodyRotationX = view.yaw;
    player->camRotationY = view.pitch;
    // Half a second of game time is drawn at the new place first, so what the first frames there
    // cost stays out of the measurement.
    for (int i = 0; i < 30; ++i) {
      world.step(1 / 60.f);
      systems.render->drawFrame();
    }
    renderer->finish();
    // The time covers one step of the game as well as the drawing. Game time moves by 1/60 s a
    // pass however long the pass really took, so a slow machine runs the same steps.
    for (auto _ : state) {
      world.step(1 / 60.f);
      systems.render->drawFrame();
      renderer->finish();
    }
    // The counters describe the last frame drawn, not an average over the run.
    const engine::render::FrameStats s = renderer->lastFrame();
    state.counters["draws"] = s.drawCalls;
    state.counters["shadow_draws"] = s.shadowDraws;
    state.SetLabel(view.name);
  }
}
// Wall clock time is used because time spent waiting for the graphics card would not show in this
// thread's CPU time.
BENCHMARK(BM_MansionFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

}  // namespace
BENCHMARK_MAIN();
