/*
 * Checks when a world calls its components' hooks and how objects are found, parented, hidden and
 * destroyed. A typical test builds objects, lets Probe components write "label.hook" into the
 * shared callLog(), runs world.step() and compares the log with the expected order. Create, enable
 * and disable hooks can run inside the call that causes them, while start, update and final
 * destruction wait for step(), so where a test clears the log decides what it measures. Further
 * tests use a component that spawns another from a hook and one looked up by interface, and cover
 * the maths helpers, the random generator, scaled time and missing resources.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "probe.h"

using ::testing::ElementsAre;
using test::callLog;
using test::Probe;

namespace {

// Gives the shared fixture its own suite name. A new engine world is made for each test, but
// callLog() is static and is emptied by SetUp.
struct Lifecycle : test::World {};

TEST_F(Lifecycle, FirstFrameIsDeferredAndRunsBeforeUpdate) {
  auto* o = world.createObject("a");
  callLog().clear();
  auto* p = o->addComponent<Probe>();
  // Creation hooks run inside addComponent, before the creator sets fields.
  EXPECT_THAT(callLog(), ElementsAre("?.create", "?.enable"));
  p->label = "a";
  callLog().clear();
  world.step(1 / 60.f);
  EXPECT_THAT(callLog(), ElementsAre("a.start", "a.update", "a.late"));
}

TEST_F(Lifecycle, TableOfTransitions) {
  auto* parent = world.createObject("p");
  auto* child = world.createObject("c", parent);
  probe(parent, "p");
  probe(child, "c");
  // Uses up the start hooks, so none appears in the expected lists below.
  world.step(0.016f);

  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  // The cases run in sequence on the same two objects, each from the state the one before left:
  // the second needs the parent hidden by the first, and the last destroys both. Reordering them
  // changes the expected logs.
  std::vector<Case> cases = {
      {"deactivate parent is immediate for the subtree", [&] { parent->setActive(false); },
       {"p.disable", "c.disable"}},
      {"a frame while inactive runs nothing", [&] { world.step(0.016f); }, {}},
      {"reactivate enables parents before children", [&] { parent->setActive(true); }, {"p.enable", "c.enable"}},
      {"destroy waits for the end of the frame, children first",
       [&] {
         parent->destroy();
         // The marker separates the destroy call from the frame. Nothing stands before it in the
         // expected log, so destroy() runs no hook itself, and both objects still get a full
         // update in their last frame.
         callLog().push_back("--");
         world.step(0.016f);
       },
       {"--", "p.update", "c.update", "p.late", "c.late", "c.disable", "c.destroy", "p.disable", "p.destroy"}},
  };
  for (auto& c : cases) {
    callLog().clear();
    c.act();
    EXPECT_EQ(callLog(), c.expected) << c.what;
  }
}

TEST_F(Lifecycle, ObjectCreatedInactiveGetsHooksWhenFirstActivated) {
  auto* o = world.createObject("x");
  // Hiding the object before the component is added holds back even the create hook. By the time
  // it runs, probe() has set the label, so the log shows "x" and not "?".
  o->setActive(false);
  probe(o, "x");
  world.step(0.016f);
  EXPECT_TRUE(callLog().empty());
  o->setActive(true);
  EXPECT_THAT(callLog(), ElementsAre("x.create", "x.enable"));
  callLog().clear();
  world.step(0.016f);
  EXPECT_THAT(callLog(), ElementsAre("x.start", "x.update", "x.late"));
}

TEST_F(Lifecycle, DestroyedInCreationFrameNeverStarts) {
  auto* o = world.createObject("x");
  probe(o, "x");
  o->destroy();
  // Drops the create and enable entries, which were logged inside probe(). As those hooks did run,
  // disable and destroy follow at the end of the frame, but start and update are left out.
  callLog().clear();
  world.step(0.016f);
  EXPECT_THAT(callLog(), ElementsAre("x.disable", "x.destroy"));
}

TEST_F(Lifecycle, RefReadsNoneAfterDestroyButStrongKeepsCallsHarmless) {
  auto* o = world.createObject("x");
  Probe* p = probe(o, "x");
  engine::Ref<Probe> ref(p);
  engine::Ref<engine::GameObject> oref(o);
  engine::Strong<Probe> strong(p);
  // A position away from the origin, so that reading the origin after the destroy shows a real
  // change.
  o->transform().setPosition({1, 2, 3});
  o->destroy();
  EXPECT_TRUE(ref);  // still there until the end of the frame
  world.step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(oref);
  EXPECT_TRUE(ref == nullptr);
  // A Strong still tests true after the destroy, so the object can be reached; alive() is what
  // tells that it is gone.
  ASSERT_TRUE(strong);
  EXPECT_FALSE(strong.alive());
  // The dead object's placement reads as the origin and setters do nothing.
  strong->transform().setPosition({5, 5, 5});
  EXPECT_EQ(strong->transform().position(), engine::Vec3(0));
  EXPECT_TRUE(engine::callMethod(*strong, "Ping"));
}

TEST_F(Lifecycle, FindsSeeSameFrameInstancesInCreationOrderActiveOnly) {
  auto* a = world.createObject("a");
  auto* b = world.createObject("b");
  auto* c = world.createObject("c");
  probe(a, "a");
  probe(b, "b");
  probe(c, "c");
  b->setActive(false);
  c->setTag("Bot");
  auto found = world.findObjectsOfType<Probe>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->label, "a");
  EXPECT_EQ(found[1]->label, "c");
  EXPECT_EQ(world.findObjectOfType<Probe>()->label, "a");
  EXPECT_EQ(world.findWithTag("Bot"), c);
  // Lookup by name skips hidden objects, as the typed search above does.
  EXPECT_EQ(world.find("b"), nullptr);
  EXPECT_EQ(world.findAll("Probe").size(), 2u);
  EXPECT_TRUE(world.findAll("NoSuchClass").empty());
  auto* cc = world.createObject("kid", c);
  // A path names the parent first, then the child.
  EXPECT_EQ(world.find("c/kid"), cc);
}

TEST_F(Lifecycle, ComponentsByClassAndInChildrenAndParent) {
  auto* root = world.createObject("root");
  auto* kid = world.createObject("kid", root);
  probe(kid, "k");
  EXPECT_EQ(root->getComponent<Probe>(), nullptr);
  EXPECT_NE(root->getComponentInChildren<Probe>(), nullptr);
  // The upward search begins with the object itself: the probe is on the kid, not on the root.
  EXPECT_EQ(kid->getComponentInParent<Probe>()->label, "k");
  EXPECT_NE(kid->getComponent<engine::Behaviour>(), nullptr);  // by base class
  kid->setActive(false);
  // The downward search passes over hidden objects unless its argument is true.
  EXPECT_EQ(root->getComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(root->getComponentInChildren<Probe>(true), nullptr);
}

TEST_F(Lifecycle, RemoveComponentAtFrameEnd) {
  auto* o = world.createObject("o");
  Probe* p = probe(o, "p");
  world.step(0.016f);
  o->removeComponent(p);
  // Lookups stop finding the component at once, though its hooks wait for the frame. Unlike a
  // destroyed object, it gets no update in that last frame.
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  callLog().clear();
  world.step(0.016f);
  EXPECT_THAT(callLog(), ElementsAre("p.disable", "p.destroy"));
  EXPECT_TRUE(o->components().empty());
}

TEST_F(Lifecycle, TransformParentingKeepsOrResetsWorldPlacement) {
  auto* a = world.createObject("a");
  auto* b = world.createObject("b");
  a->transform().setPosition({10, 0, 0});
  a->transform().setRotation(engine::fromEuler({0, 90, 0}));
  b->transform().setPosition({10, 0, 5});
  // With true the world position stays and the local one is worked out anew; with false, further
  // down, the local position stays. That is why unparenting leaves b at world x = -5, its former
  // local x.
  b->transform().setParent(&a->transform(), true);
  EXPECT_NEAR(glm::distance(b->transform().position(), engine::Vec3(10, 0, 5)), 0, 1e-4);
  // yaw 90 faces +X: a point 5 ahead in world +Z is to the left (-X local).
  EXPECT_NEAR(b->transform().localPosition().x, -5, 1e-4);
  b->transform().setParent(nullptr, false);
  EXPECT_NEAR(b->transform().position().x, -5, 1e-4);
  EXPECT_NEAR(glm::distance(a->transform().forward(), engine::Vec3(1, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);
}

TEST(MathTest, EulerRoundTripAndRotateTowards) {
  for (engine::Vec3 e : {engine::Vec3(10, 20, 30), engine::Vec3(350, 180, 5), engine::Vec3(0, 270, 0)}) {
    engine::Vec3 back = engine::toEuler(engine::fromEuler(e));
    // Compares the rotations and not the angles, since different Euler triples can describe the
    // same rotation.
    EXPECT_LT(engine::angleBetween(engine::fromEuler(back), engine::fromEuler(e)), 1e-2);
  }
  engine::Quat a = engine::fromEuler({0, 0, 0}), b = engine::fromEuler({0, 90, 0});
  EXPECT_NEAR(engine::angleBetween(engine::rotateTowards(a, b, 30), a), 30, 1e-2);
  // The limit of 200 degrees exceeds the 90 between a and b, so the turn ends at b and does not
  // overshoot.
  EXPECT_NEAR(engine::angleBetween(engine::rotateTowards(a, b, 200), b), 0, 1e-2);
  EXPECT_EQ(engine::moveTowards(engine::Vec3(0), engine::Vec3(10, 0, 0), 3), engine::Vec3(3, 0, 0));
}

TEST(RandomTest, SeededAndInRange) {
  engine::Random a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
  for (int i = 0; i < 100; ++i) {
    int v = a.rangeInclusive(-2, 2);
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 2);
    EXPECT_LE(glm::length(a.insideUnitSphere()), 1.f);
  }
  // A range with equal ends returns that value.
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace

namespace {

// Creates a probe from one of its hooks, to see when the newcomer starts.
struct Spawner : engine::Behaviour {
  HL_COMPONENT(Spawner, engine::Behaviour)
 public:
  // Selects the hook that spawns. It is read when the first frame runs, so it must be set before
  // step().
  bool inStart = true;
  void spawn() {
    // Create and enable run inside addComponent and are logged as "?"; the label is in place
    // before the newcomer starts.
    auto* p = world().createObject("new")->addComponent<Probe>();
    p->label = "new";
  }
  void onStart() override {
    callLog().push_back("spawner.start");
    if (inStart) spawn();
  }
  void onUpdate() override {
    // Updates come every frame, so done limits the spawning to one.
    if (!inStart && !done) {
      done = true;
      callLog().push_back("spawner.update");
      spawn();
    }
  }
  bool done = false;
};

TEST_F(Lifecycle, ObjectsCreatedDuringFirstFramesStartInThatPhaseOthersNextFrame) {
  for (bool inStart : {true, false}) {
    // A separate world for each pass keeps the first pass's objects out of the second pass's log.
    engine::World w;
    auto* s = w.createObject("s")->addComponent<Spawner>();
    s->inStart = inStart;
    callLog().clear();
    w.step(0.016f);
    if (inStart) {
      EXPECT_THAT(callLog(), ElementsAre("spawner.start", "?.create", "?.enable", "new.start", "new.update",
                                         "new.late"));
    } else {
      // The newcomer is enabled during the update phase but gets neither start, update nor late
      // update until the next step.
      EXPECT_THAT(callLog(), ElementsAre("spawner.start", "spawner.update", "?.create", "?.enable"));
    }
    callLog().clear();
    w.step(0.016f);
    if (!inStart) {
      EXPECT_THAT(callLog(), ElementsAre("new.start", "new.update", "new.late"));
    }
  }
}

}  // namespace

namespace {

struct IHurt {
  HL_INTERFACE(IHurt)
  virtual ~IHurt() = default;
  virtual int hurt(int n) = 0;
};

// The interface is not the first base, so the cast must adjust the pointer.
struct Hurtable : engine::Behaviour, IHurt {
  HL_COMPONENT(Hurtable, engine::Behaviour)
 public:
  int lives = 3;
  int hurt(int n) override { return lives -= n; }
  static void registerType(engine::ClassBuilder<Hurtable>& c) { c.implements<IHurt>(); }
};

TEST_F(Lifecycle, ComponentsByInterfaceAdjustThePointer) {
  engine::registerClass<Hurtable>();
  auto* o = world.createObject("target");
  world.createObject("kid", o)->addComponent<Hurtable>();
  IHurt* h = o->getComponentInChildren<IHurt>();
  ASSERT_NE(h, nullptr);
  // Lives go from 3 to 2. Getting that through the interface pointer shows that it points at the
  // IHurt part of the object, not at its start.
  EXPECT_EQ(h->hurt(1), 2);
  // The component is on the kid, and getComponent looks at the object alone.
  EXPECT_EQ(o->getComponent<IHurt>(), nullptr);
  EXPECT_EQ(world.findObjectsOfType<IHurt>().size(), 1u);
}

TEST_F(Lifecycle, TimeScaleSlowsGameTimeAndWaitsButNotRealTime) {
  world.time().timeScale = 0.5f;
  for (int i = 0; i < 10; ++i) world.step(0.1f);
  // Ten steps of 0.1 s make 1.0 s of real time and, at half speed, 0.5 s of game time; deltaTime
  // holds the scaled step, 0.05.
  EXPECT_NEAR(world.time().time, 0.5, 1e-5);
  EXPECT_NEAR(world.time().realTime, 1.0, 1e-5);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
}

TEST_F(Lifecycle, MissingResourceIsLoggedOnceWithItsPath) {
  std::vector<std::string> lines;
  engine::log::setSink([&](engine::log::Level, std::string_view where, std::string_view m) {
    lines.push_back(std::string(where) + ": " + std::string(m));
  });
  // Three failed loads produce a single log line.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(world.resources().load<engine::Template>("Objects/nope"));
  // The sink refers to the local vector, so it must be replaced before the test returns.
  engine::log::setSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Objects/nope: missing template");
}

}  // namespace
