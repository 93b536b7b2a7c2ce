// Animation clips: parse, then sample every curve across and beyond its span.
#include "engine/anim/clip.h"
#include "engine/core/json_read.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto doc = engine::json::parse(fuzz::text(data, size), error);
  if (!doc) return 0;
  auto clip = engine::AnimationClip::parse(*doc, "Fuzz/Clip", error);
  if (!clip) return 0;
  // Each curve goes through all three samplers, whatever data it holds. For a clip of length 2 the
  // times are -1, 0, 0.25, 1, 2, 12 and 1e30: before the start, inside, at the end and far past
  // it.
  for (const auto& curve : clip->curves)
    for (float t : {-1.f, 0.f, 0.25f, clip->length * 0.5f, clip->length, clip->length + 10.f, 1e30f}) {
      (void)engine::AnimationClip::sampleVector(curve, t);
      (void)engine::AnimationClip::sampleRotation(curve, t);
      (void)engine::AnimationClip::sampleActive(curve, t);
    }
  return 0;
}
