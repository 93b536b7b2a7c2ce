// Physics through scene objects: colliders, rigid bodies, the mover, rays and
// trigger callbacks delivered to behaviours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"

namespace engine {
namespace {

// Drives physics through game objects: components are added, the world is stepped, and the results
// are read back from transforms, scene-level ray helpers and recorded trigger callbacks. The
// fixture registers the component types, installs the physics subsystem and lays a floor before
// each test. Its helpers build boxes and a player, and advance time in frames of this length. A
// probe behaviour on an object keeps the callbacks it receives as strings, so that a test can
// compare their whole order.
constexpr float kFrame = 1.f / 60.f;

/// Writes down every trigger callback its object gets.
class TriggerProbe : public Behaviour {
  HL_COMPONENT(TriggerProbe, Behaviour)
 public:
  std::vector<std::string> seen;  // "enter Player", "exit Ladder", ...
  // Sampled inside the exit callback, so it tells whether the other collider was already marked
  // destroyed when the exit was delivered.
  bool destroyedOther = false;
  void onTriggerEnter(Collider& other) override { seen.push_back("enter " + other.gameObject().name()); }
  void onTriggerExit(Collider& other) override {
    seen.push_back("exit " + other.gameObject().name());
    destroyedOther = other.isDestroyed();
  }
  int count(const std::string& what) const { return int(std::count(seen.begin(), seen.end(), what)); }
};

class PhysicsScene : public ::testing::Test {
 public:
  void SetUp() override {
    registerSceneTypes();
    registerPhysicsTypes();
    registerClass<TriggerProbe>();
    // Keeps warnings and anything more severe, so a test can check both how many were logged and
    // what they say. The sink captures this fixture, so TearDown has to replace it before the
    // fixture goes away.
    log::setSink([this](log::Level level, std::string_view where, std::string_view message) {
      if (level >= log::Level::Warning) warnings.push_back(std::string(where) + ": " + std::string(message));
    });
    physics = world.addSubsystem(std::make_unique<PhysicsSystem>());
    floor = box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  }
  void TearDown() override { log::setSink({}); }

  GameObject* box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    auto* b = o->addComponent<BoxCollider>();
    b->setSize(size);
    b->setIsTrigger(trigger);
    return o;
  }
  GameObject* player(Vec3 feet) {
    GameObject* o = world.createObject("Player");
    o->setTag("Player");
    o->transform().setPosition(feet);
    auto* m = o->addComponent<CharacterMover>();
    m->radius = 0.4f;
    m->height = 1.8f;
    // Half the height, which puts the object's origin at the feet: the capsule spans 0 to 1.8 m
    // above it.
    m->center = {0, 0.9f, 0};
    m->stepOffset = 0.36f;
    o->addComponent<TriggerProbe>();
    return o;
  }
  void frames(int n, const std::function<void()>& each = {}) {
    for (int i = 0; i < n; ++i) {
      // Runs before the step, so a move made here is already in place when that frame's triggers
      // are worked out.
      if (each) each();
      world.step(kFrame);
    }
  }

  World world;
  PhysicsSystem* physics = nullptr;
  GameObject* floor = nullptr;
  std::vector<std::string> warnings;
};

TEST_F(PhysicsScene, MoverLandsMovesItsObjectAndIsHitByRays) {
  GameObject* p = player({0, 2, 0});
  auto* mover = p->getComponent<CharacterMover>();
  float vy = 0.f;
  // 90 frames are 1.5 s. Falling 2 m takes about 0.64 s, so the rest of the time is spent standing
  // on the floor.
  frames(90, [&] {
    // On the ground the speed is held at -1 instead of adding up, which keeps pressing the mover
    // down so that it goes on finding the floor.
    vy = mover->isGrounded() ? -1.f : vy - 9.81f * kFrame;
    mover->move(Vec3(0, vy, 0) * kFrame);
  });
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_NEAR(p->transform().position().y, 0.f, 0.03f);
  const auto hit = physicsRay(world, {0, 1, -5}, {0, 0, 1}, 10.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject(), p);
  EXPECT_NEAR(hit->distance, 5.f - 0.4f, 1e-3f);
  // Disabled, it is out of the world and the script places the object.
  mover->setEnabled(false);
  // No frame runs between disabling the mover and this ray, so the change has to take effect at
  // once.
  EXPECT_EQ(physicsRayObject(world, {0, 1, -5}, {0, 0, 1}, 10.f), nullptr);
  p->transform().setPosition({3, 0, 0});
  mover->setEnabled(true);
  mover->move({0, -0.01f, 0});
  // The move must start from where the script put the object. Had the mover resumed from its old
  // place, x would be back at 0.
  EXPECT_NEAR(p->transform().position().x, 3.f, 1e-4f);
  EXPECT_EQ(physicsRayObject(world, {3, 1, -5}, {0, 0, 1}, 10.f), p);
}

TEST_F(PhysicsScene, RaysUseObjectLayersAndScaledColliders) {
  GameObject* wall = box("Wall", {0, 1, 5}, {1, 1, 1});
  wall->transform().setLocalScale({4, 2, 2});  // 2 m thick now: its face is at z = 4
  GameObject* crate = box("Crate", {0, 1, 2}, {1, 1, 1});
  crate->setLayer(9);
  frames(1);
  EXPECT_EQ(physicsRayObject(world, {0, 1, 0}, {0, 0, 1}), crate);
  const auto hit = physicsRay(world, {0, 1, 0}, {0, 0, 1}, physics::kUnlimited, ~(1u << 9));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject(), wall);
  EXPECT_NEAR(hit->distance, 4.f, 1e-3f);
  // Deactivating the crate has to clear the way for the next ray without a step in between.
  crate->setActive(false);
  EXPECT_EQ(physicsRayObject(world, {0, 1, 0}, {0, 0, 1}), wall);
  // The sphere reaches z = 3.5 + 0.6 = 4.1, just past the wall's face at 4. The floor is 1 m below
  // its centre and out of reach.
  EXPECT_EQ(physicsOverlapSphere(world, {0, 1, 3.5f}, 0.6f).size(), 1u);
}

TEST_F(PhysicsScene, RigidBodyAddedAtRunTimeFallsLandsAndCanBeMadeKinematic) {
  GameObject* weapon = world.createObject("Weapon");
  weapon->transform().setPosition({0, 1.5f, 0});
  weapon->addComponent<BoxCollider>()->setSize({0.2f, 0.2f, 1});
  auto* rb = weapon->addComponent<Rigidbody>();
  // The force is added before any frame has run and has to last until the first step. Without it
  // the weapon would be below 1.5 after five frames.
  rb->addForce({0, 100, 0});
  frames(5);
  EXPECT_GT(weapon->transform().position().y, 1.5f) << "pushed up first";
  frames(180);
  // At rest the centre sits half the box's 0.2 m height above the floor.
  EXPECT_NEAR(weapon->transform().position().y, 0.1f, 0.03f);
  rb->setIsKinematic(true);
  weapon->transform().setPosition({2, 3, 0});
  // Half a second of free fall would cost about 1.2 m, so staying at 3 shows that gravity no
  // longer moves it.
  frames(30);
  EXPECT_NEAR(weapon->transform().position().y, 3.f, 1e-4f);
  EXPECT_EQ(physicsRayObject(world, {2, 5, 0}, {0, -1, 0}), weapon) << "the kinematic body follows its object";
}

TEST_F(PhysicsScene, RigidBodyWithoutCollidersFallsThroughEverything) {
  GameObject* camera = world.createObject("Camera");
  camera->transform().setPosition({0, 2, 0});
  camera->addComponent<Rigidbody>();
  frames(60);
  // One second of fall is about 4.9 m, which takes the camera from 2 to roughly -2.9, through the
  // floor at 0. The ray below confirms that the floor really was in the way.
  EXPECT_LT(camera->transform().position().y, -2.f);
  EXPECT_EQ(physicsRayObject(world, {0, 10, 0}, {0, -1, 0}), floor);
}

TEST_F(PhysicsScene, TriggerCallbacksReachBothObjects) {
  struct Case {
    const char* label;
    // A Ref is returned instead of a raw pointer because one case destroys the volume before the
    // checks run.
    std::function<Ref<GameObject>(PhysicsScene&)> run;  // returns the volume
    std::vector<std::string> volumeSaw, playerSaw;
  };
  const Case cases[] = {
      {"the player walks through a volume",
       [](PhysicsScene& t) {
         const Ref<GameObject> v(t.box("Zone", {0, 1, 2}, {2, 2, 1}, true));
         v->addComponent<TriggerProbe>();
         GameObject* p = t.player({0, 0, 0});
         auto* m = p->getComponent<CharacterMover>();
         // 80 frames at 3 m/s cover 4 m. The volume spans z = 1.5 to 2.5, so with a radius of 0.4
         // the player touches it from about 1.1 to 2.9 and ends up clear of it.
         t.frames(80, [m] { m->move(Vec3(0, -1, 3) * kFrame); });
         return v;
       },
       {"enter Player", "exit Player"},
       {"enter Zone", "exit Zone"}},
      {"a volume made where the player stands",
       [](PhysicsScene& t) {
         t.player({0, 0, 0});
         t.frames(2);
         const Ref<GameObject> v(t.box("Blast", {0, 1, 0}, {1, 1, 1}, true));
         v->addComponent<TriggerProbe>();
         t.frames(2);
         return v;
       },
       {"enter Player"},
       {"enter Blast"}},
      {"the volume's object deactivated",
       [](PhysicsScene& t) {
         t.player({0, 0, 0});
         const Ref<GameObject> v(t.box("Ladder", {0, 1, 0}, {2, 2, 2}, true));
         v->addComponent<TriggerProbe>();
         t.frames(2);
         // The player hears the exit but the ladder does not: its own object is inactive by then,
         // so its expected list stops at the enter.
         v->setActive(false);
         t.frames(2);
         return v;
       },
       {"enter Player"},
       {"enter Ladder", "exit Ladder"}},
      {"the volume destroyed",
       [](PhysicsScene& t) {
         t.player({0, 0, 0});
         const Ref<GameObject> v(t.box("Ladder", {0, 1, 0}, {2, 2, 2}, true));
         v->addComponent<TriggerProbe>();
         t.frames(2);
         v->destroy();
         t.frames(2);
         return v;
       },
       {"enter Player"},
       {"enter Ladder", "exit Ladder"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from an empty world, so that find("Player") below cannot return an earlier
    // case's player. The floor goes too and has to be rebuilt.
    world.clear();
    floor = box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    const Ref<GameObject> volume = c.run(*this);
    GameObject* p = world.find("Player");
    ASSERT_NE(p, nullptr);
    // The volume's list is compared only while the Ref still tests true; the player's list is
    // checked in every case.
    if (volume) {
      EXPECT_EQ(volume->getComponent<TriggerProbe>()->seen, c.volumeSaw);
    }
    EXPECT_EQ(p->getComponent<TriggerProbe>()->seen, c.playerSaw);
  }
}

TEST_F(PhysicsScene, ExitNamesADestroyedColliderThatStillReadsItsObject) {
  GameObject* zone = box("Zone", {0, 1, 0}, {4, 2, 4}, true);
  auto* probe = zone->addComponent<TriggerProbe>();
  GameObject* bot = world.createObject("Bot");
  bot->addComponent<CapsuleCollider>();
  // Kinematic, so the bot does not fall and stays inside the zone, which spans y = 0 to 2, until
  // it is destroyed.
  bot->addComponent<Rigidbody>()->isKinematic = true;
  bot->transform().setPosition({0, 1.2f, 0});
  frames(2);
  bot->destroy();
  frames(2);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"enter Bot", "exit Bot"}));
  EXPECT_TRUE(probe->destroyedOther);
}

TEST_F(PhysicsScene, FallingItemsOwnTriggerTouchesTheFloor) {
  // An item with only a trigger volume and a rigid body, as dropped loot is.
  GameObject* item = box("Item", {0, 1, 0}, {0.3f, 0.3f, 0.3f}, true);
  auto* probe = item->addComponent<TriggerProbe>();
  item->addComponent<Rigidbody>();
  frames(60);
  ASSERT_FALSE(probe->seen.empty());
  // The item's bottom meets the floor after falling 0.85 m, about 25 frames in. With no solid
  // collider it may sink on through, so just the first callback is compared.
  EXPECT_EQ(probe->seen.front(), "enter Floor");
}

TEST_F(PhysicsScene, BadColliderSizeIsLoggedOnceAndFixedLater) {
  std::string error;
  const auto tpl = Template::parseText(
      R"({"name": "Shelf", "components": [{"type": "BoxCollider", "fields": {"size": [0, 1, 1]}}]})", "Objects/shelf",
      nullptr, error);
  ASSERT_TRUE(tpl) << error;
  GameObject* o = world.instantiate(*tpl, Vec3(0, 3, 0), Quat(1, 0, 0, 0));
  auto* b = o->getComponent<BoxCollider>();
  frames(5);
  // Five frames with the same bad size give one warning, not one per frame.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Shelf"), std::string::npos) << warnings[0];
  EXPECT_FALSE(b->bodyId());
  // Written straight to the field, without the setter: the next frame must notice the new value
  // and make the body that was refused before.
  b->size = {1, 1, 1};
  frames(1);
  EXPECT_TRUE(b->bodyId());
  // A bad size later keeps the body as it was.
  b->setSize({1, -1, 1});
  frames(3);
  EXPECT_EQ(warnings.size(), 2u);
  // The ray still finds the shelf, so the rejected size did not cost it the body made from the
  // good one.
  EXPECT_EQ(physicsRayObject(world, {0, 10, 0}, {0, -1, 0}), o);
}

TEST_F(PhysicsScene, TemplateFieldsMakeTheColliders) {
  std::string error;
  const auto tpl = Template::parseText(R"({"name": "Door", "layer": 4, "scale": 2, "components": [
      {"type": "BoxCollider", "fields": {"size": [1, 1, 0.1], "center": [0, 0.5, 0]}},
      {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.25}}]})",
                                      "Objects/door", nullptr, error);
  ASSERT_TRUE(tpl) << error;
  GameObject* door = world.instantiate(*tpl, Vec3(0, 0, 3), Quat(1, 0, 0, 0));
  const auto hit = physicsRay(world, {0, 1, 0}, {0, 0, 1}, 10.f, 1u << 4);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject(), door);
  // The scale of 2 applies to size and centre alike. The box is 0.2 m thick, so its face is at 3 -
  // 0.1, and its centre is raised to y = 1, level with the ray.
  EXPECT_NEAR(hit->distance, 3.f - 0.1f, 1e-3f);
  const auto trig = physicsRay(world, {0, 0, 0}, {0, 0, 1}, 10.f, 1u << 4, true);
  ASSERT_TRUE(trig.has_value());
  EXPECT_TRUE(trig->collider->isTrigger);
  // The scaled radius is 0.25 * 2 = 0.5, so the trigger's surface at 2.5 comes before the box at
  // 2.9.
  EXPECT_NEAR(trig->distance, 3.f - 0.5f, 1e-3f);
}

TEST_F(PhysicsScene, GravityIsReadAndSetThroughTheWorld) {
  EXPECT_EQ(physicsGravity(world), Vec3(0, -9.81f, 0));
  setPhysicsGravity(world, {0, -1, 0});
  EXPECT_EQ(physicsGravity(world), Vec3(0, -1, 0));
  // A world with no physics subsystem still reports the default gravity, and its rays miss instead
  // of failing.
  World bare;
  EXPECT_EQ(physicsGravity(bare), Vec3(0, -9.81f, 0));
  EXPECT_FALSE(physicsRay(bare, {0, 0, 0}, {0, 0, 1}).has_value());
}

}  // namespace
}  // namespace engine
