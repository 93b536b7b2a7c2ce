#pragma once
// The benchmark level of the Godot peer, rebuilt from its generator so both
// sides time the same scene: a 60 x 60 m floor (top at y = 0) with 300 boxes,
// 1,000 rays, 30 walkers and 30 path queries. The draws follow the peer's
// 32-bit LCG in the same order; numbers are computed in double and stored in
// float as its script does.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::bench {

struct PeerLevel {
  struct Box {
    Vec3 centre, half;
  };
  struct Segment {
    Vec3 from, to;
  };
  struct Walker {
    Vec3 position;
    float yaw;  ///< walks along (cos yaw, 0, sin yaw) at 4 m/s
  };
  static constexpr float kHalf = 30.f;
  std::vector<Box> boxes;  ///< the floor is not among them
  std::vector<Segment> rays;
  std::vector<Walker> walkers;
  std::vector<Segment> paths;
};

class PeerRandom {
 public:
  explicit PeerRandom(std::uint32_t seed) : state_(seed) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_) / 4294967296.0;
  }
  double range(double a, double b) { return a + (b - a) * next(); }

 private:
  std::uint32_t state_;
};

inline PeerLevel makePeerLevel() {
  PeerLevel lv;
  const double half = PeerLevel::kHalf;
  PeerRandom boxes(20240601u);
  for (int i = 0; i < 300; ++i) {
    const double ex = boxes.range(0.25, 0.75);
    const double ey = boxes.range(0.5, 2.0);
    const double ez = boxes.range(0.25, 0.75);
    const double cx = boxes.range(-half + ex, half - ex);
    const double cz = boxes.range(-half + ez, half - ez);
    lv.boxes.push_back({Vec3(float(cx), float(ey), float(cz)), Vec3(float(ex), float(ey), float(ez))});
  }

  PeerRandom rays(777u);
  for (int i = 0; i < 1000; ++i) {
    const double ox = rays.range(-half, half);
    const double oy = rays.range(0.2, 3.0);
    const double oz = rays.range(-half, half);
    const double yaw = rays.range(0.0, 2.0 * M_PI);
    const double pitch = rays.range(-0.35, 0.15);
    const Vec3 o{float(ox), float(oy), float(oz)};
    const Vec3 d(float(std::cos(pitch) * std::cos(yaw)), float(std::sin(pitch)), float(std::cos(pitch) * std::sin(yaw)));
    lv.rays.push_back({o, o + d * 30.f});
  }

  auto blocked = [&lv](double x, double z, double margin) {
    for (const auto& b : lv.boxes)
      if (std::fabs(x - b.centre.x) < b.half.x + margin && std::fabs(z - b.centre.z) < b.half.z + margin)
        return true;
    return false;
  };
  PeerRandom walkers(4242u);
  while (lv.walkers.size() < 30) {
    const double x = walkers.range(-half + 1.0, half - 1.0);
    const double z = walkers.range(-half + 1.0, half - 1.0);
    const double yaw = walkers.range(0.0, 2.0 * M_PI);
    if (blocked(x, z, 0.4 + 0.1)) continue;
    bool near = false;
    for (const auto& w : lv.walkers)
      if (glm::length(Vec2(float(x), float(z)) - Vec2(w.position.x, w.position.z)) < 1.f) near = true;
    if (near) continue;
    lv.walkers.push_back({Vec3(float(x), 0.92f, float(z)), float(yaw)});
  }

  // Path ends are centres of free 1 m cells, as the peer's grid has them.
  constexpr int n = 60;
  std::vector<bool> free(n * n, true);
  for (const auto& b : lv.boxes) {
    const int i0 = std::max(0, int(std::floor(b.centre.x - b.half.x - 0.4 + half)));
    const int i1 = std::min(n - 1, int(std::ceil(b.centre.x + b.half.x + 0.4 + half)) - 1);
    const int j0 = std::max(0, int(std::floor(b.centre.z - b.half.z - 0.4 + half)));
    const int j1 = std::min(n - 1, int(std::ceil(b.centre.z + b.half.z + 0.4 + half)) - 1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) free[std::size_t(j * n + i)] = false;
  }
  PeerRandom paths(9001u);
  while (lv.paths.size() < 30) {
    const int ia = int(paths.next() * n);
    const int ja = int(paths.next() * n);
    const int ib = int(paths.next() * n);
    const int jb = int(paths.next() * n);
    if (!free[std::size_t(ja * n + ia)] || !free[std::size_t(jb * n + ib)]) continue;
    const Vec3 a(float(-half + ia + 0.5), 0.f, float(-half + ja + 0.5));
    const Vec3 b(float(-half + ib + 0.5), 0.f, float(-half + jb + 0.5));
    if (glm::length(a - b) < 30.f) continue;
    lv.paths.push_back({a, b});
  }
  return lv;
}

}  // namespace engine::bench
