// One 1280x720 frame through the software GL driver, timed with the GPU
// finished (glFinish), in wall time: llvmpipe draws on its own threads.
//   TestSceneFrame*   100 crates and a floor, fog, one sun with a shadow map, plain colours.
//   LookSceneFrame/q  the same dressed as the game draws it (generated brick,
//                     wood and concrete with normal maps, filmic light, two
//                     flickering lanterns with halos and cube shadows, a
//                     shadowed torch, height fog, vignette, grain) at quality
//                     q = 0 low, 1 medium, 2 high.
//   SandboxFrame/q    the Sandbox scene's meshes, lights and props (its game
//                     classes and item instances left out) from the player's
//                     start with the torch on, at quality q.
// Run pinned, e.g. LP_NUM_THREADS=2 taskset -c 0,1 build/bench/hl_render_bench.
// HL_BENCH_WITHOUT (a list of nocube nosoft nonormal nospec notex notorch
// notorchshadow nolant nosun nohalo nofilm novig nofog noitems, and full or half for the
// render scale) takes features out of LookSceneFrame and SandboxFrame, to see
// what each one costs; HL_BENCH_SHOT=DIR saves each run's last frame there.
// On this shared machine wall times wander; instruction counts do not:
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no
//     build/bench/hl_render_bench --benchmark_filter=SandboxFrame/1 --benchmark_min_time=0.000001
// counts only the timed frames (one, with that minimum time).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HL_CALLGRIND 1
#else
#define HL_CALLGRIND 0
#endif

#include "engine/render/internal/world_data.h"
#include "engine/render/render_scene.h"
#include "test_scene.h"

namespace engine::render {
namespace {

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Warms up (shader builds, first uploads), then times `draw` with the GPU finished.
template <class Draw>
void timeFrames(benchmark::State& state, Renderer& renderer, Draw draw) {
#if HL_CALLGRIND
  // Under callgrind (--collect-atstart=no) only the timed frames count: the
  // instructions of a frame, a measure that other work on the machine leaves alone.
  const int warmUp = RUNNING_ON_VALGRIND ? 3 : 30;
#else
  const int warmUp = 30;
#endif
  for (int i = 0; i < warmUp; ++i) draw();
  renderer.finish();
#if HL_CALLGRIND
  CALLGRIND_TOGGLE_COLLECT;
#endif
  const double cpu0 = processCpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  double submit = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    draw();
    submit += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    renderer.finish();
  }
#if HL_CALLGRIND
  CALLGRIND_TOGGLE_COLLECT;
#endif
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double cpu = processCpuSeconds() - cpu0;
  // CPU time of every thread (the rasteriser's included): the work a frame
  // costs, and how many cores it kept busy on average.
  state.counters["cpu_ms_all_threads"] = cpu * 1e3 / double(state.iterations());
  // Wall time until the frame's calls return: the driver binning on this
  // thread, and waiting where the frame reads its own picture back; what is
  // left of the frame is the rasteriser finishing.
  state.counters["submit_ms"] = submit * 1e3 / double(state.iterations());
  state.counters["cores_busy"] = wall > 0 ? cpu / wall : 0;
  const FrameStats s = renderer.lastFrame();
  state.counters["draws"] = s.drawCalls;
  state.counters["shadow_draws"] = s.shadowDraws;
  state.SetLabel(renderer.describe());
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
  timeFrames(state, *gl.renderer, [&] { gl.renderer->renderFrame(world, screen); });
}

// HL_BENCH_WITHOUT=nocube,nosoft,... leaves features out, to see where the time goes.
void leaveOut(RenderWorld& world) {
  const char* x = std::getenv("HL_BENCH_WITHOUT");
  if (!x) return;
  // The names, apart at commas or spaces, each matched whole.
  std::string list = x;
  std::replace(list.begin(), list.end(), ',', ' ');
  std::set<std::string> names;
  std::istringstream in(list);
  for (std::string name; in >> name;) names.insert(name);
  auto without = [&names](const char* name) { return names.count(name) > 0; };
  Settings& st = world.settings();
  if (without("nosoft")) st.look.softShadows = 0;
  if (without("nonormal")) st.look.normalMaps = false;
  if (without("nocube")) st.pointShadows = 0;
  if (without("nohalo")) st.look.halos = false;
  if (without("nofilm")) st.look.filmic = false;
  if (without("novig")) { st.look.vignette = 0; st.look.grain = 0; }
  if (without("full")) st.look.renderScale = 1;
  if (without("half")) st.look.renderScale = 0.5f;
  if (without("nofog")) st.fog.heightDensity = 0;
  for (auto& sl : world.internals().lights.slots()) {
    if (!sl.value) continue;
    Light& l = *sl.value;
    if (without("nosun") && l.kind == LightKind::Directional) l.shadows = false;
    if (without("notorch") && l.kind == LightKind::Spot) l.enabled = false;
    if (without("notorchshadow") && l.kind == LightKind::Spot) l.shadows = false;
    if (without("nolant") && l.kind == LightKind::Point) l.enabled = false;
  }
  for (auto& sl : world.internals().materials.slots()) {
    if (!sl.value) continue;
    if (without("nospec")) sl.value->specular = 0;
    if (without("notex")) sl.value->texture = {}, sl.value->normalMap = {};
  }
  if (without("noitems"))
    for (auto& sl : world.internals().items.slots())
      if (sl.value) sl.value->enabled = false;
}

// HL_BENCH_SHOT=DIR writes the last frame of each run there as NAME.png, to look at.
void shot(Renderer& renderer, glm::ivec2 screen, const std::string& name) {
  if (const char* dir = std::getenv("HL_BENCH_SHOT")) savePng(renderer.readScreen(screen), std::string(dir) + "/" + name + ".png");
}

void BM_LookSceneFrame(benchmark::State& state) {
  auto gl = testing::GlContext::make(1280, 720);
  if (!gl) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  RenderWorld world;
  testing::buildLookScene(world, 100, Quality(state.range(0)));
  leaveOut(world);
  const glm::ivec2 screen = gl.window->drawableSize();
  float time = 0;
  timeFrames(state, *gl.renderer, [&] {
    world.settings().time = (time += 1.f / 60);
    gl.renderer->renderFrame(world, screen);
  });
  shot(*gl.renderer, screen, "look" + std::to_string(state.range(0)));
}

// The Sandbox as the renderer sees it: its file with every component but
// cameras, mesh renderers and lights taken out (items as their models), and a
// camera where the player starts, loaded through the scene layer like the game
// loads it.
void BM_SandboxFrame(benchmark::State& state) {
  auto gl = testing::GlContext::make(1280, 720);
  if (!gl) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  namespace fs = std::filesystem;
  std::ifstream in(std::string(HL_SOURCE_DIR) + "/assets/Scenes/Sandbox.scene.json");
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    state.SkipWithError("no Sandbox scene");
    return;
  }
  auto strip = [](auto& self, Json& node) -> void {
    // Item templates carry game classes: each becomes its bare model, drawn as in the game.
    if (auto t = node.find("template"); t != node.end() && t->is_string() && t->get<std::string>().rfind("Objects/", 0) == 0) {
      const std::string path = t->get<std::string>();
      node.erase("template");
      node.erase("override");
      node["components"] = Json::array({Json{{"type", "MeshRenderer"}, {"fields", {{"model", path}}}}});
    }
    if (auto c = node.find("components"); c != node.end()) {
      Json kept = Json::array();
      for (Json& comp : *c)
        if (comp.value("type", "") == "MeshRenderer" || comp.value("type", "") == "Light") kept.push_back(comp);
      *c = kept;
    }
    if (auto ch = node.find("children"); ch != node.end()) {
      // Instances of game templates (items, pickups) go; the props stay.
      Json kept = Json::array();
      for (Json& child : *ch)
        if (!child.contains("template") || child.value("template", "").rfind("Props/", 0) == 0) {
          self(self, child);
          kept.push_back(child);
        }
      *ch = kept;
    }
  };
  Json top{{"children", doc["objects"]}};
  strip(strip, top);
  doc["objects"] = top["children"];
  doc["objects"].push_back(Json::parse(R"({"name": "Eye", "tag": "MainCamera", "position": [0, 1.6, 0.2],
      "rotation": [4, 0, 0], "components": [{"type": "Camera", "fields": {"farClipPlane": 80,
      "backgroundColor": "#20262E"}}, {"type": "Flashlight", "fields": {"on": true}}]})"));
  const fs::path root = fs::temp_directory_path() / "hl_render_bench";
  fs::create_directories(root / "Scenes");
  std::ofstream(root / "Scenes" / "SandboxBench.scene.json") << doc.dump();

  registerRenderTypes();
  RenderWorld rw;
  {
    World world;
    world.setResources(std::make_shared<Resources>(
        std::vector<std::string>{root.string(), std::string(HL_SOURCE_DIR) + "/assets"}));
    world.setService<RenderWorld>(&rw);
    RenderSystem* rs = world.addSubsystem(std::make_unique<RenderSystem>(rw, gl.renderer.get()));
    rs->setQuality(Quality(state.range(0)));
    rs->setScreenSize(gl.window->drawableSize());
    if (!world.loadSceneNow("SandboxBench")) {
      state.SkipWithError("the Sandbox did not load");
      return;
    }
    world.step(1.f / 60);
    timeFrames(state, *gl.renderer, [&] {
      world.step(1.f / 60);
      leaveOut(rw);  // after the components' sync, which sets the lights again
      rs->drawFrame();
    });
    shot(*gl.renderer, gl.window->drawableSize(), "sandbox" + std::to_string(state.range(0)));
  }
}

void BM_TestSceneFrame(benchmark::State& s) { frame(s, false, false); }
void BM_TestSceneFrameOutlined(benchmark::State& s) { frame(s, true, false); }
void BM_TestSceneFrameWithFlashlight(benchmark::State& s) { frame(s, false, true); }

BENCHMARK(BM_TestSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_TestSceneFrameOutlined)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_TestSceneFrameWithFlashlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_LookSceneFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_SandboxFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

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
