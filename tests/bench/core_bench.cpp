// The object engine's costs, on the same work as the peer engine's benchmark:
// a 1,000-object template instantiated, a frame of 10,000 trivial behaviours,
// 10,000 routines resumed in one frame, and the cold start of the runner.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/scene/scene.h"

extern char** environ;

namespace {

struct Counter : engine::Behaviour {
  HL_COMPONENT(Counter, engine::Behaviour)
 public:
  int count = 0;
  void onUpdate() override { ++count; }
  engine::Routine waitOne() {
    co_await engine::NextFrame{};
    ++count;
  }
};

// "C3", "L41": built by appending (GCC 12 misreports "C" + std::to_string(i) at -O3).
std::string numbered(char prefix, int i) {
  std::string name(1, prefix);
  name += std::to_string(i);
  return name;
}

std::shared_ptr<engine::Template> tree() {
  // A root, 10 children, 99 under each: the peer's 1,000-object tree.
  engine::Json root = {{"name", "Root"}, {"children", engine::Json::array()}};
  for (int i = 0; i < 10; ++i) {
    engine::Json c = {{"name", numbered('C', i)}, {"position", {i, 0, 0}}, {"children", engine::Json::array()}};
    for (int j = 0; j < 99; ++j) c["children"].push_back({{"name", numbered('L', j)}, {"position", {0, j, 0}}});
    root["children"].push_back(c);
  }
  std::string error;
  return engine::Template::parse(root, "Tree", nullptr, error);
}

void BM_Instantiate1000(benchmark::State& state) {
  engine::registerSceneTypes();
  engine::World world;
  auto t = tree();
  for (auto _ : state) {
    engine::GameObject* o = world.instantiate(*t);
    benchmark::DoNotOptimize(o);
    state.PauseTiming();
    o->destroy();
    world.step(0.016f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate1000)->Unit(benchmark::kMillisecond);

void BM_Frame10000Behaviours(benchmark::State& state) {
  engine::registerSceneTypes();
  engine::World world;
  for (int i = 0; i < 10000; ++i) world.createObject("b")->addComponent<Counter>();
  world.step(0.016f);
  for (auto _ : state) world.step(0.016f);
}
BENCHMARK(BM_Frame10000Behaviours)->Unit(benchmark::kMillisecond);

void BM_Resume10000Routines(benchmark::State& state) {
  engine::registerSceneTypes();
  engine::World world;
  const int n = int(state.range(0));
  auto* c = world.createObject("r")->addComponent<Counter>();
  world.step(0.016f);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) c->startRoutine(c->waitOne());
    state.ResumeTiming();
    world.step(0.016f);  // the whole frame in which they all resume and end
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_Resume10000Routines)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole process: `hollow --headless` on an empty scene that ends on its first frame.
void BM_ColdStart(benchmark::State& state) {
  const std::string exe = HL_RUNS_HOLLOW;  // the build's own executable, wherever the build folder is
  for (auto _ : state) {
    const char* argv[] = {exe.c_str(), "--headless", "--scene", "Empty", "--frames", "1", nullptr};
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
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
