// Model descriptions: build the mesh from the parts, then paint a small icon
// of it (every vertex and triangle goes through the painter).
#include "engine/core/json_read.h"
#include "engine/render/icon_painter.h"
#include "engine/render/model.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto doc = engine::json::parse(fuzz::text(data, size), error);
  if (!doc) return 0;
  const auto model = engine::buildModel(*doc, "Fuzz/Model");
  if (!model) return 0;
  (void)engine::paintIcon(*model, 16);
  return 0;
}
