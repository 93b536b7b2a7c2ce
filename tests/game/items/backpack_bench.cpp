// Opening the backpack with 64 distinct entries (every item that is kept):
// from the frame in which the I key comes up to the drawn frame that shows
// the list, icons included.
//   OpenBackpack/0   headless (a render system, the null renderer)
//   OpenBackpack/1   with the OpenGL renderer on an off-screen window
//   OpenBackpackFirst/g/f   the first open of a run, f frames after the scene
//                    started with the whole catalogue in the save: at f = 2 the
//                    icons are painted in the open; by f = 120 the HUD button
//                    has painted them ahead, one a frame
// Each iteration closes the window again outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "tests/game/game_state.h"
#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "engine/render/render_scene.h"
#include "engine/systems/systems.h"
#include "game/all/game.h"
#include "game/core/s_player_prefs.h"
#include "game/core/vostrel.h"
#include "game/items/backpack/back_pack.h"
#include "scene_wiring.h"

namespace {

const char* const kItems[] = {
    "glock_17", "deagle", "tmpsmg", "tmpsmgmod", "mp5", "wepsmg", "sawed_gun", "ak47", "famas", "sniper0", "sniper1",
    "sniper2", "ammo_pistols", "ammo_smgs", "ammo_shotguns", "ammo_assaults", "ammo_snipers", "apple", "applecore",
    "banana", "burger01", "food_cookie0", "food_cookie1", "hotdog01", "raspberries01", "sandwich01", "chocolateBar01",
    "cupCola01", "drinkSmall", "energy_drink0", "energy_drink1", "energy_drink2", "energy_drink0plus",
    "energy_drink1plus", "energy_drink2plus", "first_aid_box", "axe", "machete", "hammer", "binokol", "key_black",
    "key_blue", "key_green", "key_orange", "key_yellow", "key_car0", "card_red", "card_yellow", "fuelCanister", "wheel",
    "conductive_wire", "electrical_tape", "bookred", "bread", "briefcase", "football", "lampRoundTable", "mushroom",
    "oldphone", "pan", "radio", "toaster", "tv", "cash_doll"};
static_assert(std::size(kItems) == 64);

// A playable sandbox with the whole catalogue in the backpack.
struct Game {
  std::optional<test::FreshGame> fresh;  // goes last: the store closes after the world
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::render::Renderer> renderer;
  engine::render::RenderWorld renderWorld;
  engine::World world;
  engine::InputState input;
  engine::RenderSystem* render = nullptr;

  explicit Game(bool gl, int startFrames = 90) {
    engine::log::setThreshold(engine::log::Level::Error);
    test::registerTypes();
    fresh.emplace("items-bench");
    if (gl) {
      engine::WindowConfig config;
      config.hidden = true;
      config.vsync = false;
      window = engine::Window::create(config);
      if (window) renderer = engine::render::makeGlRenderer();
    }
    if (!renderer) renderer = engine::render::makeNullRenderer();
    world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{HL_SOURCE_DIR "/assets"}));
    world.setService(&input);
    render = engine::addWorldSystems(world, {.renderWorld = &renderWorld, .renderer = renderer.get()}).render;
    // The catalogue comes from the save, as it would after a long game.
    std::string saved;
    for (const char* name : kItems) saved += std::string(name) + ":3;";
    game::SPlayerPrefs::SetString("_BackPack", saved);
    world.loadSceneNow("Sandbox");
    for (int i = 0; i < startFrames; ++i) frame();
  }
  ~Game() { world.clear(); }
  bool drawing() const { return renderer->drawsPixels(); }
  void frame() {
    world.step(1 / 60.f);
    if (drawing()) {
      render->drawFrame();
      renderer->finish();
    }
    input.endFrame();
  }
  // Seconds from the I key's release to the drawn frame with the list.
  double open() {
    input.setKey("I", true);
    frame();
    input.setKey("I", false);
    const auto t0 = std::chrono::steady_clock::now();
    int frames = 0;
    do {
      frame();
    } while (++frames < 10 && !(game::BackPack::instance && game::BackPack::instance->_Content->transform().childCount() > 0));
    frame();  // the cells are laid out and drawn with their icons
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  void close() {
    if (game::BackPack::instance) game::BackPack::instance->_Close();
    frame();
  }
};

void report(benchmark::State& state, const Game& g) {
  state.SetLabel(g.drawing() ? g.renderer->describe() : "headless");
  if (game::BackPack::instance) state.counters["cells"] = game::BackPack::instance->_Content->transform().childCount();
}

void BM_OpenBackpack(benchmark::State& state) {
  Game g(state.range(0) == 1);
  if (state.range(0) == 1 && !g.drawing()) state.SkipWithError("no OpenGL context");
  g.open();  // the first open, off the clock
  g.close();
  for (auto _ : state) {
    state.SetIterationTime(g.open());
    report(state, g);
    g.close();
  }
}
BENCHMARK(BM_OpenBackpack)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The same frames with nothing opened: what the scene itself costs to step and draw.
void BM_FramesWithoutOpening(benchmark::State& state) {
  Game g(state.range(0) == 1);
  if (state.range(0) == 1 && !g.drawing()) state.SkipWithError("no OpenGL context");
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) g.frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  report(state, g);
}
BENCHMARK(BM_FramesWithoutOpening)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_OpenBackpackFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Game>(state.range(0) == 1, int(state.range(1)));
    state.ResumeTiming();
    state.SetIterationTime(g->open());
    report(state, *g);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenBackpackFirst)
    ->Args({0, 2})
    ->Args({0, 120})
    ->Args({1, 2})
    ->Args({1, 120})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
