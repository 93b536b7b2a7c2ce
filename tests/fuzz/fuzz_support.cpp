/*
 * Keeps what the harnesses share in function-local statics, so the scratch folder, the silent log
 * sink and the world are each set up on first use and reused for every later input in the process.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/all/game.h"

namespace fuzz {

const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    // The process id in the name keeps harnesses running side by side out of each other's files.
    auto d = base / ("hl-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void quietLog() {
  static const bool once = [] {
    engine::log::setSink([](engine::log::Level, std::string_view, std::string_view) {});
    return true;
  }();
  (void)once;
}

engine::World& world() {
  static engine::World* w = [] {
    quietLog();
    game::registerAll();
    // Never deleted, so the world's destructor does not run at exit, when other statics may
    // already be gone.
    auto* made = new engine::World();
    made->setResources(std::make_shared<engine::Resources>(
        std::vector<std::string>{(scratch() / "assets").string(), HL_SOURCE_DIR "/assets"}));
    return made;
  }();
  return *w;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace fuzz
