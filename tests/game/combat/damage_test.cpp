// Hit boxes, damage numbers, melee blows, explosions and the binoculars.
#include <gtest/gtest.h>

#include "game/combat/binokol_canvas.h"
#include "game/combat/damage_melee_weapon.h"
#include "game/combat/damage_number.h"
#include "game/combat/sphere_damage_boom.h"
#include "game/combat/tool_weapon_canvas.h"
#include "game/core/vostrel.h"
#include "engine/render/render_scene.h"
#include "combat_fixture.h"

namespace {

using game::Vostrel;

using Hits = test::Combat;

// The multiplier applies to both the damage passed on and the text shown: 25 x 2 = 50, then 25 x
// 0.5 = 12.5, which must keep its fraction.
TEST_F(Hits, AMultiplierOfTwoDoublesTheHitAndItsNumber) {
  game::RangeDummy* dummy = target(2);
  auto* box = world.find("HitBox")->getComponent<game::Damage>();
  box->_SetDamage(25, {0, 1, 0});
  EXPECT_FLOAT_EQ(dummy->_LastDamage, 50);
  auto numbers = world.findObjectsOfType<game::text3Ddamage>();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->_Text3D->text, "50");
  box->_Mnojitel = 0.5f;
  box->_SetDamage(25, {0, 1, 0});
  // No frame has passed, so the first number still exists; the newer one is read from the back of
  // the list.
  EXPECT_EQ(world.findObjectsOfType<game::text3Ddamage>().back()->_Text3D->text, "12.5");
}

TEST_F(Hits, TheNumberRisesAndTurnsToThePlayer) {
  target();
  auto* box = world.find("HitBox")->getComponent<game::Damage>();
  const engine::Vec3 at = box->transform().position();
  box->_SetDamage(10, at);
  frames(32);
  auto numbers = world.findObjectsOfType<game::text3Ddamage>();
  ASSERT_EQ(numbers.size(), 1u);
  const engine::Transform& n = numbers[0]->transform();
  EXPECT_NEAR(n.position().y - at.y, 1.0f, 0.05f);  // 2 m/s for half a second
  // Its +Z points away from the eyes, so the text reads the right way round.
  const engine::Vec3 away = glm::normalize(n.position() - eye().position());
  // A dot product above 0.9 allows about 26 degrees between the text's facing and the line from
  // the eyes.
  EXPECT_GT(glm::dot(n.forward(), away), 0.9f);
}

// The target is made first because target() needs the player's eyes to place it. The frame after
// the destroy lets the player really go before the hit.
TEST_F(Hits, NoNumbersWithoutAPlayer) {
  target();
  auto* box = world.find("HitBox")->getComponent<game::Damage>();
  player()->gameObject().destroy();
  frames(1);
  box->_SetDamage(10, {0, 1, 0});
  EXPECT_TRUE(world.findObjectsOfType<game::text3Ddamage>().empty());
}

// The checks follow one timeline: a click, a second one some 0.2 s later, the blow at 0.3 s, then
// a further second in which a second swing would have shown itself. One hit of 40 takes the dummy
// from 1000 to 960, and two would leave 920.
TEST_F(Hits, AnAxeSwingHurtsOnceAndNeverThePlayerAndTwoClicksGiveOneSwing) {
  take("axe");
  // A target one step before the eyes, where the blow lands.
  game::RangeDummy* dummy = target(1, 1);
  auto* panel = game::toolWeaponCanvas::instance.get();
  ASSERT_NE(panel, nullptr);
  const int health = Vostrel::_LifesFull;
  click();
  seconds(0.2f);
  click();
  EXPECT_FLOAT_EQ(dummy->_LastDamage, 0) << "the blow lands 0.3 s after the click";
  seconds(0.3f);
  EXPECT_FLOAT_EQ(dummy->_LastDamage, 40);
  EXPECT_FLOAT_EQ(dummy->_Lifes, 960);
  seconds(1.0f);
  EXPECT_FLOAT_EQ(dummy->_Lifes, 960) << "the second click was inside the 1.1 s recovery";
  EXPECT_EQ(Vostrel::_LifesFull, health);
  // The blow is an object of its own and must be gone once the swing is over.
  EXPECT_TRUE(world.findObjectsOfType<game::DamageMeleeWeapon>().empty());
}

// The boxes are 0.2 m deep and stand 0.1 m apart, so they overlap and the blow can touch both.
// Which one is hurt is left open; the sum shows that only one was, since two hits would add up to
// 100.
TEST_F(Hits, OneBlowHurtsOnlyOneOfTwoTargetsInside) {
  game::RangeDummy* a = target(1, 1);
  game::RangeDummy* b = target(1, 1.1f);
  auto t = world.resources().load<engine::Template>("Objects/damage/DamageMeleeWeapon");
  engine::GameObject* blow = world.instantiate(*t, eye().position() + eye().forward(), engine::Quat(1, 0, 0, 0));
  auto* hit = blow->getComponent<game::DamageMeleeWeapon>();
  // Set before any frame is stepped, so the blow already has its damage and spares the player when
  // physics first reports what it touches.
  hit->_DamageValue = 50;
  hit->_ignorePlayer = true;
  frames(10);
  EXPECT_FLOAT_EQ(a->_LastDamage + b->_LastDamage, 50);
}

struct Blast : test::Combat {
  /// An explosion `distance` m from the player's feet; returns the health lost.
  int explodeAt(float distance) {
    // Health is refilled on each call, so the losses of several explosions in one test do not add
    // up.
    Vostrel::_LifesFull = 100;
    const engine::Vec3 feet = position();
    auto t = world.resources().load<engine::Template>("Objects/damage/Explosion");
    world.instantiate(*t, feet + engine::Vec3(distance, 0, 0), engine::Quat(1, 0, 0, 0));
    seconds(1);
    return 100 - Vostrel::_LifesFull;
  }
};

// The damage does not fall off with distance: 20 at the centre and 20 at 2.5 m, then nothing at 4
// m. The full second inside explodeAt would expose a blast that hurts on more than one step.
TEST_F(Blast, HurtsAtTheCentreAndTheEdgeButNotBeyondAndOnlyOnce) {
  EXPECT_EQ(explodeAt(0), 20);
  EXPECT_EQ(explodeAt(2.5f), 20);
  EXPECT_EQ(explodeAt(4.f), 0);
}

TEST_F(Blast, TakesTheLastHealthAndALifeThroughThePlayersOwnDamage) {
  Vostrel::_Lifes = 3;
  // Less than the 20 a blast takes, so this one is fatal and costs one of the three lives.
  Vostrel::_LifesFull = 15;
  auto t = world.resources().load<engine::Template>("Objects/damage/Explosion");
  world.instantiate(*t, position(), engine::Quat(1, 0, 0, 0));
  seconds(0.5f);
  EXPECT_EQ(Vostrel::_Lifes, 2);
  EXPECT_EQ(Vostrel::_StatePlayer, "dead");
}

// One hit of 20 leaves the barrel whole, and 60 in all sets it off. The barrel stands 20 m away,
// beyond the blast's reach, so the player is not involved.
TEST_F(Blast, TheBarrelGoesOnceShotEnoughAndTheSmokeGoesLater) {
  engine::GameObject* barrel = world.createObject("Barrel");
  barrel->transform().setPosition(position() + engine::Vec3(20, 0, 0));
  auto* b = barrel->addComponent<game::ExplosiveBarrel>();
  b->Damage(20, "");
  frames(10);
  EXPECT_TRUE(world.findObjectsOfType<game::SphereDamageBoom>().empty());
  b->Damage(20, "");
  b->Damage(20, "");
  // Checked before any frame passes: the blast is made within the Damage call, and there is
  // exactly one.
  EXPECT_EQ(world.findObjectsOfType<game::SphereDamageBoom>().size(), 1u);
  seconds(0.3f);
  EXPECT_EQ(world.find("Barrel"), nullptr);
  seconds(4.2f);
  EXPECT_TRUE(world.findObjectsOfType<game::SphereDamageBoom>().empty());
}

struct Binoculars : test::Combat {
  // gtest constructs the fixture before it calls SetUp, so the flag is already set by then. The
  // test needs a render system because it reads the fog.
  Binoculars() { withRendering = true; }
};

TEST_F(Binoculars, ZoomNarrowsPushesOutAndClosingRestoresAll) {
  auto* render = engine::RenderSystem::of(*player());
  ASSERT_NE(render, nullptr);
  // Known distances make the zoom's factor of 1.7 checkable: 8 becomes 13.6 and 40 becomes 68.
  render->fog().start = 8;
  render->fog().end = 40;
  take("binokol");
  auto* shoot = player()->_cameraShoot.get();
  const float angle = shoot->fieldOfView, far = shoot->farClipPlane;
  auto* panel = game::BinokolCanvas::instance.get();
  ASSERT_NE(panel, nullptr);
  panel->_Click();
  EXPECT_FLOAT_EQ(shoot->fieldOfView, angle / 3);
  EXPECT_FLOAT_EQ(shoot->farClipPlane, far * 2);
  EXPECT_FLOAT_EQ(render->fog().start, 8 * 1.7f);
  EXPECT_FLOAT_EQ(render->fog().end, 40 * 1.7f);
  // Taking another item closes the binoculars while they are still zoomed, so angle, far plane and
  // fog must all return to their earlier values, and the main camera must come back on.
  take("key_blue");
  EXPECT_FLOAT_EQ(shoot->fieldOfView, angle);
  EXPECT_FLOAT_EQ(shoot->farClipPlane, far);
  EXPECT_FLOAT_EQ(render->fog().start, 8);
  EXPECT_FLOAT_EQ(render->fog().end, 40);
  EXPECT_TRUE(player()->_cameraMain->enabled());
}

}  // namespace
