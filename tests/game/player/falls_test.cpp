// Landings: whatever came before, a walk off the same ledge is the same fall,
// and the same drop into the pit costs the same health every time.
#include <gtest/gtest.h>

#include "game/core/vostrel.h"
#include "player_fixture.h"

namespace {

using game::Vostrel;
using test::Sandbox;

// The 1.2 m platform (z 10..20, x -2..2) and a point on it near its east edge.
constexpr engine::Vec3 kPlatformEdge{1.2f, 1.2f, 17};

// Frames from the last frame on the platform until the player stands on the
// floor below, walking east off the platform's side.
int framesToWalkOffThePlatform(Sandbox& s) {
  s.player()->_SetPosition(kPlatformEdge + engine::Vec3(0, 0.05f, 0));
  s.frames(32);
  s.key("D", true);
  int offAt = -1;
  int frame = 0;
  for (; frame < 200; ++frame) {
    s.frames(1);
    const bool grounded = s.player()->m_CharacterMover->isGrounded();
    if (offAt < 0 && !grounded) offAt = frame;
    if (offAt >= 0 && grounded) break;
  }
  s.key("D", false);
  s.frames(2);
  EXPECT_LT(s.position().y, 0.05f) << "ended on the floor";
  return offAt < 0 ? -1 : frame - offAt;
}

TEST_F(Sandbox, EveryLandingEndsTheFallSoTheSameLedgeIsTheSameFall) {
  // At twice gravity a 1.2 m drop takes about 0.35 s: 22 frames of 1/64 s.
  const int fresh = framesToWalkOffThePlatform(*this);
  EXPECT_GE(fresh, 18);
  EXPECT_LE(fresh, 26);
  // Falls of different heights first; nothing of them may carry over.
  for (float height : {2.f, 8.f, 20.f}) {
    Vostrel::_LifesFull = 100;
    player()->_SetPosition({0, height, 2});
    seconds(3);
    ASSERT_TRUE(player()->m_CharacterMover->isGrounded()) << "landed from " << height << " m";
    EXPECT_NEAR(player()->moveDirection.y, 0.f, 1e-4f) << "landed from " << height << " m";
    EXPECT_NEAR(float(framesToWalkOffThePlatform(*this)), float(fresh), 1.f) << "after a drop of " << height << " m";
  }
}

TEST_F(Sandbox, TheSameDropIntoThePitCostsTheSameHealthEachTime) {
  std::vector<int> costs;
  for (int i = 0; i < 3; ++i) {
    Vostrel::_LifesFull = 100;
    // Placed, not reset: what the last landing left must not carry over.
    player()->_SetPosition({0, 0.05f, 57});
    frames(32);
    key("W", true);
    seconds(1.5f);
    key("W", false);
    // Out of the world, back on the spawn point, landed.
    seconds(4.5f);
    ASSERT_LT(position().z, 5.f) << "drop " << i;
    ASSERT_TRUE(player()->m_CharacterMover->isGrounded()) << "drop " << i;
    costs.push_back(100 - Vostrel::_LifesFull);
  }
  EXPECT_GT(costs[0], 0) << "a fall of over three seconds hurts";
  EXPECT_EQ(costs[1], costs[0]);
  EXPECT_EQ(costs[2], costs[0]);
}

}  // namespace
