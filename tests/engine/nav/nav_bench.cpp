// Navigation on the peer's benchmark level: bake, 30 path queries, 30 agents.
// Run: build/bench/hl_nav_bench (medians over repetitions are reported).
#include <benchmark/benchmark.h>

#include "engine/nav/nav.h"
#include "tests/engine/physics/peer_level.h"

namespace engine::nav {
namespace {

// Built on the first call and shared, so the benchmarks all work on the same level.
const bench::PeerLevel& level() {
  static const bench::PeerLevel lv = bench::makePeerLevel();
  return lv;
}

const Geometry& geometry() {
  static const Geometry g = [] {
    Geometry out;
    // addBox takes a centre and a full size: a 1 m thick floor centred at -0.5 has its top at y =
    // 0. The level stores half extents, hence the doubling below.
    out.addBox({0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f});
    for (const auto& b : level().boxes) out.addBox(b.centre, b.half * 2.f);
    return out;
  }();
  return g;
}

/// The peer's offline bake used 0.3 m cells, 0.2 m layers and a 0.3 m climb.
BakeSettings peerSettings() {
  // Settings not named here keep their defaults.
  BakeSettings s;
  s.cellSize = 0.3f;
  s.cellHeight = 0.2f;
  s.agentClimb = 0.3f;
  s.tileSize = 32;
  return s;
}

void BM_Bake(benchmark::State& state) {
  // The same World is baked again in each iteration, so the timing covers replacing a mesh as well
  // as making one.
  World nav;
  for (auto _ : state) benchmark::DoNotOptimize(nav.bake(geometry()));
  state.counters["polygons"] = nav.polygonCount();
}

void BM_BakePeerSettings(benchmark::State& state) {
  World nav;
  for (auto _ : state) benchmark::DoNotOptimize(nav.bake(geometry(), peerSettings()));
  state.counters["polygons"] = nav.polygonCount();
}

// Bakes once before the timed loop, so only the path queries are measured. One iteration runs the
// level's whole list of queries.
void runPaths(benchmark::State& state, const BakeSettings& settings) {
  World nav;
  nav.bake(geometry(), settings);
  int complete = 0;
  float length = 0.f;
  Path p;
  for (auto _ : state) {
    // Reset in each pass, so the counters describe one run of the list and don't grow with the
    // number of iterations.
    complete = 0;
    length = 0.f;
    for (const auto& q : level().paths) {
      nav.calculatePath(q.from, q.to, p);
      complete += p.status == PathStatus::Complete ? 1 : 0;
      length += p.length();
    }
    benchmark::DoNotOptimize(length);
  }
  state.counters["complete"] = complete;
  // The mean is over all the queries, including those whose path is not complete.
  state.counters["mean_m"] = length / float(level().paths.size());
}

void BM_Path30(benchmark::State& state) { runPaths(state, BakeSettings{}); }
void BM_Path30PeerSettings(benchmark::State& state) { runPaths(state, peerSettings()); }

// One 60 Hz frame of 30 agents walking between the path queries' ends; an
// agent that arrives turns back, so the crowd keeps planning and steering.
void BM_Crowd30(benchmark::State& state) {
  World nav;
  nav.bake(geometry());
  std::vector<AgentId> agents;
  std::vector<bool> outbound;
  // Agent i belongs to query i; the turning back below relies on agents, outbound and paths
  // sharing that index.
  for (const auto& q : level().paths) {
    AgentDesc d;
    d.position = q.from;
    d.radius = 0.4f;
    d.height = 1.8f;
    d.speed = 3.5f;
    agents.push_back(nav.addAgent(d));
    nav.setDestination(agents.back(), q.to);
    outbound.push_back(true);
  }
  // Half a second of simulated time outside the measurement, so the cost of the first planning
  // isn't counted as a normal frame.
  for (int i = 0; i < 30; ++i) nav.update(1.f / 60.f);  // first plans
  int moving = 0;
  for (auto _ : state) {
    nav.update(1.f / 60.f);
    // Counted afresh each frame, so the reported value is that of the last frame.
    moving = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
      if (nav.hasPath(agents[i])) {
        ++moving;
        continue;
      }
      // No path left means the agent has arrived, so it is sent to the other end of its query.
      outbound[i] = !outbound[i];
      const auto& q = level().paths[i];
      nav.setDestination(agents[i], outbound[i] ? q.to : q.from);
    }
  }
  state.counters["moving"] = moving;
}

// Nine repetitions with only the aggregates printed, so one disturbed run hardly moves the median.
BENCHMARK(BM_Bake)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BakePeerSettings)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Path30)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Path30PeerSettings)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Crowd30)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace engine::nav

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
