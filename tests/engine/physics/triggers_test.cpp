// Trigger enter, stay and exit for every kind of body and change.
#include <functional>

#include "physics_fixture.h"

namespace engine::physics::test {
namespace {

// Records trigger events step by step and reduces those of one pair of bodies to a short string
// such as "EsX", which the tests compare. Stepping also drains the world's queue into a log, so
// events have to be gathered through that helper or taken by hand. The large table runs its cases
// in one shared world and cleans up after each, leaving the floor in place. Two smaller tests look
// at the raw events instead: which body comes first, what user data they carry and how many there
// are.
class TriggerTest : public PhysicsTest {
 public:
  /// The phases seen for the pair (trigger, other), with stays folded into one.
  std::string phases(BodyId trig, BodyId other) {
    std::string out;
    for (const auto& e : log_) {
      // Accepts the pair either way round, since with two triggers a test need not know which one
      // is reported as a.
      const bool match = (e.a == trig && e.b == other) || (e.a == other && e.b == trig);
      if (!match) continue;
      const char c = e.phase == TriggerPhase::Enter ? 'E' : e.phase == TriggerPhase::Exit ? 'X' : 's';
      // The number of stays depends on how many steps ran, so a run of them counts once: E, s, s,
      // s, X becomes "EsX". An enter or exit that came twice would still show.
      if (c == 's' && !out.empty() && out.back() == 's') continue;
      out += c;
    }
    return out;
  }
  void steps(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) {
      world.step(dt);
      // Taken after each step, so the log keeps the events in the order of the steps that made
      // them.
      for (auto& e : world.takeTriggerEvents()) log_.push_back(e);
    }
  }
  BodyId kinematicCapsule(Vec3 at) {
    BodyDesc d;
    d.name = "bot";
    // The centre offset is half the height, so the position is at the feet, as it is for the
    // walker.
    d.shape = Shape::capsule(0.4f, 1.8f, 1, {0, 0.9f, 0});
    d.motion = Motion::Kinematic;
    d.position = at;
    d.userData = 42;
    return world.createBody(d);
  }
  std::vector<TriggerEvent> log_;
};

TEST_F(TriggerTest, EnterAndExitForEachKindOfBody) {
  struct Case {
    const char* label;
    // The bodies come back through references because the order in which they are made is part of
    // what some cases test.
    std::function<void(TriggerTest&, BodyId& trig, BodyId& other)> run;
    const char* expected;
  };
  const Case cases[] = {
      {"character walks through a volume",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         trig = t.addBox({0, 1, 2}, {2, 2, 1}, "door zone", 0, true);
         other = t.addWalker({0, 0, 0});
         // About 0.3 m of walking brings the walker's front to roughly z = 0.7, still short of the
         // volume's face at 1.5, so no enter is due yet.
         t.walk(other, {0, 0, 3}, 0.1f);
         t.steps(1);
         for (int i = 0; i < 60; ++i) {
           // Each move advances 0.1 m, so 60 of them carry the walker well past the volume's far
           // face at 2.5.
           t.world.move(other, Vec3(0, -0.1f, 3) / 30.f);
           t.steps(1);
         }
       },
       "EsX"},
      {"navigation agent (kinematic) carried through a volume",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         trig = t.addBox({0, 1, 2}, {2, 2, 1}, "hunt zone", 0, true);
         other = t.kinematicCapsule({0, 0, 0});
         // Goes from z = 0 to 4 in steps of 0.1 m. With a radius of 0.4 the capsule is clear of
         // the volume beyond 2.9.
         for (int i = 0; i <= 40; ++i) {
           t.world.setTransform(other, {0, 0, 0.1f * float(i)}, Quat(1, 0, 0, 0));
           t.steps(1);
         }
       },
       "EsX"},
      {"falling rigid body's own trigger touches the static floor",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         BodyDesc d;
         d.shape = Shape::sphere(0.3f);
         d.motion = Motion::Dynamic;
         d.trigger = true;
         d.position = {0, 2, 0};
         trig = t.world.createBody(d);
         other = t.floor;
         // Two seconds of fall are nearly 20 m. The sphere touches the floor's top at y = 0.3 and
         // leaves its underside at -1.3.
         t.steps(100);  // with nothing solid it falls on through the floor
       },
       "EsX"},
      {"volume enabled while already overlapping",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         other = t.addWalker({0, 0, 0});
         BodyDesc d;
         d.shape = Shape::sphere(2.f);
         d.position = {0, 1, 0};
         d.trigger = true;
         d.enabled = false;
         trig = t.world.createBody(d);
         t.steps(3);
         t.world.setEnabled(trig, true);
         // The first step gives the enter and the other two give stays. The sphere reaches the
         // floor as well, but phases() looks at this pair alone.
         t.steps(3);
       },
       "Es"},
      {"volume created while already overlapping",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         other = t.kinematicCapsule({0, 0, 0});
         t.steps(2);
         trig = t.addBox({0, 1, 0.5f}, {1, 1, 1}, "hit box", 0, true);
         // One step leaves room for the enter but for no stay, hence "E" instead of "Es".
         t.steps(1);
       },
       "E"},
      {"volume moved onto a body",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         other = t.addWalker({0, 0, 0});
         trig = t.addBox({10, 1, 0}, {1, 1, 1}, "blast", 0, true);
         t.steps(2);
         t.world.setTransform(trig, {0, 1, 0}, Quat(1, 0, 0, 0));
         t.steps(2);
       },
       "Es"},
      {"trigger disabled while overlapping",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         other = t.addWalker({0, 0, 0});
         trig = t.addBox({0, 1, 0}, {2, 2, 2}, "ladder", 0, true);
         t.steps(2);
         // The bodies never move apart, so the exit has to come from the disabling itself.
         t.world.setEnabled(trig, false);
         t.steps(2);
       },
       "EsX"},
      {"other side disabled while overlapping",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         other = t.addWalker({0, 0, 0});
         trig = t.addBox({0, 1, 0}, {2, 2, 2}, "ladder", 0, true);
         t.steps(2);
         t.world.setEnabled(other, false);
         t.steps(2);
       },
       "EsX"},
      {"trigger removed while overlapping",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         other = t.kinematicCapsule({0, 0, 0});
         trig = t.addBox({0, 1, 0}, {2, 2, 2}, "ladder", 0, true);
         t.steps(2);
         // The id stays useful after the removal: phases() still matches the exit event by it.
         t.world.removeBody(trig);
         t.steps(2);
       },
       "EsX"},
      {"other side removed while overlapping",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         other = t.kinematicCapsule({0, 0, 0});
         trig = t.addBox({0, 1, 0}, {2, 2, 2}, "ladder", 0, true);
         t.steps(2);
         t.world.removeBody(other);
         t.steps(2);
       },
       "EsX"},
      {"two static colliders never report",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         other = t.addBox({0, 1, 0}, {1, 1, 1}, "wall");
         trig = t.addBox({0, 1, 0}, {2, 2, 2}, "zone", 0, true);
         t.steps(3);
       },
       ""},
      {"layers that do not collide never report",
       [](TriggerTest& t, BodyId& trig, BodyId& other) {
         other = t.kinematicCapsule({0, 0, 0});
         t.world.setLayer(other, 9);
         trig = t.addBox({0, 1, 0}, {2, 2, 2}, "zone", 2, true);
         // Nothing turns this pair of layers back on, and the world is shared, so a case added
         // after this one would inherit the setting.
         t.world.setLayersCollide(2, 9, false);
         t.steps(3);
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    log_.clear();
    BodyId trig, other;
    c.run(*this, trig, other);
    EXPECT_EQ(phases(trig, other), c.expected);
    // Some cases have already removed one of the bodies, so this call must cope with an id that is
    // no longer in the world.
    world.removeBody(trig);
    if (other != floor) world.removeBody(other);
    // Removing a body that still overlaps queues an exit. Draining the queue here keeps it out of
    // the next case's log.
    world.takeTriggerEvents();
  }
}

TEST_F(TriggerTest, EventsNameTheTriggerFirstAndCarryUserData) {
  const BodyId bot = kinematicCapsule({0, 0, 0});
  BodyDesc d;
  d.shape = Shape::box(Vec3(2.f));
  d.position = {0, 1, 0};
  d.trigger = true;
  d.userData = 7;
  const BodyId zone = world.createBody(d);
  steps(1);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].phase, TriggerPhase::Enter);
  // The zone was created after the bot yet is named first, so the order follows the trigger role
  // and not the age of the bodies.
  EXPECT_EQ(log_[0].a, zone);
  EXPECT_EQ(log_[0].b, bot);
  EXPECT_EQ(log_[0].userA, 7u);
  EXPECT_EQ(log_[0].userB, 42u);
  world.removeBody(bot);
  // The exit can be taken straight after the removal, without another step.
  const auto exits = world.takeTriggerEvents();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].phase, TriggerPhase::Exit);
  EXPECT_EQ(exits[0].userB, 42u) << "user data survives the removal";
}

TEST_F(TriggerTest, TwoTriggersReportOncePerStep) {
  const BodyId a = kinematicCapsule({0, 0.1f, 0});  // clear of the floor
  world.setTrigger(a, true);
  const BodyId b = addBox({0, 1, 0}, {1, 1, 1}, "zone", 0, true);
  steps(2);
  EXPECT_EQ(phases(a, b), "Es");
  // One enter and one stay for two steps. Reporting the pair once per trigger would give four
  // events, and phases() alone would not reveal a doubled stay.
  EXPECT_EQ(log_.size(), 2u);
}

}  // namespace
}  // namespace engine::physics::test
