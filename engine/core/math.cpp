/*
 * Rotation and stepping helpers on top of glm. Angles go in and out in degrees, and toEuler wraps
 * its results to 0..360. The stepping functions return the target itself once it is within reach,
 * so repeated calls arrive exactly.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  // Adding 360 to a tiny negative such as -0.000001 rounds to 360 itself, which must become 0.
  if (r >= 360.f) r -= 360.f;
  return r;
}
}  // namespace

// The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
Quat fromEuler(Vec3 d) {
  const Vec3 r = glm::radians(d);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

Vec3 toEuler(Quat q) {
  // Inverse of fromEuler (Y * X * Z order).
  q = glm::normalize(q);
  const Mat4 m = glm::mat4_cast(q);
  // m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(std::clamp(sx, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // At a pitch of ±90 degrees yaw and roll turn about the same axis, so roll is set to 0 and yaw
    // carries the whole turn.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // The cross product vanishes when up is parallel to forward; an axis well away from f then takes
  // its place.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float angleBetween(Quat a, Quat b) {
  // q and -q are the same rotation, hence fabs; the cap at 1 keeps rounding from pushing acos out
  // of its domain.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return glm::degrees(2.f * std::acos(d));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle <= 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
  const Vec3 d = to - from;
  const float len = glm::length(d);
  // The tiny-length test keeps the division below from meeting zero.
  if (len <= maxDistance || len < 1e-9f) return to;
  return from + d / len * maxDistance;
}

float moveTowards(float from, float to, float maxDelta) {
  if (std::fabs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
Vec3 lerpClamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
Quat slerpClamped(Quat a, Quat b, float t) { return glm::slerp(a, b, std::clamp(t, 0.f, 1.f)); }

}  // namespace engine
