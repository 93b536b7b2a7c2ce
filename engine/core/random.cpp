/*
 * Turns a 64-bit seed into a repeatable stream: setSeed() fills the state through splitmix(),
 * next() steps it, and the ranges, floats and points are all made from next(), so results depend
 * on the seed and the order of calls.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(uint64_t seed) {
  // splitmix() moves seed on by reference, so the two words differ and cannot both be zero, a
  // state next() could not leave.
  state_[0] = splitmix(seed);
  state_[1] = splitmix(seed);
}

uint32_t Random::next() {
  // xoroshiro128+
  const uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  const uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  state_[1] = (s1 << 37) | (s1 >> 27);
  return uint32_t(result >> 32);
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
  return int(int64_t(lo) + int64_t(next() % span));
}

int Random::rangeInclusive(int lo, int hi) {
  if (hi < lo) return lo;
  // The full int range gives a span of 2^32, which needs the 64 bits.
  const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
  return int(int64_t(lo) + int64_t(next() % span));
}

// Dividing 24 bits by 2^24 - 1 makes exactly 1 reachable.
float Random::value() { return float(next() >> 8) / float(0xFFFFFF); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

Vec3 Random::insideUnitSphere() {
  for (;;) {
    const Vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Random& gameRandom() {
  static Random r;
  return r;
}

}  // namespace engine
