#pragma once
// The game's seeded random source. Our own generator (not <random>'s
// distributions) so that a seed gives the same numbers on every library.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint32_t next();
  /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Integer in [minInclusive, maxInclusive].
  int rangeInclusive(int minInclusive, int maxInclusive);
  /// Float in [min, max].
  float range(float min, float max);
  /// Float in [0, 1].
  float value();
  /// A point inside the unit sphere.
  Vec3 insideUnitSphere();

 private:
  uint64_t state_[2];
};

/// The process-wide game random source (seeded by the runner's --seed).
Random& gameRandom();

}  // namespace engine
