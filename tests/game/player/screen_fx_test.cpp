// What the player sees of a hit and of a fall out of the world: a red flash
// on every loss of health, and a fall into the pit that ends in black and
// fades in at the spawn point.
#include <gtest/gtest.h>

#include "game/core/event_manager.h"
#include "game/core/vostrel.h"
#include "game/player/fall_veil.h"
#include "game/player/hurt_flash.h"
#include "player_fixture.h"

namespace {

using game::Vostrel;
using test::Sandbox;

TEST_F(Sandbox, EveryLossOfHealthFlashesRedForAMomentAndBiggerLossesBrighter) {
  game::HurtFlash* flash = world.findObjectOfType<game::HurtFlash>();
  ASSERT_NE(flash, nullptr);
  ASSERT_TRUE(flash->image);
  EXPECT_EQ(flash->image->color.a, 0.f) << "nothing shows before a hit";

  player()->Damage(10, "");
  frames(1);
  const float small = flash->image->color.a;
  EXPECT_GT(small, 0.3f) << "a hit shows at once";
  seconds(1);
  EXPECT_EQ(flash->image->color.a, 0.f) << "and is gone within a second";

  player()->Damage(50, "");
  frames(1);
  EXPECT_GT(flash->image->color.a, small + 0.2f) << "a bigger loss flares brighter";
  seconds(1);

  // A fall that hurts flashes too; health that rises does not.
  standAt({0, 0, 2});
  player()->_SetPosition({0, 22, 2});
  float peak = 0;
  for (int i = 0; i < 160; ++i) {
    frames(1);
    peak = std::max(peak, flash->image->color.a);
  }
  EXPECT_LT(Vostrel::_LifesFull, 40) << "the fall hurt";
  EXPECT_GT(peak, 0.3f) << "a fall that hurts shows";
  Vostrel::_LifesFull = 100;
  game::EventManager::TriggerEvent("changeLifes");
  frames(1);
  EXPECT_EQ(flash->image->color.a, 0.f) << "healing shows nothing";
}

TEST_F(Sandbox, TheDropIntoThePitEndsInBlackAndTheSpawnPointFadesIn) {
  game::FallVeil* veil = world.findObjectOfType<game::FallVeil>();
  ASSERT_NE(veil, nullptr);
  ASSERT_TRUE(veil->image);
  standAt({0, 0, 57});
  key("W", true);
  seconds(1.5f);
  key("W", false);
  // Down the pit until the player is put back on the spawn point.
  float before = 0, lowest = 0;
  bool back = false;
  for (int i = 0; i < 6 * 64 && !back; ++i) {
    before = veil->image->color.a;
    lowest = std::min(lowest, position().y);
    frames(1);
    back = position().z < 5;
  }
  ASSERT_TRUE(back);
  EXPECT_LT(lowest, -90.f);
  EXPECT_EQ(before, 1.f) << "black before the cut";
  EXPECT_EQ(veil->image->color.a, 1.f) << "black on the spawn point's first frame";
  seconds(0.2f);
  EXPECT_EQ(veil->image->color.a, 1.f) << "black while the player lands";
  seconds(0.35f);
  EXPECT_GT(veil->image->color.a, 0.2f) << "fading in";
  EXPECT_LT(veil->image->color.a, 0.8f) << "fading in";
  seconds(0.4f);
  EXPECT_EQ(veil->image->color.a, 0.f) << "clear at the spawn point";

  // Walking about, down stairs and off the platform, never darkens the view.
  standAt({1.2f, 1.25f, 17});
  key("D", true);
  for (int i = 0; i < 64; ++i) {
    frames(1);
    EXPECT_EQ(veil->image->color.a, 0.f);
  }
  key("D", false);
}

}  // namespace
