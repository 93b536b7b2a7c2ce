// hollow: the game window, the headless runner and the save tool.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/app.h"
#include "app/options.h"
#include "app/script.h"
#include "app/soak.h"
#include "engine/core/random.h"
#include "engine/ui/ui.h"
#include "game/all/game.h"
#ifdef HL_HAVE_SAVE_TOOL
#include "tools/save/save_tool.h"
#endif

namespace {

// Headless, or a script played in the window: the same runner and fixed frame time.
int runHeadless(const app::Options& o, app::App& game) {
  std::vector<app::Command> commands;
  // A script file is read and checked whole before any frame runs, so a mistake on its last line
  // ends with status 2 while the game is still untouched. The name "-" is left to the standard
  // input loop further down.
  if (!o.script.empty() && o.script != "-") {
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
  host.world = &game.world();
  host.input = &game.input();
  host.frameTime = o.frameTime;
  bool closed = false;
  // On a closed window the hook steps nothing and only sets `closed`; `quitRequested` reports that
  // flag, and runScript asks it after each frame, so the run ends there with status 0.
  host.frame = [&] {
    if (!o.headless && game.windowClosed()) {
      std::fprintf(stderr, "hollow: the window was closed\n");
      closed = true;
      return;
    }
    game.frame(o.frameTime);
  };
  host.quitRequested = [&] { return closed || game.quitRequested(); };
  host.press = [](engine::GameObject& widget) { return engine::ui::press(widget); };
  host.screenshot = [&](const std::string& file, std::string& error) { return game.screenshot(file, error); };
  if (o.soakSeconds > 0) return app::runSoak(host, o.soakSeconds, o.seed, [&] { return game.startOver(); });
  if (o.script.empty()) {
    // Without --frames the default of -1 means one frame; --frames 0 runs none.
    for (int i = 0; i < (o.maxFrames < 0 ? 1 : o.maxFrames); ++i) host.frame();
    return 0;
  }
  // "-": commands from standard input, one line at a time, each answered by
  // a line "@@done" once it has run (a driver writes a script step by step).
  if (o.script == "-") {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::string error;
      auto parsed = app::parseScript(line, "stdin", error);
      if (!parsed) std::fprintf(stderr, "%s\n", error.c_str());
      else app::runScript(*parsed, "stdin", host);
      std::printf("@@done\n");
      // Output to a pipe is buffered in blocks, so without the flush a driver waiting for "@@done"
      // could wait forever.
      std::fflush(stdout);
    }
    return 0;
  }
  return app::runScript(commands, o.script, host);
}

}  // namespace

int main(int argc, char** argv) {
  // This must come before parseOptions, which would refuse "save" as an unknown option. The
  // shifted arguments make "save" the tool's own argv[0].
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
  // Seeding comes before the App is built and the scene loaded, so random draws made during
  // loading follow --seed too.
  engine::gameRandom().setSeed(o.seed);
  app::App game(o);
  if (!game.start()) return 1;
  game::applyOptions({o.saveDir, o.language, o.device, o.headless, o.character});
  if (int status = game.loadFirstScene()) return status;
  return o.headless || !o.script.empty() ? runHeadless(o, game) : game.runWindow();
}
