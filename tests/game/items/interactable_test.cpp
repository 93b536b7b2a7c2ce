// A tap on an interactable: a short press close to the player acts once,
// 0.05 s after the release, unless an in-game button was pressed just before.
#include <gtest/gtest.h>

#include "engine/interaction/world_pointer.h"
#include "engine/physics/physics_scene.h"
#include "game/core/vostrel.h"
#include "player_fixture.h"

namespace {

using game::Vostrel;
using test::Sandbox;

constexpr engine::Vec3 kOpenFloor{0, 0, 2};

TEST_F(Sandbox, ATapActsOnlyWhenShortCloseAndClearOfAButtonPress) {
  struct Case {
    const char* what;
    float held;        // s between press and release
    float distance;    // m from the player
    float buttonAgo;   // s between the last button press and the release
    int actions;
  };
  const std::vector<Case> cases = {
      {"short and close", 0.1f, 2.f, 10.f, 1},
      {"held too long", 0.3f, 2.f, 10.f, 0},
      {"too far", 0.1f, 3.5f, 10.f, 0},
      {"a button just before", 0.1f, 2.f, 0.3f, 0},
  };
  standAt(kOpenFloor);
  for (const Case& c : cases) {
    engine::GameObject* thing = world.createObject("Thing");
    thing->transform().setPosition(position() + engine::Vec3(c.distance, 0, 0));
    test::addCountingInteractable(*thing);
    test::actionCalls() = 0;

    engine::deliverPointer(*thing, true);
    seconds(c.held);
    Vostrel::_ClickUiTime = float(world.time().time) - c.buttonAgo;
    engine::deliverPointer(*thing, false);
    EXPECT_EQ(test::actionCalls(), 0) << c.what << ": acts only after 0.05 s";
    seconds(0.1f);
    EXPECT_EQ(test::actionCalls(), c.actions) << c.what;
    thing->destroy();
    frames(1);
  }
}

}  // namespace
