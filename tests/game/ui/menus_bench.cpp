// What a player waits for on the way into the game, besides the designed
// waits: the cold start of the game to its first drawn frame of the privacy
// notice (drawn offscreen, as the window would), and each change of scene
// of the menu chain (the load and the new scene's first frame, drawn into
// the render world without a GPU).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "engine/systems/systems.h"
#include "engine/ui/ui.h"
#include "game/all/game.h"
#include "game/core/s_player_prefs.h"

extern char** environ;

namespace {

// `hollow --headless --render --frames 1`: the process, the GL context, the
// first scene ("Policy") and its first frame drawn.
void BM_ColdStartToFirstPolicyFrame(benchmark::State& state) {
  const std::string exe = HL_RUNS_HOLLOW;
  const std::string saves = (std::filesystem::temp_directory_path() / "hl-menus-bench-saves").string();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    const char* argv[] = {exe.c_str(), "--headless", "--render", "--frames", "1", "--save-dir", saves.c_str(), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      state.SkipWithError(("cannot start " + exe).c_str());
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("hollow failed");
      return;
    }
  }
}
BENCHMARK(BM_ColdStartToFirstPolicyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// One scene change of the menu chain: the load and every frame until the new
// screen shows its texts (its boot wait is stepped through: 0.6 s on a later
// visit of the main menu, 2 s before the end screens; frames cost little).
void BM_MenuSceneChange(benchmark::State& state) {
  static const char* kScenes[] = {"Policy", "Main", "GameMode", "SelectCharacter", "Promo", "SelectMap", "GameOver",
                                  "Win"};
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  game::registerAll();
  game::resetAll();
  game::SPlayerPrefs::configure(std::filesystem::temp_directory_path() / "hl-menus-bench-store", "bench");
  engine::render::RenderWorld renderWorld;
  engine::World world;
  engine::InputState input;
  world.setService(&input);
  world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{HL_SOURCE_DIR "/assets"}));
  engine::addWorldSystems(world, {.renderWorld = &renderWorld});
  // Warm: the process has booted, the store is read, the templates are cached.
  world.loadSceneNow("Main");
  world.step(1 / 60.f);
  world.loadSceneNow(scene);
  world.step(1 / 60.f);
  for (auto _ : state) {
    world.loadSceneNow(scene);
    for (int frame = 0; frame < 200; ++frame) {
      world.step(1 / 60.f);
      if (!engine::ui::visibleTexts(world).empty()) break;
    }
  }
  world.clear();
}
BENCHMARK(BM_MenuSceneChange)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
