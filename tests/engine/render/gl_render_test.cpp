// Headless renders (SDL offscreen driver, EGL) checked by properties of the
// pixels: where things land, their colours, fog, shadows, outline, overlay.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "test_scene.h"

namespace engine::render {
namespace {

using testing::addBox;
using testing::addMaterial;
using testing::placed;

constexpr int kW = 320, kH = 180;

bool near(Color a, Color b, float tol = 3.f / 255.f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

std::string str(Color c) {
  std::string s = "(";  // appended, not "(" + ...: GCC 12 misreports that at -O3
  s += std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
  return s;
}

float brightness(Color c) { return c.r + c.g + c.b; }

class GlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    gl_ = testing::GlContext::make(kW, kH);
    if (!gl_) GTEST_SKIP() << "no OpenGL context on this machine";
    screen_ = gl_.window->drawableSize();
    world_.settings().ambient = {0, 0, 0, 1};
    Camera cam;
    cam.clearColor = kBackground;
    camera_ = world_.createCamera(cam);
  }

  Picture frame() {
    gl_.renderer->renderFrame(world_, screen_);
    return gl_.renderer->readScreen(screen_);
  }
  /// The colour where a world point lands on the main camera's image.
  Color at(const Picture& p, Vec3 world, Vec2 offset = {0, 0}) {
    const auto s = world_.worldToScreen(camera_, world, screen_);
    EXPECT_TRUE(s && s->inFront);
    const Vec2 q = s->position + offset;
    return p.at(int(std::floor(q.x)), int(std::floor(q.y)));
  }
  void save(const Picture& p, const char* name) { savePng(p, std::string(HL_BINARY_DIR) + "/" + name); }

  static constexpr Color kBackground{0, 0, 0, 1};
  testing::GlContext gl_;
  glm::ivec2 screen_{kW, kH};
  RenderWorld world_;
  CameraId camera_;
};

TEST_F(GlRender, FogIsLinearFromStartToEndAndFullAtTheFarPlane) {
  const Color fog{0.3f, 0.4f, 0.5f, 1};
  world_.settings().fog = {true, fog, 5, 30};
  // A red box before the fog starts, a white one where the fog is half, a wall past its end.
  addBox(world_, {-1.5f, 0, 3}, {1, 1, 1}, addMaterial(world_, {1, 0, 0, 1}, false));
  addBox(world_, {3, 0, 18}, {1, 1, 1}, addMaterial(world_, {1, 1, 1, 1}, false));
  addBox(world_, {0, 0, 100}, {400, 400, 1}, addMaterial(world_, {1, 1, 1, 1}, false));
  const Picture p = frame();
  save(p, "render-fog.png");

  EXPECT_TRUE(near(at(p, {-1.5f, 0, 2.5f}), {1, 0, 0, 1})) << str(at(p, {-1.5f, 0, 2.5f}));
  // The white face is 17.5 m away at its centre: (30 - 17.5) / 25 = half fog.
  const Color half{0.65f, 0.7f, 0.75f, 1};
  EXPECT_TRUE(near(at(p, {3, 0, 17.5f}), half, 6.f / 255.f)) << str(at(p, {3, 0, 17.5f}));
  EXPECT_TRUE(near(at(p, {0, 3, 99.5f}), fog)) << str(at(p, {0, 3, 99.5f}));
}

TEST_F(GlRender, DirectionalLightShinesAlongItsForwardAxis) {
  const ItemId box = addBox(world_, {0, 0, 4}, {1, 1, 1}, addMaterial(world_, {0.8f, 0.2f, 0.2f, 1}));
  Light sun;
  sun.rotation = Quat(1, 0, 0, 0);  // shining along +Z, onto the face turned to the camera
  const LightId l = world_.createLight(sun);
  Picture p = frame();
  EXPECT_TRUE(near(at(p, {0, 0, 3.5f}), {0.8f, 0.2f, 0.2f, 1})) << str(at(p, {0, 0, 3.5f}));
  // Turned round, it lights the back of the box: the front shows only the (black) ambient.
  world_.light(l)->rotation = fromEuler({0, 180, 0});
  p = frame();
  EXPECT_TRUE(near(at(p, {0, 0, 3.5f}), {0, 0, 0, 1})) << str(at(p, {0, 0, 3.5f}));
  // The ambient colour lights every side.
  world_.settings().ambient = {0.5f, 0.5f, 0.5f, 1};
  p = frame();
  EXPECT_TRUE(near(at(p, {0, 0, 3.5f}), {0.4f, 0.1f, 0.1f, 1})) << str(at(p, {0, 0, 3.5f}));
  (void)box;
}

TEST_F(GlRender, ScreenAxesFollowTheLeftHandedWorldAtEveryRenderScale) {
  // +X right, +Y up on screen for a camera looking along +Z; a camera turned
  // 90 degrees of yaw looks along +X. Drawn smaller and scaled up (by a whole
  // factor, smoothly at two; by any other, filtered), the picture keeps its
  // way up and its colours.
  addBox(world_, {2, 0, 6}, {1, 1, 1}, addMaterial(world_, {1, 0, 0, 1}, false));
  addBox(world_, {0, 2, 6}, {1, 1, 1}, addMaterial(world_, {0, 1, 0, 1}, false));
  addBox(world_, {6, 0, 0}, {1, 1, 1}, addMaterial(world_, {0, 0, 1, 1}, false));
  const Vec2 c{kW / 2.f, kH / 2.f};
  for (float scale : {1.f, 0.5f, 0.25f, 0.3f}) {
    SCOPED_TRACE("render scale " + std::to_string(scale));
    world_.settings().look.renderScale = scale;
    world_.camera(camera_)->rotation = fromEuler({0, 0, 0});
    Picture p = frame();
    EXPECT_TRUE(near(p.at(int(c.x + 0.3f * kH), int(c.y)), {1, 0, 0, 1}));  // right of centre
    EXPECT_TRUE(near(p.at(int(c.x), int(c.y - 0.3f * kH)), {0, 1, 0, 1}));  // above centre
    EXPECT_TRUE(near(p.at(int(c.x), int(c.y + 0.3f * kH)), kBackground));   // below it, nothing
    world_.camera(camera_)->rotation = fromEuler({0, 90, 0});
    p = frame();
    EXPECT_TRUE(near(p.at(int(c.x), int(c.y)), {0, 0, 1, 1}));
  }
}

TEST_F(GlRender, HalfSizePictureComesUpSmoothInEveryBandWithItsCornersDarkened) {
  // At half size the picture is widened in bands of rows, one per core: every
  // row between two of the picture's own is their mean, band edges included,
  // and the vignette darkens a corner but leaves the middle alone. A
  // checked wall across the view, lit by a spot from the eye, gives each row
  // its own colours.
  const Picture checks = [] {
    Picture c(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) c.set(x, y, (x + y) % 2 ? Color{0.9f, 0.6f, 0.3f, 1} : Color{0.2f, 0.5f, 0.8f, 1});
    return c;
  }();
  Material m;
  m.texture = world_.createTexture(checks);
  addBox(world_, {0, 0, 8}, {20, 12, 0.2f}, world_.createMaterial(m));
  Light spot;
  spot.kind = LightKind::Spot;
  spot.spotAngle = 60;
  spot.range = 15;
  world_.createLight(spot);
  world_.settings().ambient = {0.4f, 0.4f, 0.4f, 1};
  world_.settings().look.renderScale = 0.5f;
  auto channels = [](const Picture& p, int x, int y) {
    const Color c = p.at(x, y);
    return std::array<int, 3>{int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
  };
  for (float vignette : {0.f, 0.6f}) {
    SCOPED_TRACE("vignette " + std::to_string(vignette));
    world_.settings().look.vignette = vignette;
    const Picture p = frame();
    int off = 0;
    for (int y = 2; y + 1 < kH; y += 2)
      for (int x = 0; x < kW; ++x) {
        const auto above = channels(p, x, y - 1), mid = channels(p, x, y), below = channels(p, x, y + 1);
        for (int i = 0; i < 3; ++i) off += std::abs(mid[size_t(i)] - (above[size_t(i)] + below[size_t(i)] + 1) / 2) > 1;
      }
    EXPECT_EQ(off, 0);
    EXPECT_EQ(channels(p, kW / 2, 0), channels(p, kW / 2, 1));  // the top row repeats the one under it
    if (vignette > 0) {
      world_.settings().look.vignette = 0;
      const Picture plain = frame();
      EXPECT_LT(brightness(p.at(2, kH - 3)), 0.8f * brightness(plain.at(2, kH - 3)));
      EXPECT_EQ(channels(p, kW / 2, kH / 2), channels(plain, kW / 2, kH / 2));
    }
  }
}

TEST_F(GlRender, OutlineSurroundsOnlyTheHighlightedObject) {
  const MaterialId grey = addMaterial(world_, {0.5f, 0.5f, 0.5f, 1}, false);
  const ItemId box = addBox(world_, {-1, 0, 5}, {1, 1, 1}, grey);
  addBox(world_, {1.2f, 0, 5}, {1, 1, 1}, grey);
  const Color yellow{1, 1, 0, 1};
  world_.item(box)->outline = true;
  world_.item(box)->outlineColor = yellow;
  const Picture p = frame();
  save(p, "render-outline.png");
  // Silhouette edges as the camera at the origin sees them: the right side
  // face is in view, so its far edge is the outline's.
  const Vec3 leftEdge{-1.5f, 0, 4.5f}, rightEdge{-0.5f, 0, 5.5f}, topEdge{-1, 0.5f, 4.5f};
  EXPECT_TRUE(near(at(p, rightEdge, {1.5f, 0}), yellow)) << str(at(p, rightEdge, {1.5f, 0}));
  EXPECT_TRUE(near(at(p, leftEdge, {-2, 0}), yellow));
  EXPECT_TRUE(near(at(p, topEdge, {0, -2}), yellow));
  EXPECT_TRUE(near(at(p, rightEdge, {-3, 0}), {0.5f, 0.5f, 0.5f, 1}));  // the box itself keeps its colour
  EXPECT_TRUE(near(at(p, rightEdge, {8, 0}), kBackground));            // the line is only a few pixels wide
  EXPECT_TRUE(near(at(p, {0.7f, 0, 5.5f}, {-1.5f, 0}), kBackground));  // the other box has none
  EXPECT_EQ(gl_.renderer->lastFrame().outlined, 1);

  world_.item(box)->outline = false;
  const Picture plain = frame();
  EXPECT_TRUE(near(at(plain, rightEdge, {1.5f, 0}), kBackground));
}

TEST_F(GlRender, ShadowFallsUnderAnObjectAndShadowsOnlyCastsUndrawn) {
  Camera* cam = world_.camera(camera_);
  cam->position = {0, 4, 0};
  cam->rotation = fromEuler({35, 0, 0});
  addBox(world_, {0, -0.05f, 10}, {30, 0.1f, 30}, addMaterial(world_, {0.8f, 0.8f, 0.8f, 1}));
  const ItemId caster = addBox(world_, {0, 2, 6}, {1, 1, 1}, addMaterial(world_, {0, 0, 1, 1}, false));
  Light sun;
  sun.rotation = fromEuler({90, 0, 0});  // straight down
  sun.shadows = true;
  world_.createLight(sun);
  world_.settings().ambient = {0.2f, 0.2f, 0.2f, 1};

  const Vec3 under{0, 0, 6}, open{2.5f, 0, 6};
  struct Case {
    ShadowMode mode;
    bool shadow, drawn;
  };
  for (const Case c : {Case{ShadowMode::On, true, true}, Case{ShadowMode::Off, false, true},
                       Case{ShadowMode::ShadowsOnly, true, false}}) {
    world_.item(caster)->shadows = c.mode;
    const Picture p = frame();
    if (c.mode == ShadowMode::On) save(p, "render-shadow.png");
    const float ratio = brightness(at(p, under)) / brightness(at(p, open));
    SCOPED_TRACE(int(c.mode));
    if (c.shadow) EXPECT_LT(ratio, 0.4f);
    else EXPECT_GT(ratio, 0.95f);
    EXPECT_EQ(near(at(p, {0, 2, 5.5f}), {0, 0, 1, 1}), c.drawn);
  }
}

TEST_F(GlRender, SpotLightLightsItsConeAndItsShadowMapBlocksIt) {
  Camera* cam = world_.camera(camera_);
  cam->position = {0, 4, -2};
  cam->rotation = fromEuler({40, 0, 0});
  addBox(world_, {0, -0.05f, 6}, {30, 0.1f, 30}, addMaterial(world_, {1, 1, 1, 1}));
  Light spot;
  spot.kind = LightKind::Spot;
  spot.position = {0, 3, 3};
  spot.rotation = fromEuler({90, 0, 0});
  spot.spotAngle = 60;
  spot.range = 8;
  spot.shadows = true;
  world_.createLight(spot);
  const ItemId blocker = addBox(world_, {0.5f, 1.5f, 3}, {0.4f, 0.1f, 0.4f}, addMaterial(world_, {0, 0, 0, 1}));
  const Picture p = frame();
  save(p, "render-spot.png");
  const Color centre = at(p, {-0.5f, 0, 3}), outside = at(p, {4, 0, 3}), shaded = at(p, {0.5f * 2, 0, 3});
  EXPECT_GT(brightness(centre), 1.5f) << str(centre);
  EXPECT_LT(brightness(outside), 0.05f) << str(outside);
  // The blocker halfway down throws a shadow twice its offset from the light's axis.
  EXPECT_LT(brightness(shaded), 0.3f * brightness(centre)) << str(shaded);
  world_.item(blocker)->enabled = false;
  const Picture open = frame();
  EXPECT_GT(brightness(at(open, {0.5f * 2, 0, 3})), 0.6f * brightness(centre));
}

TEST_F(GlRender, PointLightFadesToNothingAtItsRange) {
  addBox(world_, {0, 0, 8}, {30, 30, 0.1f}, addMaterial(world_, {1, 1, 1, 1}));
  Light bulb;
  bulb.kind = LightKind::Point;
  bulb.position = {0, 0, 6};
  bulb.range = 4;
  world_.createLight(bulb);
  const Picture p = frame();
  const float wall = 7.95f;
  const float close = brightness(at(p, {0, 0, wall})), mid = brightness(at(p, {1.5f, 0, wall}));
  EXPECT_GT(close, mid);
  EXPECT_GT(mid, 0.1f);
  EXPECT_LT(brightness(at(p, {4, 0, wall})), 0.02f);  // sqrt(16 + 4) > 4 m: out of range
}

// A lamp outside a house must leave its inside dark where no shadow map
// stops it: point and spot lights light only items sharing a rooms bit; the
// sun ignores the bits.
TEST_F(GlRender, LocalLightsLightOnlyItemsSharingARoomsBit) {
  const ItemId wall = addBox(world_, {0, 0, 8}, {30, 30, 0.1f}, addMaterial(world_, {1, 1, 1, 1}));
  Light l;
  l.position = {0, 0, 6};
  l.rotation = {1, 0, 0, 0};  // spot and sun shine along +Z, at the wall
  l.spotAngle = 90;
  const LightId light = world_.createLight(l);
  constexpr uint32_t kAll = 0xffffffffu;
  struct Case {
    LightKind kind;
    uint32_t light, item;
    bool lit;
  };
  for (const Case c : {Case{LightKind::Point, kAll, kAll, true}, Case{LightKind::Point, 1, 2, false},
                       Case{LightKind::Point, 1, 3, true}, Case{LightKind::Point, 4, kAll, true},
                       Case{LightKind::Point, kAll, 2, true}, Case{LightKind::Spot, 2, 1, false},
                       Case{LightKind::Spot, 2, 2, true}, Case{LightKind::Directional, 1, 2, true}}) {
    SCOPED_TRACE(std::to_string(int(c.kind)) + " light " + std::to_string(c.light) + " item " + std::to_string(c.item));
    world_.light(light)->kind = c.kind;
    world_.light(light)->rooms = c.light;
    world_.item(wall)->rooms = c.item;
    const Color centre = at(frame(), {0, 0, 7.95f});
    if (c.lit) EXPECT_GT(brightness(centre), 0.3f) << str(centre);
    else EXPECT_LT(brightness(centre), 0.02f) << str(centre);
  }
}

TEST_F(GlRender, TextureAppearsUprightWithOffsetAndScale) {
  Picture pic(2, 2);
  pic.set(0, 0, {1, 0, 0, 1});  // top left
  pic.set(1, 0, {0, 1, 0, 1});
  pic.set(0, 1, {0, 0, 1, 1});
  pic.set(1, 1, {1, 1, 1, 1});
  Material m;
  m.lit = false;
  m.texture = world_.createTexture(pic, {false, true, false});
  const MaterialId mat = world_.createMaterial(m);
  DrawItem quad;
  quad.mesh = world_.primitive(Primitive::Quad);
  quad.materials = {mat};
  quad.transform = placed({0, 0, 2}, {1, 1, 1});
  world_.createItem(quad);
  Picture p = frame();
  EXPECT_TRUE(near(at(p, {-0.25f, 0.25f, 2}), {1, 0, 0, 1})) << str(at(p, {-0.25f, 0.25f, 2}));
  EXPECT_TRUE(near(at(p, {0.25f, 0.25f, 2}), {0, 1, 0, 1}));
  EXPECT_TRUE(near(at(p, {-0.25f, -0.25f, 2}), {0, 0, 1, 1}));
  EXPECT_TRUE(near(at(p, {0.25f, -0.25f, 2}), {1, 1, 1, 1}));
  // Shifting by half a picture brings the right column to the left.
  world_.material(mat)->textureOffset = {0.5f, 0};
  p = frame();
  EXPECT_TRUE(near(at(p, {-0.25f, 0.25f, 2}), {0, 1, 0, 1}));
}

TEST_F(GlRender, CullingMaskLayersOrderAndTransparency) {
  const ItemId hidden = addBox(world_, {0, 0, 5}, {1, 1, 1}, addMaterial(world_, {0, 1, 0, 1}, false));
  world_.item(hidden)->layer = 5;
  world_.camera(camera_)->cullingMask = ~(1u << 5);
  EXPECT_TRUE(near(at(frame(), {0, 0, 4.5f}), kBackground));

  // A second camera of a later order that draws only layer 5, over the first.
  Camera overlayCam;
  overlayCam.order = 1;
  overlayCam.clear = ClearMode::DepthOnly;
  overlayCam.cullingMask = 1u << 5;
  world_.createCamera(overlayCam);
  EXPECT_TRUE(near(at(frame(), {0, 0, 4.5f}), {0, 1, 0, 1}));

  // Half-transparent red in front of the green box mixes them.
  Material glass;
  glass.color = {1, 0, 0, 0.5f};
  glass.lit = false;
  glass.transparent = true;
  const ItemId pane = addBox(world_, {0, 0, 3}, {0.6f, 0.6f, 0.1f}, world_.createMaterial(glass));
  world_.item(pane)->layer = 5;
  EXPECT_TRUE(near(at(frame(), {0, 0, 2.9f}), {0.5f, 0.5f, 0, 1}, 4.f / 255.f));
}

TEST_F(GlRender, TargetsRenderOnDemandAndReadBackTopRowFirst) {
  const TargetId target = world_.createTarget(64, 32);
  Camera snap;
  snap.enabled = false;  // drawn only when asked
  snap.target = target;
  snap.clearColor = {0, 0, 1, 1};
  snap.position = {0, 0, -1000};
  const CameraId snapId = world_.createCamera(snap);
  addBox(world_, {0, 0.6f, -995}, {4, 1, 1}, addMaterial(world_, {1, 0, 0, 1}, false));

  frame();  // a disabled camera draws nothing in a frame
  EXPECT_TRUE(near(gl_.renderer->readTarget(world_, target).at(32, 16), kBackground));

  gl_.renderer->renderCamera(world_, snapId, screen_);
  const Picture pic = gl_.renderer->readTarget(world_, target);
  ASSERT_EQ(pic.width, 64);
  ASSERT_EQ(pic.height, 32);
  EXPECT_TRUE(near(pic.at(32, 10), {1, 0, 0, 1}));  // the box is above the centre
  EXPECT_TRUE(near(pic.at(32, 28), {0, 0, 1, 1}));

  // The target's colour is a texture like any other.
  Material shown;
  shown.lit = false;
  shown.texture = world_.targetTexture(target);
  DrawItem quad;
  quad.mesh = world_.primitive(Primitive::Quad);
  quad.materials = {world_.createMaterial(shown)};
  quad.transform = placed({0, 0, 2}, {2, 1, 1});
  world_.createItem(quad);
  const Picture p = frame();
  EXPECT_TRUE(near(at(p, {0, 0.1f, 2}), {1, 0, 0, 1}));
  EXPECT_TRUE(near(at(p, {0, -0.4f, 2}), {0, 0, 1, 1}));
}

TEST_F(GlRender, OverlayDrawsInOrderWithScissorAndGlyphCoverage) {
  addBox(world_, {0, 0, 5}, {10, 10, 1}, addMaterial(world_, {0, 0, 1, 1}, false));
  Overlay& o = world_.overlay();
  o.quad({10, 10, 40, 20}, {1, 0, 0, 1});
  o.quad({30, 10, 40, 20}, {0, 1, 0, 0.5f});  // over the red, half transparent
  const uint8_t coverage[2] = {255, 0};
  const TextureId atlas = world_.createAlphaTexture(2, 1, coverage, 1);
  o.quad({100, 10, 40, 20}, {1, 1, 1, 1}, atlas);
  o.setScissor(ScreenRect{205, 0, 100, 100});
  o.quad({190, 10, 40, 20}, {1, 1, 0, 1});
  const Picture p = frame();
  save(p, "render-overlay.png");
  EXPECT_TRUE(near(p.at(15, 15), {1, 0, 0, 1}));  // top-left origin
  EXPECT_TRUE(near(p.at(40, 15), {0.5f, 0.5f, 0, 1}, 4.f / 255.f)) << str(p.at(40, 15));
  EXPECT_TRUE(near(p.at(105, 15), {1, 1, 1, 1}));
  EXPECT_TRUE(near(p.at(135, 15), {0, 0, 1, 1}));  // no coverage: the scene shows through
  EXPECT_TRUE(near(p.at(195, 15), {0, 0, 1, 1}));  // clipped
  EXPECT_TRUE(near(p.at(215, 15), {1, 1, 0, 1}));

  // A new atlas version replaces the glyphs; the same version is ignored.
  const uint8_t swapped[2] = {0, 255};
  world_.updateAlphaTexture(atlas, 2, 1, swapped, 2);
  const Picture q = frame();
  EXPECT_TRUE(near(q.at(105, 15), {0, 0, 1, 1}));
  EXPECT_TRUE(near(q.at(135, 15), {1, 1, 1, 1}));
}

TEST_F(GlRender, TestSceneScreenshotRoundTripsThroughPng) {
  RenderWorld scene;
  const auto s = testing::buildTestScene(scene, 100);
  scene.item(s.boxes[12])->outline = true;
  scene.item(s.boxes[12])->outlineColor = {1, 0.8f, 0.2f, 1};
  gl_.renderer->renderFrame(scene, screen_);
  const Picture p = gl_.renderer->readScreen(screen_);
  const std::string path = std::string(HL_BINARY_DIR) + "/render-test-scene.png";
  ASSERT_TRUE(savePng(p, path));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  std::vector<uint8_t> bytes(1 << 20);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  const auto back = decodePicture(bytes, path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, p.pixels);
  // The top of the image is sky in fog colour; the crates in front are lit from the sun.
  EXPECT_TRUE(near(p.at(kW / 2, 2), scene.settings().fog.color));
  EXPECT_GT(gl_.renderer->lastFrame().shadowDraws, 0);
}

}  // namespace
}  // namespace engine::render
