#include "engine/render/icon_painter.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/render_scene.h"

namespace engine {
namespace {

constexpr int kSupersample = 2;   // samples per pixel along each axis
constexpr float kMargin = 0.88f;  // share of the square the model's larger side fills

// Lights in view space (+Z away from the viewer), each pointing towards the light.
const Vec3 kKeyLight = glm::normalize(Vec3{-0.55f, 0.75f, -0.65f});
const Vec3 kFillLight = glm::normalize(Vec3{0.7f, 0.1f, -0.4f});
constexpr float kAmbient = 0.38f, kKey = 0.72f, kFill = 0.22f;
constexpr Color kRim{1, 1, 1, 0.32f};

// What covers one sample: the nearest triangle and where on it; shaded once
// at the end, so hidden surfaces cost no lighting.
struct Sample {
  float depth = std::numeric_limits<float>::infinity();
  uint32_t triangle = 0;  // first index of the triangle + 1; 0: empty
  float w0 = 0, w1 = 0;
};

Vec3 shade(const render::Material& m, Vec3 normal) {
  const Vec3 base{m.color.r, m.color.g, m.color.b};
  const Vec3 glow{m.emissive.r, m.emissive.g, m.emissive.b};
  if (!m.lit) return glm::clamp(base + glow, Vec3(0), Vec3(1));
  const float light = kAmbient + kKey * std::max(0.f, glm::dot(normal, kKeyLight)) +
                      kFill * std::max(0.f, glm::dot(normal, kFillLight));
  return glm::clamp(base * light + glow, Vec3(0), Vec3(1));
}

}  // namespace

std::optional<std::string_view> iconModelPath(std::string_view path) {
  if (path.size() <= kIconPrefix.size() || path.substr(0, kIconPrefix.size()) != kIconPrefix) return std::nullopt;
  return path.substr(kIconPrefix.size());
}

Picture paintIcon(const ModelAsset& model, int size) {
  Picture out(std::max(size, 1), std::max(size, 1));
  const MeshData& mesh = model.mesh;
  if (mesh.positions.empty() || size <= 0) return out;

  // Turn the model to the icon's view: yaw about Y, then tip it towards the
  // viewer so the top shows.
  const float yaw = glm::radians(model.icon.yaw), pitch = glm::radians(model.icon.pitch);
  const glm::mat3 turnY{std::cos(yaw), 0, std::sin(yaw), 0, 1, 0, -std::sin(yaw), 0, std::cos(yaw)};
  const glm::mat3 tipX{1, 0, 0, 0, std::cos(pitch), -std::sin(pitch), 0, std::sin(pitch), std::cos(pitch)};
  const float roll = glm::radians(model.icon.roll);
  const glm::mat3 rollZ{std::cos(roll), std::sin(roll), 0, -std::sin(roll), std::cos(roll), 0, 0, 0, 1};
  const glm::mat3 view = rollZ * tipX * turnY;

  std::vector<Vec3> p(mesh.positions.size());
  std::vector<Vec3> n(mesh.normals.size());
  Vec3 lo{std::numeric_limits<float>::infinity()}, hi{-std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < p.size(); ++i) {
    p[i] = view * mesh.positions[i];
    lo = glm::min(lo, p[i]);
    hi = glm::max(hi, p[i]);
  }
  for (size_t i = 0; i < n.size(); ++i) n[i] = view * mesh.normals[i];

  const int s = out.width * kSupersample;
  const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
  const float scale = float(s) * kMargin * model.icon.zoom / extent;
  const Vec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  // Sample space: x right, y down, origin top-left.
  for (Vec3& v : p) v = {(v.x - centre.x) * scale + float(s) / 2, (centre.y - v.y) * scale + float(s) / 2, v.z};

  std::vector<render::Material> materials;
  for (const auto& m : model.materials) materials.push_back(m ? m->material : render::Material{});
  std::vector<Sample> samples(size_t(s) * size_t(s));
  // The material of each triangle, by its first index.
  std::vector<uint16_t> materialOf(mesh.indices.size() / 3 + 1, 0);
  for (size_t sub = 0; sub < mesh.submeshes.size(); ++sub)
    for (uint32_t t = mesh.submeshes[sub].firstIndex; t + 2 < mesh.submeshes[sub].firstIndex + mesh.submeshes[sub].indexCount; t += 3)
      materialOf[t / 3] = uint16_t(std::min(sub, size_t(0xffff)));

  for (uint32_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vec3 a = p[mesh.indices[t]], b = p[mesh.indices[t + 1]], c = p[mesh.indices[t + 2]];
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A degenerate view (angles past any float) makes the corners NaN or infinite: nothing to draw.
    if (!std::isfinite(area) || std::fabs(area) < 1e-9f) continue;
    // Far-off corners are held just outside the picture before they become pixel indices.
    const auto pixel = [s](float v) { return int(std::clamp(v, -1.f, float(s))); };
    const int x0 = std::max(0, pixel(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(s - 1, pixel(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, pixel(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(s - 1, pixel(std::ceil(std::max({a.y, b.y, c.y}))));
    if (x0 > x1 || y0 > y1) continue;
    // Barycentric weights and depth are linear across the triangle: step them.
    const float inv = 1 / area;
    const float a0 = (b.y - c.y) * inv, b0 = (c.x - b.x) * inv, c0 = (b.x * c.y - b.y * c.x) * inv;
    const float a1 = (c.y - a.y) * inv, b1 = (a.x - c.x) * inv, c1 = (c.x * a.y - c.y * a.x) * inv;
    for (int y = y0; y <= y1; ++y) {
      const float py = float(y) + 0.5f, px = float(x0) + 0.5f;
      float w0 = a0 * px + b0 * py + c0, w1 = a1 * px + b1 * py + c1;
      Sample* row = &samples[size_t(y) * size_t(s)];
      for (int x = x0; x <= x1; ++x, w0 += a0, w1 += a1) {
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float depth = w0 * a.z + w1 * b.z + w2 * c.z;
        Sample& sample = row[x];
        if (depth >= sample.depth) continue;
        sample = {depth, t + 1, w0, w1};
      }
    }
  }

  // Shade each covered sample, average the samples of each pixel; coverage becomes alpha.
  const auto colourOf = [&](const Sample& sm) {
    const uint32_t t = sm.triangle - 1;
    const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
    Vec3 normal = sm.w0 * n[ia] + sm.w1 * n[ib] + (1 - sm.w0 - sm.w1) * n[ic];
    const float len = glm::length(normal);
    normal = len > 1e-9f ? normal / len : Vec3{0, 0, -1};
    if (normal.z > 0) normal = -normal;  // the inside of an open shape, seen through its mouth
    const render::Material mat =
        materials.empty() ? render::Material{} : materials[std::min(size_t(materialOf[t / 3]), materials.size() - 1)];
    return shade(mat, normal);
  };
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      Vec3 sum{0};
      int covered = 0;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const Sample& sm = samples[size_t(y * kSupersample + sy) * size_t(s) + size_t(x * kSupersample + sx)];
          if (!sm.triangle) continue;
          sum += colourOf(sm);
          ++covered;
        }
      if (covered == 0) continue;
      const Vec3 c = sum / float(covered);
      out.set(x, y, {c.r, c.g, c.b, float(covered) / float(kSupersample * kSupersample)});
    }

  // A faint rim on the empty pixels that touch the shape.
  Picture rimmed = out;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      if (out.at(x, y).a > 0) continue;
      float touch = 0;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) touch = std::max(touch, out.at(x + dx, y + dy).a);
      if (touch > 0) rimmed.set(x, y, {kRim.r, kRim.g, kRim.b, kRim.a * touch});
    }
  return rimmed;
}

}  // namespace engine
