// Animator controllers: parameters, states (clips by path from the assets or
// inline), transitions and their conditions.
#include "engine/anim/controller.h"
#include "engine/core/json_read.h"
#include "engine/scene/world.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = fuzz::world();
  std::string error;
  const auto doc = engine::json::parse(fuzz::text(data, size), error);
  if (!doc) return 0;
  (void)engine::AnimatorController::parse(*doc, "Fuzz/Controller", &world.resources(), error);
  return 0;
}
