// Template JSON: parsed against every registered class, nested templates
// resolved from the game's assets, and what parses instantiated and removed.
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = fuzz::world();
  std::string error;
  auto t = engine::Template::parseText(std::string(fuzz::text(data, size)), "Fuzz/Input", &world.resources(), error);
  if (t) {
    world.instantiate(*t);
    world.clear();
  }
  return 0;
}
