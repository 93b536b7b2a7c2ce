/*
 * Checks that presses from a mouse, a touch or a locked cursor reach the right object in the
 * world. The fixture puts two boxes one behind the other in front of a camera, each with a
 * component that records its pointer calls. A test sets the input state, runs a frame, then reads
 * the two logs. The input must be set before the world steps, because the systems read it during
 * the step.
 */
#include <gtest/gtest.h>

#include "engine/interaction/world_pointer.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

struct Pressed : Behaviour {
  HL_COMPONENT(Pressed, Behaviour)
 public:
  // Keeps the order of calls, so a test can tell a press and release from two presses.
  std::vector<std::string> log;
  void onPointerDown() override { log.push_back("down"); }
  void onPointerUp() override { log.push_back("up"); }
};

struct WorldPointer : ::testing::Test {
  InputState input;
  render::RenderWorld rw;
  std::unique_ptr<render::Renderer> renderer = render::makeNullRenderer();
  World world;  // last: its objects and systems go before what they use
  Pressed* near = nullptr;
  Pressed* far = nullptr;

  void SetUp() override {
    registerSceneTypes();
    registerPhysicsTypes();
    registerRenderTypes();
    world.setService(&input);
    world.setService(&rw);
    world.addSubsystem(std::make_unique<PhysicsSystem>());
    world.addSubsystem(std::make_unique<WorldPointerSystem>());
    // Fixes the screen at 800 x 600, which makes (400, 300) the centre, where both boxes line up.
    world.addSubsystem(std::make_unique<RenderSystem>(rw, renderer.get()))->setScreenSize({800, 600});
    auto* cam = world.createObject("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    near = box("Near", {0, 0, 5});
    far = box("Far", {0, 0, 10});
    // One step before any input, so the tests start from a world whose systems have already run.
    world.step(0.02f);
  }
  Pressed* box(const char* name, Vec3 at) {
    auto* o = world.createObject(name);
    o->transform().setPosition(at);
    o->addComponent<BoxCollider>();
    return o->addComponent<Pressed>();
  }
  void frame() {
    world.step(0.02f);
    // Comes after the step: ending the input frame first would close the press before the world
    // had seen it.
    input.endFrame();
  }
};

TEST_F(WorldPointer, PressGoesToTheNearestColliderAndReleaseToTheSameObject) {
  input.setMousePosition({400, 300});
  input.setMouseButton(MouseButton::Left, true);
  frame();
  EXPECT_EQ(near->log, std::vector<std::string>{"down"});
  EXPECT_TRUE(far->log.empty());
  input.setMousePosition({10, 10});  // released away from it: still its release
  input.setMouseButton(MouseButton::Left, false);
  frame();
  EXPECT_EQ(near->log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(WorldPointer, TouchesAndMissesAndTheIgnoredLayer) {
  input.touchDown(3, {5, 5});  // the corner: nothing there
  frame();
  input.touchUp(3, {5, 5});
  frame();
  EXPECT_TRUE(near->log.empty());

  near->gameObject().setLayer(2);  // "Ignore Raycast": the press passes through to the far box
  input.touchDown(4, {400, 300});
  frame();
  input.touchUp(4, {400, 300});
  frame();
  EXPECT_TRUE(near->log.empty());
  EXPECT_EQ(far->log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(WorldPointer, LockedCursorAimsFromTheCentre) {
  input.setCursorLocked(true);
  // The mouse sits in a corner, away from the boxes, so a hit on the near box can only come from
  // aiming through the centre.
  input.setMousePosition({0, 0});
  input.setMouseButton(MouseButton::Left, true);
  frame();
  EXPECT_EQ(near->log, std::vector<std::string>{"down"});
}

}  // namespace
