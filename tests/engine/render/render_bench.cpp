// One frame of the test scene at 1280x720 through the software GL driver:
// 100 crates and a floor, fog, one sun with a shadow map. Timed with the
// GPU finished (glFinish), in wall time: llvmpipe draws on its own threads.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include <cstdlib>
#include <string>

#include "test_scene.h"

namespace engine::render {
namespace {

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void frame(benchmark::State& state, bool outline, bool flashlight) {
  auto gl = testing::GlContext::make(1280, 720);
  if (!gl) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  RenderWorld world;
  const auto scene = testing::buildTestScene(world, 100);
  if (outline) world.item(scene.boxes[14])->outline = true;
  if (flashlight) {
    Light torch;
    torch.kind = LightKind::Spot;
    torch.position = {0.3f, 1.5f, 0};
    torch.rotation = fromEuler({12, 0, 0});
    torch.spotAngle = 50;
    torch.range = 25;
    torch.intensity = 1.5f;
    world.createLight(torch);
  }
  const glm::ivec2 screen = gl.window->drawableSize();
  for (int i = 0; i < 30; ++i) gl.renderer->renderFrame(world, screen);  // shader compiles, first uploads
  gl.renderer->finish();
  const double cpu0 = processCpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    gl.renderer->renderFrame(world, screen);
    gl.renderer->finish();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double cpu = processCpuSeconds() - cpu0;
  // CPU time of every thread (the rasteriser's included): the work a frame
  // costs, and how many cores it kept busy on average.
  state.counters["cpu_ms_all_threads"] = cpu * 1e3 / double(state.iterations());
  state.counters["cores_busy"] = wall > 0 ? cpu / wall : 0;
  const FrameStats s = gl.renderer->lastFrame();
  state.counters["draws"] = s.drawCalls;
  state.counters["shadow_draws"] = s.shadowDraws;
  state.SetLabel(gl.renderer->describe());
}

void BM_TestSceneFrame(benchmark::State& s) { frame(s, false, false); }
void BM_TestSceneFrameOutlined(benchmark::State& s) { frame(s, true, false); }
void BM_TestSceneFrameWithFlashlight(benchmark::State& s) { frame(s, false, true); }

BENCHMARK(BM_TestSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_TestSceneFrameOutlined)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_TestSceneFrameWithFlashlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

}  // namespace
}  // namespace engine::render

int main(int argc, char** argv) {
  // llvmpipe uses one thread per core unless LP_NUM_THREADS says otherwise.
  const char* lp = std::getenv("LP_NUM_THREADS");
  benchmark::AddCustomContext("cores_online", std::to_string(sysconf(_SC_NPROCESSORS_ONLN)));
  benchmark::AddCustomContext("LP_NUM_THREADS", lp ? lp : "(unset: all cores)");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
