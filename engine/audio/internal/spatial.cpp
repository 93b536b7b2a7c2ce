/*
 * Turns a source's settings and the listener's pose into one gain, a pan and two ear shares.
 * computeMix drives the rest: the clamped volumes multiply, distance fades the product, and
 * direction alone sets the pan. A non-spatial source skips fade and pan and keeps the SourceMix
 * defaults for pan and shares.
 */
#include "engine/audio/internal/spatial.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::internal {

float attenuation(float distance, float minDistance, float maxDistance, Rolloff rolloff) {
  const float lo = std::max(minDistance, 0.0f);
  const float hi = std::max(maxDistance, lo);
  if (distance <= lo) return 1.0f;
  if (rolloff == Rolloff::Linear) {
    // Also catches hi == lo, so the division below never has a zero span.
    if (distance >= hi) return 0.0f;
    return 1.0f - (distance - lo) / (hi - lo);
  }
  // With min 1 and max 10, distance 4 gives 0.25; beyond 10 the fade stays at 0.1.
  return lo / std::min(distance, hi);
}

float panOf(const Listener& listener, Vec3 position) {
  const Vec3 offset = position - listener.position;
  const float length = glm::length(offset);
  if (length < 1e-4f) return 0.0f;
  const Vec3 right = listener.orientation * kRight;
  return std::clamp(glm::dot(offset / length, right), -1.0f, 1.0f);
}

void earShares(float pan, float& left, float& right) {
  const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
  // Pan 0 gives cos(45°) * 1.414 = 1 in both ears; at pan 1 the right share is cut from 1.414 to
  // 1.
  left = std::min(1.0f, std::cos(angle) * 1.41421356f);
  right = std::min(1.0f, std::sin(angle) * 1.41421356f);
  left = std::max(left, 0.0f);
  right = std::max(right, 0.0f);
}

SourceMix computeMix(const SourceParams& source, const Listener& listener) {
  SourceMix m;
  float gain = std::clamp(source.volume, 0.0f, 1.0f) * std::clamp(listener.volume, 0.0f, 1.0f);
  if (!listener.enabled) gain = 0;
  if (source.spatial) {
    const float distance = glm::length(source.position - listener.position);
    gain *= attenuation(distance, source.minDistance, source.maxDistance, source.rolloff);
    m.pan = panOf(listener, source.position);
    earShares(m.pan, m.left, m.right);
  }
  m.gain = gain;
  return m;
}

}  // namespace engine::audio::internal
