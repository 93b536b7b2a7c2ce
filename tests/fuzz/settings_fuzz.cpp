// settings.json (the save password setting) and the game's fixed
// configuration file, both from the input.
#include <cstdlib>

#include "engine/store/store.h"
#include "game/core/identity.h"
#include "game/core/setup_main.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = [] {
    fuzz::world();
    ::unsetenv("HOLLOW_SAVE_PASSWORD");
    ::setenv("XDG_CONFIG_HOME", (fuzz::scratch() / "config").c_str(), 1);
    return true;
  }();
  (void)once;
  fuzz::writeFile(fuzz::scratch() / "config" / "hollow-lanterns" / "settings.json", fuzz::text(data, size));
  (void)engine::savePasswordSetting(game::storeIdentity());
  game::SetupMain::applyConfig(fuzz::text(data, size), "fuzz");
  return 0;
}
