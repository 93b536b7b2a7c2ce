// A frame of the range in which 30 shots are fired: 30 rays, 30 hits with
// their damage numbers, sparks and sounds. The target is 1 ms of game logic.
#include <benchmark/benchmark.h>

#include "game/combat/canvas_shoot.h"
#include "game/combat/damage_number.h"
#include "game/core/vostrel.h"
#include "combat_fixture.h"

namespace {

struct RangeFixture : test::Combat {
  void TestBody() override {}
};

void BM_ThirtyShotsInOneFrame(benchmark::State& state) {
  RangeFixture f;
  f.SetUp();
  f.carry({{"ammo_pistols", 1 << 30}});
  f.take("glock_17");
  f.target();
  f.seconds(0.5f);
  game::valueWeapon& w = f.weapon();
  w._speedShoot = 0;
  w._magazinCount = 1 << 30;
  for (auto _ : state) {
    w._magazinCountCurrent = 1 << 30;
    for (int i = 0; i < 30; ++i) {
      f.panel()->_shootCoolDown = -1000;
      f.panel()->_Shoot();
    }
    f.frames(1);
    state.PauseTiming();
    // Numbers and sparks of earlier rounds go, so each round starts alike.
    for (auto* n : f.world.findObjectsOfType<game::text3Ddamage>()) n->gameObject().destroy();
    f.frames(1);
    state.ResumeTiming();
  }
  f.TearDown();
}
BENCHMARK(BM_ThirtyShotsInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
