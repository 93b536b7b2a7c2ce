// The look pad turns the view by how far the finger travels: the same drag
// turns as far in 2, 8 or 30 moves and at any frame rate.
#include <gtest/gtest.h>

#include "game/core/vostrel.h"
#include "player_fixture.h"

namespace {

using game::Vostrel;
using test::Sandbox;

struct LookPadSandbox : Sandbox {
  void SetUp() override {
    Sandbox::SetUp();
    Vostrel::_Device = "mobile";
  }

  // A drag of `dx`, `dy` pixels over the look pad (the right half of the
  // 1280 x 720 screen, a pad radius of 90 px), in `moves` equal moves, one a
  // frame of `frameTime` seconds; the yaw and pitch it added.
  engine::Vec2 turnOf(float dx, float dy, int moves, float frameTime) {
    const float yaw = player()->bodyRotationX, pitch = player()->camRotationY;
    const engine::Vec2 from{900, 400};
    auto step = [&](int n) {
      for (int i = 0; i < n; ++i) {
        world.step(frameTime);
        input.endFrame();
      }
    };
    input.touchDown(7, from);
    step(2);
    for (int i = 1; i <= moves; ++i) {
      input.touchMove(7, from + engine::Vec2(dx, dy) * (float(i) / float(moves)));
      step(1);
    }
    step(10);
    input.touchUp(7, from + engine::Vec2(dx, dy));
    step(2);
    return {player()->bodyRotationX - yaw, player()->camRotationY - pitch};
  }
};

TEST_F(LookPadSandbox, TheSameDragTurnsAsFarInAnyNumberOfMovesAtAnyFrameRate) {
  struct Case {
    int moves;
    float frameTime;
  };
  for (const Case& c : {Case{2, 1.f / 64}, Case{8, 1.f / 64}, Case{30, 1.f / 64}, Case{8, 1.f / 30}, Case{30, 1.f / 144}}) {
    const engine::Vec2 turn = turnOf(90, 0, c.moves, c.frameTime);
    // One pad radius of travel turns 30 degrees at sensitivity 1.
    EXPECT_NEAR(turn.x, 30.f, 0.01f) << c.moves << " moves, frames of " << c.frameTime << " s";
    EXPECT_NEAR(turn.y, 0.f, 0.01f) << c.moves << " moves";
  }
}

TEST_F(LookPadSandbox, UpTurnsUpSensitivityScalesAndAPausedDragTurnsNothingLater) {
  EXPECT_NEAR(turnOf(0, -45, 5, 1.f / 64).y, 15.f, 0.01f) << "half a radius up looks up 15 degrees";
  Vostrel::_Setup_Sensitivity = 2;
  EXPECT_NEAR(turnOf(-45, 0, 3, 1.f / 64).x, -30.f, 0.01f) << "sensitivity 2 doubles the turn";
  Vostrel::_Setup_Sensitivity = 1;

  // A drag while the game is paused is dropped, not kept for the resume.
  Vostrel::_GamePause = true;
  input.touchDown(8, {900, 400});
  frames(2);
  input.touchMove(8, {1080, 400});
  frames(2);
  Vostrel::_GamePause = false;
  const float yaw = player()->bodyRotationX;
  frames(4);
  input.touchUp(8, {1080, 400});
  frames(2);
  EXPECT_NEAR(player()->bodyRotationX, yaw, 0.01f);
}

}  // namespace
