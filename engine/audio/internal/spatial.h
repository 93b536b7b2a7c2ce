#pragma once
// The listener's view of a source: distance fade, side-to-side pan and the
// per-ear shares that the mixer applies. Pure functions, shared by both
// backends so the null backend reports what a device would play.
#include "engine/audio/audio.h"

namespace engine::audio::internal {

/// Distance fade, 1 inside minDistance.
float attenuation(float distance, float minDistance, float maxDistance, Rolloff rolloff);
/// -1 (left) .. 1 (right): the source's direction against the listener's right.
float panOf(const Listener& listener, Vec3 position);
/// Constant-power shares scaled so the centre plays both ears fully.
void earShares(float pan, float& left, float& right);
SourceMix computeMix(const SourceParams& source, const Listener& listener);

}  // namespace engine::audio::internal
