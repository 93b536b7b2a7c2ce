// hollow: the game window, the headless runner and the save tool.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/options.h"
#include "app/script.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#ifdef HL_HAVE_SAVE_TOOL
#include "tools/save/save_tool.h"
#endif

namespace {

namespace fs = std::filesystem;

// The resource store: assets/ beside the build folder, else the source tree
// this binary was built from; $HOLLOW_EXTRA_ASSETS (folders separated by ':')
// come first, so tests can add scenes of their own.
std::string findAssets() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    const fs::path exe(buf);
    for (const fs::path& p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
      if (fs::is_directory(p / "Scenes")) return p.string();
  }
  return HL_SOURCE_DIR "/assets";
}

int runHeadless(const app::Options& o, engine::World& world, engine::InputState& input) {
  std::vector<app::Command> commands;
  if (!o.script.empty()) {
    std::ifstream in(o.script);
    if (!in) {
      std::fprintf(stderr, "hollow: cannot read script %s\n", o.script.c_str());
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto parsed = app::parseScript(ss.str(), o.script, error);
    if (!parsed) {
      std::fprintf(stderr, "hollow: %s\n", error.c_str());
      return 2;
    }
    commands = std::move(*parsed);
  }
  app::ScriptHost host;
  host.world = &world;
  host.input = &input;
  host.frameTime = o.frameTime;
  host.frame = [&] {
    world.step(float(o.frameTime));
    input.endFrame();
  };
  if (o.script.empty()) {
    for (int i = 0; i < (o.maxFrames < 0 ? 1 : o.maxFrames); ++i) host.frame();
    return 0;
  }
  return app::runScript(commands, o.script, host);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "save") == 0) {
#ifdef HL_HAVE_SAVE_TOOL
    return runSaveTool(argc - 1, argv + 1);
#else
    std::fprintf(stderr, "hollow: this build has no save tool\n");
    return 2;
#endif
  }
  bool help = false;
  auto options = app::parseOptions(argc, argv, help);
  if (!options) return help ? 0 : 2;
  const app::Options& o = *options;

  game::registerAll();
  engine::gameRandom().setSeed(o.seed);
  engine::World world;
  std::vector<std::string> roots;
  if (const char* extra = std::getenv("HOLLOW_EXTRA_ASSETS")) {
    std::stringstream ss(extra);
    for (std::string part; std::getline(ss, part, ':');)
      if (!part.empty()) roots.push_back(part);
  }
  roots.push_back(findAssets());
  world.setResources(std::make_shared<engine::Resources>(roots));
  engine::InputState input;
  world.setService(&input);
  // Systems take part in the frame in the order added.
  world.addSubsystem(std::make_unique<engine::AudioSystem>(engine::audio::AudioServer::Options{
      .backend = o.headless ? engine::audio::AudioServer::Backend::Null : engine::audio::AudioServer::Backend::Auto}));
  game::applyOptions({o.saveDir, o.language, o.device, o.headless});

  if (!o.headless) {
    std::fprintf(stderr,
                 "hollow: the game window is not in this build yet; run headless:\n"
                 "  build/hollow --headless --script FILE   (see docs/scripting.md)\n");
    return 2;
  }
  const std::string scene = o.scene.empty() ? game::firstScene() : o.scene;
  if (!world.resources().findFile("scene", scene)) {
    std::fprintf(stderr, "hollow: no scene \"%s\"\n", scene.c_str());
    return 2;
  }
  if (!world.loadSceneNow(scene)) {
    std::fprintf(stderr, "hollow: scene \"%s\" could not be loaded (see the line above)\n", scene.c_str());
    return 2;
  }
  return runHeadless(o, world, input);
}
