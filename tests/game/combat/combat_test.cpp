// The firing panel: a shot's cost, the magazine and the backpack, reloads,
// refusals, criticals and the controls.
#include <gtest/gtest.h>

#include "game/player/camera_shake_tilt.h"
#include "game/combat/damage_number.h"
#include "game/core/vostrel.h"
#include "combat_fixture.h"

namespace {

using game::Vostrel;

// Adds a training dummy three metres ahead of the eyes with a multiplier of 1. It is made after
// Combat::SetUp because target() places the hit box along the line of sight of that moment, and
// the base SetUp turns the player first.
struct Firing : test::Combat {
  void SetUp() override {
    test::Combat::SetUp();
    dummy = target();
  }
  game::RangeDummy* dummy = nullptr;
  std::string shownCount() { return panel()->_countMagazin->text; }
  /// Fires once and waits out the shot interval.
  void shoot() {
    panel()->_Shoot();
    // The interval comes from the held record, so the wait follows the weapon in hand; the extra
    // 0.05 s keeps the next shot from landing right on the limit.
    seconds(weapon()._speedShoot + 0.05f);
  }
};

// Rounds in the magazine still count as carried. The backpack holds 30 with 17 of them loaded, and
// one shot takes both counts down by one, to 29 and 16.
TEST_F(Firing, AShotCostsOneCartridgeFromMagazineAndBackpackAndHurtsTheTarget) {
  carry({{"glock_17", 1}, {"ammo_pistols", 30}});
  take("glock_17");
  EXPECT_EQ(shownCount(), "17/17");
  seconds(0.5f);
  click();
  EXPECT_EQ(weapon()._magazinCountCurrent, 16);
  EXPECT_EQ(count("ammo_pistols"), 29);
  EXPECT_EQ(shownCount(), "16/17");
  EXPECT_FLOAT_EQ(dummy->_LastDamage, 12);
  EXPECT_EQ(dummy->_WhoMeKill, "Player");
  // The number floats where the shot landed, and the view kicks.
  auto numbers = world.findObjectsOfType<game::text3Ddamage>();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->_Text3D->text, "12");
  EXPECT_TRUE(player()->_cameraShoot->gameObject().getComponent<game::CameraShakeTilt>()->isShake);
  // Only the end is checked: the number must have removed itself by now, without anyone destroying
  // it.
  seconds(2.1f);
  EXPECT_TRUE(world.findObjectsOfType<game::text3Ddamage>().empty());
}

// The second press comes two frames after the first, well inside the interval, so the magazine
// goes from 17 to 16 and not to 15.
TEST_F(Firing, TwoPressesWithinTheIntervalFireOnce) {
  carry({{"ammo_pistols", 30}});
  take("glock_17");
  seconds(0.5f);
  panel()->_Shoot();
  frames(2);
  panel()->_Shoot();
  EXPECT_EQ(weapon()._magazinCountCurrent, 16);
}

TEST_F(Firing, FourCartridgesThenReloadThenNoAmmo) {
  carry({{"ammo_pistols", 4}});
  take("glock_17");
  // The magazine is filled with the smaller of its size and what is carried: min(17, 4) = 4.
  EXPECT_EQ(shownCount(), "4/17");
  seconds(0.5f);
  for (int i = 0; i < 4; ++i) shoot();
  EXPECT_EQ(shownCount(), "0/17");
  EXPECT_EQ(count("ammo_pistols"), 0);
  // Backpack empty: "No ammo", and no reload starts.
  panel()->_Shoot();
  EXPECT_FALSE(panel()->_processReload);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "No ammo");
  panel()->_Shoot();
  EXPECT_EQ(messages.shown.size(), 1u) << "the popup is not repeated while it shows";
}

// With 20 rounds carried, 17 shots empty the magazine and leave 3. The next trigger pull finds
// rounds in the backpack, so it shows "Reload" and starts the reload itself, without the R key.
TEST_F(Firing, EmptyMagazineWithRoundsLeftAsksForAReloadAndReloadsWhatTheBackpackHolds) {
  carry({{"ammo_pistols", 20}});
  take("glock_17");
  seconds(0.5f);
  for (int i = 0; i < 17; ++i) shoot();
  EXPECT_EQ(shownCount(), "0/17");
  panel()->_Shoot();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Reload");
  EXPECT_TRUE(panel()->_processReload);
  // Pressing reload during a reload does nothing; shots are refused.
  panel()->_ReloadClick();
  panel()->_Shoot();
  // Neither the reload nor the refused shot uses up a cartridge; reloading only moves the magazine
  // count.
  EXPECT_EQ(count("ammo_pistols"), 3);
  // The indicator fills over the reload time, then 3 rounds are all there is.
  seconds(weapon()._timeReload / 2);
  // Half the reload time should give a fill near 0.5. The wide bounds leave room for the frames
  // stepped and for the exact start of the reload.
  EXPECT_GT(panel()->reloadImage->fillAmount, 0.3f);
  EXPECT_LT(panel()->reloadImage->fillAmount, 0.7f);
  seconds(weapon()._timeReload / 2 + 0.1f);
  EXPECT_FALSE(panel()->_processReload);
  EXPECT_FLOAT_EQ(panel()->reloadImage->fillAmount, 1);
  EXPECT_EQ(shownCount(), "3/17");
}

TEST_F(Firing, KeyRReloadsAndTheLeftButtonFires) {
  carry({{"ammo_pistols", 30}});
  take("glock_17");
  seconds(0.5f);
  click();
  click();
  EXPECT_EQ(weapon()._magazinCountCurrent, 16) << "the second click fell within the interval";
  seconds(0.3f);
  // The magazine stands at 16 of 17, so this also shows that a reload does not need an empty
  // magazine.
  key("R", true);
  frames(1);
  key("R", false);
  frames(1);
  EXPECT_TRUE(panel()->_processReload);
  seconds(weapon()._timeReload + 0.1f);
  EXPECT_EQ(shownCount(), "17/17");
}

// Each obstacle is set and lifted before the next, so every refusal is tested alone. The last shot
// fires with all of them lifted, which proves that the earlier ones were refused for those reasons
// and not for something else.
TEST_F(Firing, NothingFiresWhileAWindowIsOpenPausedOrDead) {
  carry({{"ammo_pistols", 30}});
  take("glock_17");
  seconds(0.5f);
  // Any object will do as the window: the list only has to be non-empty.
  Vostrel::_openedWindows.emplace_back(world.createObject("SomeWindow"));
  shoot();
  Vostrel::_openedWindows.clear();
  Vostrel::_GamePause = true;
  shoot();
  Vostrel::_GamePause = false;
  Vostrel::_StatePlayer = "dead";
  shoot();
  Vostrel::_StatePlayer = "normal";
  EXPECT_EQ(weapon()._magazinCountCurrent, 17);
  EXPECT_EQ(count("ammo_pistols"), 30);
  shoot();
  EXPECT_EQ(weapon()._magazinCountCurrent, 16);
}

TEST_F(Firing, CriticalsAtNoneAndAlways) {
  carry({{"ammo_pistols", 100}});
  take("glock_17");
  seconds(0.5f);
  // At 0 and 100 percent chance plays no part, so the result is fixed: the pistol's 12 as it is,
  // or doubled to 24.
  for (int critical : {0, 100}) {
    weapon()._Critical = critical;
    for (int i = 0; i < 10; ++i) {
      shoot();
      EXPECT_FLOAT_EQ(dummy->_LastDamage, critical ? 24 : 12) << "critical " << critical;
    }
  }
}

TEST_F(Firing, AMissCostsACartridgeAndHurtsNothing) {
  carry({{"ammo_pistols", 30}});
  take("glock_17");
  seconds(0.5f);
  // SetUp faced the player to 180 degrees, and the dummy stands along that line. A quarter turn
  // takes it out of the ray's path, and the frames after it let the view follow before the shot.
  player()->bodyRotationX = 90;
  frames(20);
  shoot();
  EXPECT_EQ(count("ammo_pistols"), 29);
  EXPECT_FLOAT_EQ(dummy->_LastDamage, 0);
}

TEST_F(Firing, AlliesTaggedBotAreNeverHurt) {
  carry({{"ammo_pistols", 30}});
  take("glock_17");
  seconds(0.5f);
  // The tag goes on the hit box, which is what the ray strikes, not on the dummy that owns it.
  world.find("HitBox")->setTag("Bot");
  shoot();
  EXPECT_FLOAT_EQ(dummy->_LastDamage, 0);
  EXPECT_TRUE(world.findObjectsOfType<game::text3Ddamage>().empty());
}

TEST_F(Firing, TheZoomNarrowsBothCamerasAndTakingAnotherItemRestoresThem) {
  carry({{"ammo_snipers", 10}});
  take("sniper0");
  // Read with the rifle in hand but before the zoom, so that both the division by 3 and the
  // restored value are measured against the same angles.
  const float shootAngle = player()->_cameraShoot->fieldOfView, fxAngle = player()->_cameraFX->fieldOfView;
  input.setMouseButton(engine::MouseButton::Right, true);
  frames(1);
  input.setMouseButton(engine::MouseButton::Right, false);
  frames(1);
  EXPECT_FLOAT_EQ(player()->_cameraShoot->fieldOfView, shootAngle / 3);
  EXPECT_FLOAT_EQ(player()->_cameraFX->fieldOfView, fxAngle / 3);
  // The zoom is still on here. Changing items must undo it, with no second press of the right
  // button.
  take("axe");
  EXPECT_FLOAT_EQ(player()->_cameraShoot->fieldOfView, shootAngle);
  EXPECT_FLOAT_EQ(player()->_cameraFX->fieldOfView, fxAngle);
}

}  // namespace

namespace {

TEST_F(Firing, TouchDevicesFireAndReloadWithThePanelsButtonsOthersWithoutThem) {
  carry({{"ammo_pistols", 30}});
  take("glock_17");
  EXPECT_EQ(world.find("ButtonFire"), nullptr) << "a desktop fires with the mouse; the button is put away";
  take("axe");
  // Changed while the axe is in hand and no firing panel is up, so the pistol's next panel is made
  // for the new device.
  game::Vostrel::_Device = "mobile";
  take("glock_17");
  seconds(0.5f);
  engine::GameObject* fire = world.find("ButtonFire");
  engine::GameObject* reload = world.find("ButtonReload");
  ASSERT_NE(fire, nullptr);
  ASSERT_NE(reload, nullptr);
  // The button calls its handler at once, so the count can be checked without stepping a frame.
  fire->getComponent<engine::Button>()->click();
  EXPECT_EQ(weapon()._magazinCountCurrent, 16);
  EXPECT_FLOAT_EQ(dummy->_LastDamage, 12);
  // The mouse does nothing on a touch device.
  seconds(0.5f);
  click();
  EXPECT_EQ(weapon()._magazinCountCurrent, 16);
  reload->getComponent<engine::Button>()->click();
  EXPECT_TRUE(panel()->_processReload);
}

}  // namespace
