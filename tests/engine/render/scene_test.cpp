// Render components on scene objects: a scene file with its fog, cameras,
// renderers with file and inline materials, lights; what deactivation,
// destruction and own materials do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/internal/world_data.h"
#include "engine/render/render_scene.h"
#include "test_scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
// The tests write a small scene to disk, load it into a World, and step it by this fixed time so
// that component changes reach the render world. They then read back pixels where OpenGL is
// available, or inspect the render world's slots behind a null renderer.
constexpr float kFrame = 1.0f / 60.0f;

// The stream closes when the statement ends, so the file can be read as soon as this returns.
void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Allows each channel to be off by 3 steps of 255, which covers rounding to 8 bits. Alpha is not
// compared.
bool near(Color a, Color b, float tol = 3.f / 255.f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// A slot can be empty, so the values present are counted and not the slots.
int liveItems(const render::RenderWorld& rw) {
  int n = 0;
  for (const auto& s : rw.internals().items.slots()) n += s.value.has_value();
  return n;
}

class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    registerRenderTypes();
    // Each test gets a directory of its own name, so files one test adds are not seen by another.
    root_ = fs::path(HL_BINARY_DIR) / "test_data" / "render_scene" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    writeFile(root_ / "Materials/blue.mat.json", R"({"colour": [0, 0, 1], "lit": false})");
    // The scene holds four mesh renderers, the number the lifecycle test counts. Colours are unlit
    // and the background is black, so a pixel shows either the plain colour of a material or
    // nothing. Blue and Blue2 name the same material file, which lets a test change one and watch
    // the other.
    writeFile(root_ / "Scenes/Yard.scene.json", R"({
      "settings": {"fog": {"colour": [0.2, 0.3, 0.4], "start": 20, "end": 40}, "ambient": [0, 0, 0]},
      "objects": [
        {"name": "Eye", "tag": "MainCamera", "components": [
          {"type": "Camera", "fields": {"backgroundColor": [0, 0, 0], "cullingMask": ["Default"]}}]},
        {"name": "Red", "position": [-1, 0, 5], "components": [
          {"type": "MeshRenderer", "fields": {"materials": [{"color": [1, 0, 0], "lit": false}]}}]},
        {"name": "Blue", "position": [1, 0, 5], "components": [
          {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "materials": ["Materials/blue"]}}]},
        {"name": "Blue2", "position": [1, 1.2, 5], "scale": 0.5, "components": [
          {"type": "MeshRenderer", "fields": {"materials": ["Materials/blue"], "shadowCastingMode": "Off", "rooms": 6}}]},
        {"name": "Hidden", "position": [0, -1.5, 5], "layer": "UI", "components": [
          {"type": "MeshRenderer", "fields": {"materials": [{"color": [0, 1, 0], "lit": false}]}}]},
        {"name": "Sun", "rotation": [0, 0, 0], "components": [
          {"type": "Light", "fields": {"type": "Directional", "color": [1, 1, 1], "shadows": true}}]}
      ]})");
    world_.setResources(std::make_shared<Resources>(std::vector<std::string>{root_.string()}));
  }

  // Call this once per test, before using at() or looking up scene objects. The step after loading
  // carries the components into the render world. The world owns the returned system.
  RenderSystem* start(render::Renderer* renderer) {
    world_.setService<render::RenderWorld>(&rw_);
    RenderSystem* rs = world_.addSubsystem(std::make_unique<RenderSystem>(rw_, renderer));
    rs->setScreenSize({320, 180});
    // An ASSERT would not compile here, because it returns without a value.
    EXPECT_TRUE(world_.loadSceneNow("Yard"));
    world_.step(kFrame);
    return rs;
  }
  // Projects a point through the main camera and reads the pixel it falls in. The tests pass
  // points on or near the front of an object: a unit box at z = 5 has its front face at 4.5.
  Color at(const Picture& p, Vec3 world) {
    const auto s = Camera::main(world_)->worldToScreenPoint(world);
    EXPECT_TRUE(s && s->inFront);
    return p.at(int(s->position.x), int(s->position.y));
  }

  fs::path root_;
  render::RenderWorld rw_;  // outlives the world
  World world_;
};

TEST_F(RenderScene, SceneFileDrawsWithItsFogMaterialsAndLayers) {
  auto gl = render::testing::GlContext::make(320, 180);
  if (!gl) GTEST_SKIP() << "no OpenGL context on this machine";
  RenderSystem* rs = start(gl.renderer.get());
  EXPECT_EQ(rs->fog().end, 40);
  EXPECT_TRUE(rs->fog().enabled);
  ASSERT_TRUE(Camera::main(world_));
  rs->drawFrame();
  Picture p = rs->readScreen();
  EXPECT_TRUE(near(at(p, {-1, 0, 4.5f}), {1, 0, 0, 1}));       // inline material
  EXPECT_TRUE(near(at(p, {1, 0, 4.6f}), {0, 0, 1, 1}));        // material file, unlit
  // The green box would show here if the layer mask were ignored; black is the background.
  EXPECT_TRUE(near(at(p, {0, -1.5f, 4.5f}), {0, 0, 0, 1}));    // layer UI is not in the mask
  // An own copy changes this renderer only; the other user of the file keeps it.
  GameObject* blue = world_.find("Blue");
  // Asking for material() gives this renderer its own copy, so writing to it leaves the material
  // of the file alone.
  blue->getComponent<MeshRenderer>()->material()->color = {0, 1, 0, 1};
  world_.step(kFrame);
  rs->drawFrame();
  p = rs->readScreen();
  EXPECT_TRUE(near(at(p, {1, 0, 4.6f}), {0, 1, 0, 1}));
  // Blue2 has half the size, so its front face is at 5 - 0.25 = 4.75.
  EXPECT_TRUE(near(at(p, {1, 1.2f, 4.75f}), {0, 0, 1, 1}));
  // Moving and deactivating objects shows in the next frame drawn.
  world_.find("Red")->transform().setPosition({-1, 0, 60});  // past the fog's end
  blue->setActive(false);
  world_.step(kFrame);
  rs->drawFrame();
  p = rs->readScreen();
  // The box front is 59.5 away and the fog is full at 40, so no red is left. The background is
  // black, so the fog colour also proves that the box was still drawn.
  EXPECT_TRUE(near(at(p, {-1, 0, 59.5f}), {0.2f, 0.3f, 0.4f, 1}));
  EXPECT_TRUE(near(at(p, {1, 0, 4.6f}), {0, 0, 0, 1}));
}

TEST_F(RenderScene, DisabledCameraSnapshotsIntoATarget) {
  auto gl = render::testing::GlContext::make(320, 180);
  if (!gl) GTEST_SKIP() << "no OpenGL context on this machine";
  RenderSystem* rs = start(gl.renderer.get());
  GameObject* o = world_.createObject("Shop camera");
  o->transform().setPosition({-1, 0, 2});
  auto* cam = o->addComponent<Camera>();
  cam->targetTexture = rs->createTarget(32, 32);
  cam->backgroundColor = {1, 1, 1, 1};
  // A disabled camera can still be asked for a picture, and render() draws it at once: the target
  // is read with no step or drawFrame between.
  cam->setEnabled(false);
  cam->render();
  const Picture pic = rs->readTarget(cam->targetTexture);
  // The camera stands at z = 2 in line with the red box, so the middle of its 32 by 32 picture is
  // red and the corner shows the white background.
  EXPECT_TRUE(near(pic.at(16, 16), {1, 0, 0, 1}));  // the red box fills its view
  EXPECT_TRUE(near(pic.at(0, 0), {1, 1, 1, 1}));
}

TEST_F(RenderScene, ItemsFollowLifecycleAndInlineMaterialsAreReleased) {
  auto renderer = render::makeNullRenderer();
  RenderSystem* rs = start(renderer.get());
  EXPECT_EQ(liveItems(rw_), 4);
  EXPECT_EQ(rw_.item(world_.find("Blue2")->getComponent<MeshRenderer>()->item())->rooms, 6u);
  // Blue leaves rooms out of its fields and gets the default with all 32 bits set.
  EXPECT_EQ(rw_.item(world_.find("Blue")->getComponent<MeshRenderer>()->item())->rooms, 0xffffffffu);
  GameObject* red = world_.find("Red");
  auto* r = red->getComponent<MeshRenderer>();
  const auto b = r->bounds();
  ASSERT_TRUE(b);
  EXPECT_NEAR(glm::length(b->centre() - Vec3{-1, 0, 5}), 0, 1e-5f);
  red->transform().setLocalScale({2, 2, 2});
  // The bounds follow the transform at once, without a step in between.
  EXPECT_NEAR(r->bounds()->size().x, 2, 1e-5f);
  red->setActive(false);
  // Deactivating removes the item immediately, and activating puts one back.
  EXPECT_EQ(liveItems(rw_), 3);
  red->setActive(true);
  EXPECT_EQ(liveItems(rw_), 4);

  int materials = 0;
  for (const auto& s : rw_.internals().materials.slots()) materials += s.value.has_value();
  red->destroy();
  world_.find("Hidden")->destroy();
  // The materials are counted again only after a step, once the destroyed objects are gone.
  world_.step(kFrame);
  int after = 0;
  for (const auto& s : rw_.internals().materials.slots()) after += s.value.has_value();
  EXPECT_EQ(after, materials - 2);  // both inline materials went with their renderers
  EXPECT_EQ(rs->fog().start, 20);
}

TEST_F(RenderScene, BadMaterialsAndMissingSystemsDoNothing) {
  // A colour must not be a plain word here, and the load returns null instead of a material with
  // defaults.
  writeFile(root_ / "Materials/bad.mat.json", R"({"colour": "red"})");
  EXPECT_FALSE(world_.resources().load<MaterialAsset>("Materials/bad"));
  // Without a RenderSystem components keep their fields and draw nothing.
  GameObject* o = world_.createObject("Lonely");
  auto* r = o->addComponent<MeshRenderer>();
  EXPECT_EQ(r->material(), nullptr);
  // Bounds are still available without a render system, unlike the material and the screen
  // projection.
  EXPECT_TRUE(r->bounds());
  auto* c = o->addComponent<Camera>();
  c->render();
  EXPECT_FALSE(c->worldToScreenPoint({0, 0, 1}));
  EXPECT_EQ(Camera::main(world_), nullptr);
}

}  // namespace
}  // namespace engine
