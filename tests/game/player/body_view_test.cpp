// What the player sees of their own body: looking down, the legs and feet;
// never the head or chest that sit around the eyes. The arms are drawn by the
// weapon camera over the world.
#include <gtest/gtest.h>

#include "engine/render/render_scene.h"
#include "engine/scene/layers.h"
#include "game/core/vostrel.h"
#include "player_fixture.h"

namespace {

using test::Sandbox;

// The flag is set in the constructor because gtest constructs a fixture before it calls SetUp, so
// it is already there when SetUp runs.
struct BodySandbox : Sandbox {
  BodySandbox() { withRendering = true; }

  // The path starts below the player's model. An unknown path gives null, which the first test
  // asserts against before it uses the part.
  engine::GameObject* part(const std::string& path) {
    engine::Transform* t = player()->_Model->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Compares the object's layer with the camera's mask and nothing else: no frame is drawn, and
  // neither the distance nor the direction of the part matters.
  static bool draws(const engine::Camera& camera, const engine::GameObject& o) {
    return camera.cullingMask.has(o.layer());
  }
};

TEST_F(BodySandbox, TheViewDrawsTheLegsButNeverTheHeadOrChest) {
  const engine::Camera* view = player()->_cameraMain.get();
  const engine::Camera* shoot = player()->_cameraShoot.get();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(shoot, nullptr);
  struct Case {
    const char* path;
    bool seen;
  };
  for (const Case& c : {Case{"Hips/Pelvis", true}, Case{"Hips/HipL/ThighL", true}, Case{"Hips/HipR/ShoeR", true},
                        Case{"Hips/Spine/Torso", false}, Case{"Hips/Spine/Neck/HeadWoo", false},
                        Case{"Hips/Spine/Neck/HeadMan", false}, Case{"Hips/Spine/ShoulderL/ArmL", false}}) {
    engine::GameObject* o = part(c.path);
    ASSERT_NE(o, nullptr) << c.path;
    EXPECT_EQ(draws(*view, *o), c.seen) << c.path;
    // The same expectation holds for both cameras, so a part moved to another layer must suit the
    // two masks together.
    EXPECT_EQ(draws(*shoot, *o), c.seen) << c.path << " (the weapon view)";
  }
  // The first-person arms are for the weapon camera alone.
  engine::GameObject* hands = player()->_bodyHand.get();
  ASSERT_NE(hands, nullptr);
  EXPECT_FALSE(draws(*view, *hands));
  EXPECT_TRUE(draws(*player()->_cameraFX, *hands));
}

TEST_F(BodySandbox, LookingDownShowsBothFeetStandingAndWalking) {
  standAt({0, 0, 2});
  player()->camRotationY = -80;
  // Half a second for the view and pose to settle before the feet are looked for.
  frames(32);
  const engine::Camera* view = player()->_cameraMain.get();
  for (bool walking : {false, true}) {
    // The first pass releases a key that was never down and so tests standing; the second holds W
    // through both shoe checks, and the release after the loop ends the walk.
    key("W", walking);
    frames(20);
    for (const char* shoe : {"Hips/HipL/ShoeL", "Hips/HipR/ShoeR"}) {
      const auto s = view->worldToScreenPoint(part(shoe)->transform().position());
      // `inFront` is asserted before the coordinates are compared, since a point behind the camera
      // can also project to a place within the screen. Only the shoe's origin is tested, not
      // whether something covers it.
      ASSERT_TRUE(s && s->inFront) << shoe;
      EXPECT_GT(s->position.x, 0.f) << shoe;
      EXPECT_LT(s->position.x, 1280.f) << shoe;
      EXPECT_GT(s->position.y, 0.f) << shoe;
      EXPECT_LT(s->position.y, 720.f) << shoe << (walking ? " walking" : " standing");
    }
  }
  key("W", false);
}

}  // namespace
