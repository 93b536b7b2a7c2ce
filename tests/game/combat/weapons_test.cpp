// Taking items in hand: the upgrade arithmetic, what hangs under which
// mount, one held item at a time, and the templates that are refused.
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/weapon_statistics.h"
#include "game/combat/zoom_weapon.h"
#include "game/core/vostrel.h"
#include "combat_fixture.h"

namespace {

using game::Vostrel;

// Upgrade levels in the order the table below writes them. game::weaponUpgrade has its own order,
// with damage before the magazine, so the two must not be filled from the same list.
struct Levels {
  int mag, dmg, speed, reload, crit;
};
// One row of the table: the base numbers, the levels, then the expected results. Rows are filled
// by position, so moving a field here silently changes the meaning of every row.
struct UpgradeCase {
  int magazine, damage;
  float interval, reload;
  Levels levels;
  int wantMagazine, wantDamage;
  float wantInterval, wantReload;
  int wantCritical;
};

// Steps for magazine and damage are cut to whole numbers before they are multiplied by the level.
// A magazine of 17 has a step of 17 / 4 = 4, so level 3 gives 17 + 12 = 29. Damage 2 has a step of
// 0 and stays 2 at any level, while -7 has a step of -2, cut towards zero, and gives -9. Times
// shrink instead: 1.5 s at level 3 loses 3 x 0.1875 and ends at 0.9375, kept as 0.94.
TEST(UpgradeArithmetic, IntegerStepsAndTwoDecimalsWithHalvesToEven) {
  const UpgradeCase cases[] = {
      // a quarter of the base magazine a level, at least one
      {3, 10, 1, 1, {2, 0, 0, 0, 0}, 5, 10, 1, 1, 0},
      {12, 10, 1, 1, {2, 0, 0, 0, 0}, 18, 10, 1, 1, 0},
      {17, 10, 1, 1, {3, 0, 0, 0, 0}, 29, 10, 1, 1, 0},
      // a third of the base damage a level, cut down; 2 gains nothing
      {10, 2, 1, 1, {0, 3, 0, 0, 0}, 10, 2, 1, 1, 0},
      {10, 30, 1, 1, {0, 2, 0, 0, 0}, 10, 50, 1, 1, 0},
      {10, 16, 1, 1, {0, 1, 0, 0, 0}, 10, 21, 1, 1, 0},
      {10, -7, 1, 1, {0, 1, 0, 0, 0}, 10, -9, 1, 1, 0},
      // an eighth of the base time a level, kept to two decimals
      {10, 10, 1, 1.5f, {0, 0, 0, 3, 0}, 10, 10, 1, 0.94f, 0},
      {10, 10, 1, 1.0f, {0, 0, 0, 3, 0}, 10, 10, 1, 0.62f, 0},  // 62.5 hundredths go to the even 62
      {10, 10, 1, 1.0f, {0, 0, 0, 1, 0}, 10, 10, 1, 0.88f, 0},  // 87.5 go to 88
      {10, 10, 0.25f, 1, {0, 0, 2, 0, 0}, 10, 10, 0.19f, 1, 0},
      {10, 10, 1.2f, 1, {0, 0, 3, 0, 0}, 10, 10, 0.75f, 1, 0},
      // ten percent of criticals a level
      {10, 10, 1, 1, {0, 0, 0, 0, 3}, 10, 10, 1, 1, 30},
  };
  for (const UpgradeCase& c : cases) {
    game::Weapons base;
    base._magazinCount = c.magazine;
    base._Damage = c.damage;
    base._speedShoot = c.interval;
    base._timeReload = c.reload;
    game::weaponUpgrade up;
    up._magazinCount = c.levels.mag;
    up._Damage = c.levels.dmg;
    up._speedShoot = c.levels.speed;
    up._timeReload = c.levels.reload;
    up._critical = c.levels.crit;
    // The arithmetic needs only the base record and the levels, which is why this is a plain TEST
    // with no world or player.
    const game::WeaponStatistics s = game::upgradedStatistics(base, up);
    SCOPED_TRACE(testing::Message() << "magazine " << c.magazine << " damage " << c.damage << " interval "
                                    << c.interval << " reload " << c.reload);
    EXPECT_EQ(s.magazine, c.wantMagazine);
    EXPECT_EQ(s.damage, c.wantDamage);
    EXPECT_FLOAT_EQ(s.interval, c.wantInterval);
    EXPECT_FLOAT_EQ(s.reload, c.wantReload);
    EXPECT_EQ(s.critical, c.wantCritical);
  }
}

// The text must be the shortest one that reads back as the same float. 0.15f is really slightly
// more than 0.15, yet "0.15" already identifies it, so no further digits may appear. Whole values
// carry no decimal point.
TEST(DamageText, ShortestDecimalThatReadsBack) {
  const std::pair<float, const char*> cases[] = {
      {25, "25"}, {12.5f, "12.5"}, {0.15f, "0.15"}, {50, "50"}, {1000, "1000"}, {-3.25f, "-3.25"}, {0, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(game::shortestDecimal(value), text);
}

using Hand = test::Combat;

TEST_F(Hand, PistolHangsOnTheBodyAndBeforeTheEyesWithItsUpgradedNumbers) {
  // By position: name, damage level 1, magazine level 2, two levels at zero, critical level 1. The
  // record is in place before the item is taken, so that take() finds it by name.
  Vostrel::_weaponsUpgrade.push_back(std::make_shared<game::weaponUpgrade>(game::weaponUpgrade{"glock_17", 1, 2, 0, 0, 1}));
  take("glock_17");
  auto* p = player();
  ASSERT_TRUE(weapon()._weapon);
  // A held gun exists twice: this copy on the body, in the "Player" layer, and another before the
  // eyes, in the "FX" layer. The layers let each camera draw the copy meant for it.
  EXPECT_EQ(&weapon()._weapon->transform().parent()->gameObject(), p->_pointWeapon.get());
  EXPECT_EQ(weapon()._weapon->layer(), engine::layers::fromName("Player"));
  EXPECT_EQ(children(p->_pointWeaponPistolHead), 1);
  EXPECT_EQ(children(p->_pointWeaponRifleHead), 0);
  engine::GameObject& head = p->_pointWeaponPistolHead->transform().child(0)->gameObject();
  EXPECT_EQ(head.layer(), engine::layers::fromName("FX"));
  // Neither copy can be picked up or clicked.
  EXPECT_EQ(head.getComponent<game::Objects>(), nullptr);
  EXPECT_TRUE(head.getComponents<engine::BoxCollider>().empty());
  // glock: 17 rounds, 12 damage; magazine level 2 adds 2 x 4, damage level 1 adds 4.
  EXPECT_EQ(weapon()._magazinCount, 25);
  EXPECT_EQ(weapon()._Damage, 16);
  // One critical level is worth ten percent.
  EXPECT_EQ(weapon()._Critical, 10);
  EXPECT_EQ(weapon()._typeAmmo, "pistols");
  // Shots leave from the copy before the eyes, not from the one on the body.
  EXPECT_EQ(weapon()._PointFire->transform().parent(), &head.transform());
  // The damage and critical levels show their attachments on both copies.
  auto* record = head.getComponent<game::Weapons>();
  EXPECT_EQ(record->_PointDamage->transform().childCount(), 1);
  EXPECT_EQ(record->_PointCrit->transform().childCount(), 1);
  // The speed level is 0, so its mount stays empty; an attachment shows only for a level that was
  // bought.
  EXPECT_EQ(record->_PointSpeed->transform().childCount(), 0);
  // Attachments must be in the layer of the copy they hang on, or the camera that draws the gun
  // would miss them.
  EXPECT_EQ(record->_PointDamage->transform().child(0)->gameObject().layer(), engine::layers::fromName("FX"));
  EXPECT_EQ(weapon()._weapon->getComponent<game::Weapons>()->_PointDamage->transform().child(0)->gameObject().layer(),
            engine::layers::fromName("Player"));
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(game::CanvasShoot::instance.get(), panel());
  // With a gun in hand the shooting camera takes over from the main one, and the first-person arms
  // are shown.
  EXPECT_TRUE(p->_cameraShoot->enabled());
  EXPECT_FALSE(p->_cameraMain->enabled());
  EXPECT_TRUE(p->_bodyHand->activeSelf());
}

// SetUp clears the upgrade list, so the first take has to add the record itself. The second take
// must find that record by name and leave the list at one entry.
TEST_F(Hand, NeverUpgradedWeaponGetsAnAllZeroRecord) {
  take("deagle");
  ASSERT_EQ(Vostrel::_weaponsUpgrade.size(), 1u);
  const game::weaponUpgrade& r = *Vostrel::_weaponsUpgrade[0];
  EXPECT_EQ(r._Name, "deagle");
  EXPECT_EQ(r._Damage + r._magazinCount + r._timeReload + r._speedShoot + r._critical, 0);
  take("deagle");
  EXPECT_EQ(Vostrel::_weaponsUpgrade.size(), 1u);
}

TEST_F(Hand, SniperAfterPistolLeavesOneOfEachAndAZoom) {
  take("glock_17");
  take("sniper1");
  auto* p = player();
  EXPECT_EQ(children(p->_pointWeaponPistolHead), 0);
  EXPECT_EQ(children(p->_pointWeaponRifleHead), 1);
  // Pistol and rifle share this body mount, so a pistol left behind would make two children here,
  // although the two head mounts are separate.
  EXPECT_EQ(children(p->_pointWeapon), 1);
  EXPECT_EQ(world.findObjectsOfType<game::CanvasShoot>().size(), 1u);
  ASSERT_NE(panel(), nullptr);
  // The sniper's panel brings a zoom with it, and the count below shows that there is just one in
  // the world.
  ASSERT_TRUE(panel()->_ZoomWeapon);
  EXPECT_EQ(world.findObjectsOfType<game::ZoomWeapon>().size(), 1u);
  EXPECT_EQ(weapon()._typeAmmo, "snipers");
}

TEST_F(Hand, AxeAfterPistolTakesTheGunAndItsPanelAway) {
  take("glock_17");
  take("axe");
  auto* p = player();
  EXPECT_EQ(world.findObjectsOfType<game::CanvasShoot>().size(), 0u);
  // The firearm record stays but no longer refers to a weapon, and the axe fills the separate tool
  // record instead.
  EXPECT_FALSE(weapon()._weapon);
  EXPECT_EQ(children(p->_pointWeaponPistolHead), 0);
  // A melee tool hangs only on its own mount before the eyes, so the body mount is left empty.
  EXPECT_EQ(children(p->_pointWeapon), 0);
  EXPECT_EQ(children(p->_pointWeaponMeleeHead), 1);
  EXPECT_EQ(tool()._name, "axe");
  EXPECT_EQ(tool()._Damage, 40);
  EXPECT_TRUE(tool()._toolCanvas);
}

// A plain item has neither a panel nor a first-person copy, so taking it must undo everything the
// machete set up: panel, shooting camera and visible arms.
TEST_F(Hand, KeysAfterMacheteRestoreThePlainView) {
  take("machete");
  EXPECT_TRUE(player()->_cameraShoot->enabled());
  take("key_blue");
  frames(1);
  auto* p = player();
  EXPECT_FALSE(tool()._toolCanvas);
  EXPECT_TRUE(p->_cameraMain->enabled());
  EXPECT_FALSE(p->_cameraShoot->enabled());
  EXPECT_FALSE(p->_bodyHand->activeSelf());
  EXPECT_EQ(tool()._name, "key_blue");
  // The tool record is used again from item to item, so the machete's damage must be overwritten
  // and not left to the key.
  EXPECT_EQ(tool()._Damage, 0);
  EXPECT_EQ(children(p->_pointWeaponMeleeHead), 0);
  // The key is held on the body alone, the reverse of the machete.
  EXPECT_EQ(children(p->_pointWeapon), 1);
}

TEST_F(Hand, BinocularsHaveACopyForEachViewAndTheFirstPersonOneIsInSight) {
  take("glock_17");  // the arms were posed for a pistol
  take("binokol");
  auto* p = player();
  ASSERT_EQ(children(p->_pointWeapon), 1);
  // The body copy is in "Skins" here, not in "Player" as a gun's is.
  EXPECT_EQ(p->_pointWeapon->transform().child(0)->gameObject().layer(), engine::layers::fromName("Skins"));
  ASSERT_EQ(children(p->_pointWeaponPistolHead), 1);
  engine::Transform& held = *p->_pointWeaponPistolHead->transform().child(0);
  EXPECT_EQ(held.gameObject().layer(), engine::layers::fromName("FX"));
  EXPECT_EQ(tool()._name, "binokol");
  EXPECT_TRUE(tool()._toolCanvas);

  // The FX camera draws it: ahead of the eyes, in the lower half of the
  // view and within its angle, the eyecups (+z) turned to the face.
  engine::Camera& fx = *p->_cameraFX;
  const engine::Transform& eye = fx.transform();
  // The inverse rotation turns the offset from the camera into the camera's own axes: x to the
  // side, y up and z ahead.
  const engine::Vec3 at = glm::inverse(eye.rotation()) * (held.position() - eye.position());
  const float tanHalf = std::tan(glm::radians(fx.fieldOfView / 2));
  EXPECT_GT(at.z, 0.25f);
  EXPECT_LT(at.z, 0.6f);
  EXPECT_LT(at.y, 0.f);
  // A point is inside the view when its height divided by its distance is below the tangent of
  // half the angle. Were the angle 60 degrees, that limit would be about 0.577, so an item 0.4 m
  // ahead could hang up to 0.23 m below the centre.
  EXPECT_LT(std::abs(at.y) / at.z, tanHalf);
  EXPECT_LT(std::abs(at.x) / at.z, 0.1f);  // centred, between the fists
  // The binoculars' forward axis points back at the viewer, to within about 8 degrees.
  EXPECT_LT(glm::dot(held.forward(), eye.forward()), -0.99f);
  EXPECT_TRUE(fx.cullingMask.has(held.gameObject().layer()));

  // Put away, neither copy stays.
  tool()._toolCanvas->_Destroy();
  frames(1);
  EXPECT_EQ(children(p->_pointWeapon), 0);
  EXPECT_EQ(children(p->_pointWeaponPistolHead), 0);
  EXPECT_FALSE(p->_cameraShoot->enabled());
}

// These templates load, since take() asserts that much; they are refused only when put in hand.
TEST_F(Hand, BadFirearmTemplatesAreRefusedWithOneLineAndNothingHeld) {
  for (const char* name : {"gun_norecord", "gun_lasers", "gun_nofire"}) {
    SCOPED_TRACE(name);
    // A good pistol is held first, so the test also shows that a refused weapon does not leave the
    // earlier one, or its panel, in place.
    take("glock_17");
    // Cleared after the pistol is taken, so the single line counted below can only come from the
    // bad template.
    problems.clear();
    take(name);
    EXPECT_FALSE(weapon()._weapon);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(world.findObjectsOfType<game::CanvasShoot>().size(), 0u);
    EXPECT_EQ(children(player()->_pointWeapon), 0);
    EXPECT_EQ(children(player()->_pointWeaponRifleHead), 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(std::string("Objects/") + name), std::string::npos) << problems[0];
  }
}

// Numbers that are too low do not refuse the weapon. Each is raised to its minimum, one round,
// 0.05 s between shots and 0.1 s to reload, and each correction is reported on its own, which
// makes three lines.
TEST_F(Hand, ZeroOrNegativeTemplateNumbersAreClampedAndTold) {
  problems.clear();
  take("gun_zero");
  ASSERT_TRUE(weapon()._weapon);
  EXPECT_EQ(weapon()._magazinCount, 1);
  EXPECT_FLOAT_EQ(weapon()._speedShoot, 0.05f);
  EXPECT_FLOAT_EQ(weapon()._timeReload, 0.1f);
  EXPECT_EQ(problems.size(), 3u);
}

}  // namespace
