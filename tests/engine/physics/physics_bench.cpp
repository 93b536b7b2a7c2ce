// Physics on the peer's benchmark level: 1,000 rays and 30 walkers.
// Run: build/bench/hl_physics_bench (medians over repetitions are reported).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "tests/engine/physics/peer_level.h"

namespace engine::physics {
namespace {

const bench::PeerLevel& level() {
  static const bench::PeerLevel lv = bench::makePeerLevel();
  return lv;
}

void buildLevel(World& w) {
  BodyDesc floor;
  floor.name = "floor";
  floor.shape = Shape::box({60.f, 1.f, 60.f});
  floor.position = {0.f, -0.5f, 0.f};
  (void)w.createBody(floor);
  for (const auto& b : level().boxes) {
    BodyDesc d;
    d.shape = Shape::box(b.half * 2.f);
    d.position = b.centre;
    (void)w.createBody(d);
  }
  w.step(1.f / 60.f);
}

void runRays(benchmark::State& state, float lift) {
  World w;
  buildLevel(w);
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const auto& r : level().rays) {
      const Vec3 from = r.from + Vec3(0.f, lift, 0.f);
      const Vec3 d = r.to - r.from;
      const float len = glm::length(d);
      hits += w.rayCast(from, d / len, len).has_value() ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}

// 1,000 30 m rays across the level (the peer hits 745 of them).
void BM_Raycast1000(benchmark::State& state) { runRays(state, 0.f); }
// The same rays 1 km above the level: the cost of the call itself.
void BM_Raycast1000MissFloor(benchmark::State& state) { runRays(state, 1000.f); }

// One frame of 30 upright capsules (radius 0.4, 1.8 m) each moving once at
// 4 m/s plus gravity, 60 frames a second. Every 70 frames they go back to
// their spawn points, as the peer measures its first 70 frames.
void BM_CharacterMove30(benchmark::State& state) {
  World w;
  buildLevel(w);
  std::vector<BodyId> walkers;
  std::vector<Vec3> dirs;
  for (const auto& s : level().walkers) {
    CharacterDesc c;
    c.position = s.position - Vec3(0.f, 0.9f, 0.f);
    c.radius = 0.4f;
    c.height = 1.8f;
    c.center = {0.f, 0.9f, 0.f};
    c.stepOffset = 0.36f;
    walkers.push_back(w.createCharacter(c));
    dirs.push_back(Vec3(std::cos(s.yaw), 0.f, std::sin(s.yaw)) * 4.f);
  }
  std::vector<float> vy(walkers.size(), 0.f);
  const float dt = 1.f / 60.f;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 70 == 0) {
      for (std::size_t i = 0; i < walkers.size(); ++i) {
        w.setTransform(walkers[i], level().walkers[i].position - Vec3(0.f, 0.9f, 0.f), Quat(1.f, 0.f, 0.f, 0.f));
        vy[i] = 0.f;
      }
    }
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      vy[i] = w.grounded(walkers[i]) ? -0.5f : vy[i] - 9.8f * dt;
      w.move(walkers[i], Vec3(dirs[i].x, vy[i], dirs[i].z) * dt);
    }
  }
  int grounded = 0;
  for (BodyId b : walkers) grounded += w.grounded(b) ? 1 : 0;
  state.counters["grounded"] = grounded;
}

BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Raycast1000MissFloor)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CharacterMove30)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace engine::physics

BENCHMARK_MAIN();
