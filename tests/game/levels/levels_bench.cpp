// Liam's mansion at its busiest: three Freddys and Jason hunting the player,
// who runs and swings about the forecourt. One iteration is one headless
// frame (behaviours, routines, physics, navigation, animation; nothing
// drawn); the median over the frames is the figure to hold against the
// budget of 0.25 ms of game logic. hunters:0 is the same frame with the
// player alone, to read the hunters' share from.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "tests/game/game_state.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/bots/sn_maniac.h"
#include "game/core/language.h"
#include "game/core/s_player_prefs.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "../player/scene_wiring.h"

namespace {

void BM_Achiv2Busiest(benchmark::State& state) {
  const bool withHunters = state.range(0) != 0;
  engine::log::setThreshold(engine::log::Level::Error);
  test::registerTypes();
  const test::FreshGame fresh("levels-bench");

  engine::World world;
  engine::InputState input;
  world.setResources(std::make_shared<engine::Resources>(
      std::vector<std::string>{HL_SOURCE_DIR "/tests/e2e/assets", HL_SOURCE_DIR "/assets"}));
  world.setService(&input);
  test::addSceneSystems(world);
  if (!world.loadSceneNow("LobbyAchiv2")) {
    state.SkipWithError("no scene LobbyAchiv2");
    return;
  }
  const float dt = 1 / 60.f;
  auto step = [&] {
    world.step(dt);
    input.endFrame();
  };
  for (int i = 0; i < 60; ++i) step();
  // The four hunters, placed around the forecourt so that all of them are on
  // the player within a few seconds.
  const std::pair<const char*, engine::Vec3> hunters[] = {
      {"_HollowLanterns/Bots/Maniac0", {-8, 0, -26}}, {"_HollowLanterns/Bots/Maniac0", {8, 0, -26}},
      {"_HollowLanterns/Bots/Maniac0", {0, 0, -18}}, {"_HollowLanterns/Bots/Maniac1", {0, 0, -40}}};
  for (const auto& [path, at] : hunters)
    if (withHunters)
      if (auto t = world.resources().load<engine::Template>(path)) world.instantiate(*t, at, engine::Quat(1, 0, 0, 0));
  game::FPSController* player = game::Vostrel::_FPSController.get();
  if (!player) {
    state.SkipWithError("no player");
    return;
  }
  player->_SetPosition({0, 0, -28});
  for (int i = 0; i < 120; ++i) step();

  std::vector<double> ms;
  long frame = 0;
  for (auto _ : state) {
    // Keep the player alive and fighting: health topped up, turning, running
    // in circles and swinging.
    game::Vostrel::_LifesFull = 100;
    game::Vostrel::_StatePlayer = "normal";
    if (frame % 30 == 0) input.setKey("W", true);
    input.addMouseMotion({6, 0});
    if (frame % 20 == 0) input.setMouseButton(engine::MouseButton::Left, true);
    if (frame % 20 == 5) input.setMouseButton(engine::MouseButton::Left, false);
    const auto t0 = std::chrono::steady_clock::now();
    world.step(dt);
    const auto t1 = std::chrono::steady_clock::now();
    input.endFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    ++frame;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
  int chasing = 0;
  for (auto* m : world.findObjectsOfType<game::ManiacHunter>()) chasing += m->_State == 2 || m->_State == 3;
  state.counters["hunters_on_player"] = chasing;
  world.clear();
}
BENCHMARK(BM_Achiv2Busiest)->ArgName("hunters")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
BENCHMARK_MAIN();
