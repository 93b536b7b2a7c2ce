// One headless frame of a mansion-sized estate (120 x 140 m, two dozen
// buildings) with the player, two hunters and N people who flee from them:
// sight rays, paths, the crowd, animation and everything else a frame does
// (nothing drawn). N = 0 gives the frame without the bots, to read their
// share from.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "tests/game/game_state.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/event_manager.h"
#include "game/core/language.h"
#include "game/core/s_player_prefs.h"
#include "game/core/vostrel.h"
#include "game/bots/peace_bots.h"
#include "../player/scene_wiring.h"

namespace {

void BM_HuntersAndPeopleFrame(benchmark::State& state) {
  const int people = int(state.range(0));
  engine::log::setThreshold(engine::log::Level::Error);
  test::registerTypes();
  const test::FreshGame fresh("bots-bench");

  engine::World world;
  engine::InputState input;
  world.setResources(std::make_shared<engine::Resources>(
      std::vector<std::string>{HL_SOURCE_DIR "/tests/game/bots/data", HL_SOURCE_DIR "/assets"}));
  world.setService(&input);
  test::addSceneSystems(world);
  world.loadSceneNow("BotBench");
  for (int i = 0; i < 30; ++i) world.step(1 / 60.f);
  auto& res = world.resources();
  if (people > 0) {
    auto freddy = res.load<engine::Template>("_HollowLanterns/Bots/Maniac0");
    auto jason = res.load<engine::Template>("_HollowLanterns/Bots/Maniac1");
    world.instantiate(*freddy, {-30, 0, 40}, engine::Quat(1, 0, 0, 0));
    world.instantiate(*jason, {30, 0, -20}, engine::Quat(1, 0, 0, 0));
    const char* looks[] = {"Noah", "Oliver", "Emma", "Ava", "Lucas", "Mia"};
    for (int i = 0; i < people; ++i) {
      auto t = res.load<engine::Template>(std::string("Bots/People/") + looks[i % 6]);
      const float x = -50.f + float((i * 37) % 100), z = -55.f + float((i * 53) % 110);
      engine::GameObject* p = world.instantiate(*t, {x, 0, z}, engine::Quat(1, 0, 0, 0));
      auto* walker = p->addComponent<game::PeaceBot1>();
      walker->_valueLifes = 100000;  // nobody dies during the measurement
      walker->_ValueSpeed = 2.5f;
    }
  }
  // The hunters start their rounds at 5 s; the people turn to flight.
  for (int i = 0; i < 60 * 6; ++i) world.step(1 / 60.f);
  game::EventManager::TriggerEvent("StartEnemyGame");
  for (int i = 0; i < 60 * 4; ++i) world.step(1 / 60.f);
  for (auto _ : state) world.step(1 / 60.f);
  state.counters["bots"] = double(game::Vostrel::_BotsOnScene.size());
  world.clear();
}
BENCHMARK(BM_HuntersAndPeopleFrame)
    ->Arg(0)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
