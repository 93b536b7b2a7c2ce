#pragma once
// The engine's math types are glm's; this header fixes the conventions.
// Y up; the identity rotation faces +Z (forward), right is +X, up is +Y
// (left-handed, as the game's level data is written). Angles in the API are degrees
// unless a name says radians. Euler angles are (pitch about X, yaw about Y,
// roll about Z), applied Z, then X, then Y (yaw outermost).
#define GLM_FORCE_RADIANS
#define GLM_ENABLE_EXPERIMENTAL
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};

/// Rotation from Euler degrees (pitch x, yaw y, roll z), yaw outermost.
Quat fromEuler(Vec3 degrees);
/// Euler degrees of a rotation, each in [0, 360).
Vec3 toEuler(Quat q);
/// Rotation whose forward (+Z) faces `forward` with `up` kept as near as possible.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// Turns `from` towards `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
/// Angle between two rotations in degrees.
float angleBetween(Quat a, Quat b);
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance);
float moveTowards(float from, float to, float maxDelta);
float lerpClamped(float a, float b, float t);
Vec3 lerpClamped(Vec3 a, Vec3 b, float t);
Quat slerpClamped(Quat a, Quat b, float t);
/// True when no component is NaN or infinite.
inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace engine
