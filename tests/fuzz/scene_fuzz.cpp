// Scene JSON, through the world's own scene load (file read, parse, build).
#include "engine/scene/world.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = fuzz::world();
  fuzz::writeFile(fuzz::scratch() / "assets" / "Scenes" / "Fuzz.scene.json", fuzz::text(data, size));
  world.loadSceneNow("Fuzz");
  world.clear();
  return 0;
}
