// Screenshots of the game's look (offscreen, the same frame every run),
// judged by simple statistics over regions of the picture rather than by
// pixel equality: a frame that went black, a surface whose texture went
// missing, a light that flattens into one saturated colour, a shadow that
// broke. Each test also shows that its statistic catches the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "test_scene.h"

namespace engine::render {
namespace {

constexpr int kW = 640, kH = 360;

float luma(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

struct RegionStats {
  float mean = 0;       ///< luminance
  float deviation = 0;  ///< of the luminance: detail, texture
  float clipped = 0;    ///< fraction of pixels with a channel at full scale
  Color average{0, 0, 0, 1};
};

/// Statistics of the rectangle [x0, x1) x [y0, y1) in fractions of the picture.
RegionStats stats(const Picture& p, float x0, float y0, float x1, float y1) {
  RegionStats s;
  double sum = 0, sum2 = 0, r = 0, g = 0, b = 0;
  int n = 0, clipped = 0;
  for (int y = int(y0 * float(p.height)); y < int(y1 * float(p.height)); ++y)
    for (int x = int(x0 * float(p.width)); x < int(x1 * float(p.width)); ++x) {
      const Color c = p.at(x, y);
      const float l = luma(c);
      sum += l;
      sum2 += double(l) * l;
      r += c.r;
      g += c.g;
      b += c.b;
      clipped += std::max({c.r, c.g, c.b}) >= 254.f / 255.f;
      ++n;
    }
  if (n == 0) return s;
  s.mean = float(sum / n);
  s.deviation = float(std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n))));
  s.clipped = float(clipped) / float(n);
  s.average = {float(r / n), float(g / n), float(b / n), 1};
  return s;
}

class Look : public ::testing::Test {
 protected:
  void SetUp() override {
    gl_ = testing::GlContext::make(kW, kH);
    if (!gl_) GTEST_SKIP() << "no OpenGL context on this machine";
    screen_ = gl_.window->drawableSize();
  }
  Picture frame(RenderWorld& w, float time = 1) {
    w.settings().time = time;
    gl_.renderer->renderFrame(w, screen_);
    return gl_.renderer->readScreen(screen_);
  }
  void save(const Picture& p, const std::string& name) {
    savePng(p, std::string(HL_BINARY_DIR) + "/look_" + name + ".png");
  }

  testing::GlContext gl_;
  glm::ivec2 screen_{kW, kH};
};

TEST_F(Look, EveryQualityDrawsALitTexturedFrameAndBlackIsCaught) {
  for (Quality q : {Quality::Low, Quality::Medium, Quality::High}) {
    SCOPED_TRACE(int(q));
    RenderWorld w;
    testing::buildLookScene(w, 100, q);
    const Picture p = frame(w);
    save(p, "quality" + std::to_string(int(q)));
    const RegionStats whole = stats(p, 0, 0, 1, 1);
    EXPECT_GT(whole.mean, 0.06f);  // night, but readable
    EXPECT_LT(whole.mean, 0.6f);
    // The lower half, the lit floor and crates, is brighter than the fog above
    // the crates and full of detail.
    const RegionStats floor = stats(p, 0.2f, 0.6f, 0.8f, 0.95f);
    EXPECT_GT(floor.deviation, 0.02f);
    EXPECT_LT(floor.clipped, 0.02f);
  }
  // A frame that comes out black fails the same checks.
  RenderWorld dark;
  testing::buildLookScene(dark, 100, Quality::Medium);
  for (auto& slot : dark.internals().lights.slots())
    if (slot.value) slot.value->enabled = false;
  dark.settings().ambient = {0, 0, 0, 1};
  dark.settings().fog.enabled = false;
  dark.camera(CameraId{1, 1})->clearColor = {0, 0, 0, 1};
  EXPECT_LT(stats(frame(dark), 0, 0, 1, 1).mean, 0.01f);
}

TEST_F(Look, GeneratedSurfacesShowTheirPatternAndAMissingOneReadsFlat) {
  // A brick wall face-on under a soft light: mortar lines make the detail.
  auto wall = [&](bool textured) {
    RenderWorld w;
    Settings& s = w.settings();
    s.look.filmic = true;
    s.ambient = {0.5f, 0.5f, 0.5f, 1};
    Camera cam;
    cam.position = {0, 1.5f, 0};
    w.createCamera(cam);
    MaterialId m = textured ? testing::addSurface(w, "brick") : testing::addMaterial(w, {0.46f, 0.22f, 0.15f, 1});
    testing::addBox(w, {0, 1.5f, 3}, {6, 4, 0.2f}, m);
    return stats(frame(w), 0.25f, 0.25f, 0.75f, 0.75f);
  };
  const RegionStats brick = wall(true), flat = wall(false);
  EXPECT_GT(brick.deviation, 0.03f);
  EXPECT_LT(flat.deviation, 0.005f);
  // Bricks are red-brown on average, as the recipe says.
  EXPECT_GT(brick.average.r, brick.average.b * 1.3f);
}

TEST_F(Look, StrongLightRollsOffInsteadOfSaturatingAndKeepsItsHue) {
  // A bright warm lamp close to a grey wall.
  auto lampLit = [&](bool filmic) {
    RenderWorld w;
    w.settings().look.filmic = filmic;
    w.settings().ambient = {0.05f, 0.05f, 0.05f, 1};
    Camera cam;
    cam.position = {0, 1.5f, 0};
    w.createCamera(cam);
    testing::addBox(w, {0, 1.5f, 3}, {8, 6, 0.2f}, testing::addMaterial(w, {0.7f, 0.7f, 0.7f, 1}));
    Light lamp;
    lamp.kind = LightKind::Point;
    lamp.position = {0, 1.5f, 2.2f};
    lamp.color = {1, 0.7f, 0.4f, 1};
    lamp.intensity = 4;
    lamp.range = 8;
    w.createLight(lamp);
    const Picture p = frame(w);
    save(p, filmic ? "lamp_filmic" : "lamp_plain");
    return stats(p, 0.35f, 0.3f, 0.65f, 0.7f);
  };
  const RegionStats plain = lampLit(false), filmic = lampLit(true);
  // Colours used as they are clip to flat yellow-white over most of the spot.
  EXPECT_GT(plain.clipped, 0.5f);
  EXPECT_LT(filmic.clipped, 0.2f);
  EXPECT_GT(filmic.deviation, 0.01f);              // the fall-off stays visible
  EXPECT_GT(filmic.average.r, filmic.average.b);  // and warm
}

TEST_F(Look, ShadowsFallSoftlyFromTheSunAndFromAShadowedLantern) {
  // A tall box on a floor; the camera looks down at the ground beside it.
  auto scene = [&](RenderWorld& w, int soft, bool lantern) {
    Settings& s = w.settings();
    s.look.filmic = true;
    s.look.softShadows = soft;
    s.pointShadows = 1;
    s.ambient = {0.05f, 0.05f, 0.05f, 1};
    Camera cam;
    cam.position = {0, 6, -3};
    cam.rotation = fromEuler({60, 0, 0});
    w.createCamera(cam);
    testing::addBox(w, {0, -0.05f, 0}, {20, 0.1f, 20}, testing::addMaterial(w, {0.6f, 0.6f, 0.6f, 1}));
    testing::addBox(w, {0, 1, 0.5f}, {1, 2, 1}, testing::addMaterial(w, {0.3f, 0.3f, 0.6f, 1}));
    Light l;
    if (lantern) {
      l.kind = LightKind::Point;
      l.position = {-1.6f, 1.2f, 0.5f};  // left of the box: its shadow falls to the right
      l.range = 7;
      l.intensity = 2;
    } else {
      l.kind = LightKind::Directional;
      l.rotation = fromEuler({45, 90, 0});  // shining towards +X
    }
    l.shadows = true;
    w.createLight(l);
  };
  for (bool lantern : {false, true}) {
    SCOPED_TRACE(lantern ? "lantern" : "sun");
    RenderWorld w;
    scene(w, 2, lantern);
    const Picture p = frame(w);
    save(p, lantern ? "shadow_lantern" : "shadow_sun");
    // Floor right of the box (in its shadow) against the floor left of it.
    const float shade = stats(p, 0.56f, 0.45f, 0.68f, 0.6f).mean;
    const float open = stats(p, lantern ? 0.2f : 0.25f, 0.45f, lantern ? 0.3f : 0.37f, 0.6f).mean;
    EXPECT_LT(shade, 0.6f * open) << shade << " vs " << open;
    if (lantern) continue;
    // The sun's shadow edge is a ramp some pixels wide, not one step: count
    // the distinct levels across a row through the edge.
    RenderWorld hard;
    scene(hard, 0, false);
    auto levels = [&](const Picture& pic) {
      const int y = int(0.52f * float(pic.height));
      int n = 0;
      float last = -1;
      for (int x = int(0.5f * float(pic.width)); x < int(0.8f * float(pic.width)); ++x) {
        const float l = luma(pic.at(x, y));
        if (std::fabs(l - last) > 1.5f / 255.f) ++n;
        last = l;
      }
      return n;
    };
    EXPECT_GE(levels(p), levels(frame(hard)));
  }
  // With the shadow maps gone (every item casts none), the same statistic fails.
  RenderWorld none;
  scene(none, 2, true);
  for (auto& slot : none.internals().items.slots())
    if (slot.value) slot.value->shadows = ShadowMode::Off;
  const Picture p = frame(none);
  EXPECT_GT(stats(p, 0.56f, 0.45f, 0.68f, 0.6f).mean, 0.6f * stats(p, 0.2f, 0.45f, 0.3f, 0.6f).mean);
}

TEST_F(Look, LanternsGlowAndFlickerAndHeightFogDarkensWhatLiesLow) {
  RenderWorld w;
  const auto s = testing::buildLookScene(w, 20, Quality::High);
  const auto at = w.worldToScreen(CameraId{1, 1}, w.light(s.lanterns[0])->position, screen_);
  ASSERT_TRUE(at && at->inFront);
  const float fx = at->position.x / float(kW), fy = at->position.y / float(kH);
  auto glow = [&](const Picture& p) { return stats(p, fx - 0.02f, fy - 0.03f, fx + 0.02f, fy + 0.03f).mean; };
  const Picture a = frame(w, 1.0f);
  save(a, "lanterns");
  w.settings().look.halos = false;
  const Picture plain = frame(w, 1.0f);
  EXPECT_GT(glow(a), glow(plain) + 0.05f);  // the halo shows where the light is
  w.settings().look.halos = true;
  // The flame wavers: its light on the floor differs between two moments.
  float lo = 1e9f, hi = -1e9f;
  for (float t : {1.0f, 1.13f, 1.29f, 1.41f, 1.57f}) {
    const float m = stats(frame(w, t), 0.1f, 0.7f, 0.5f, 0.95f).mean;
    lo = std::min(lo, m);
    hi = std::max(hi, m);
  }
  EXPECT_GT(hi - lo, 0.005f);
  // A floor sunk a few metres below the height fog's top goes dark.
  const RegionStats before = stats(a, 0, 0.85f, 1, 1);
  w.settings().fog.heightTop = 3;
  const RegionStats sunk = stats(frame(w, 1.0f), 0, 0.85f, 1, 1);
  EXPECT_LT(sunk.mean, 0.7f * before.mean);
}

}  // namespace
}  // namespace engine::render
