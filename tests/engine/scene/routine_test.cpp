/*
 * Tests coroutines that a component runs over several frames. Runner supplies the routines:
 * startRoutine() runs one up to its first wait, and world.step() resumes it once that wait is
 * over. The tests step a chosen number of frames through frames(), then read Runner's log or a
 * counter to see how far a routine got.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace {

struct Runner : engine::Behaviour {
  HL_COMPONENT(Runner, engine::Behaviour)
 public:
  std::vector<std::string> log;
  engine::Routine waits() {
    log.push_back("begin");
    co_await engine::WaitSeconds{0};
    log.push_back("next frame");
    co_await engine::WaitSeconds{0.05f};
    log.push_back("after 0.05");
    co_await engine::WaitUntil{[this] { return go; }};
    log.push_back("condition");
    co_await child();
    log.push_back("after child");
  }
  engine::Routine child() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    log.push_back("child done");
  }
  // Counts once on starting and once per frame, so after n frames the value is n + 1.
  engine::Routine counter(int* n) {
    for (;;) {
      ++*n;
      co_await engine::NextFrame{};
    }
  }
  bool go = false;
};

struct Routines : test::World {
  Runner* runner = nullptr;
  engine::GameObject* obj = nullptr;
  void SetUp() override {
    test::World::SetUp();
    obj = world.createObject("r");
    runner = obj->addComponent<Runner>();
  }
  void frames(int n, float dt = 0.01f) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
};

TEST_F(Routines, WaitsInOrder) {
  runner->startRoutine(runner->waits());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
  frames(1);
  EXPECT_EQ(runner->log.back(), "next frame");
  frames(4);
  EXPECT_EQ(runner->log.back(), "next frame");
  frames(1);  // 5 frames of 0.01 s
  EXPECT_EQ(runner->log.back(), "after 0.05");
  frames(3);
  // The condition is still false, so the routine stays put however many frames pass.
  EXPECT_EQ(runner->log.back(), "after 0.05");
  runner->go = true;
  frames(1);
  EXPECT_EQ(runner->log.back(), "condition");
  // The child began in the frame that met the condition and waits two frames; its parent goes on
  // one frame after it ends.
  frames(2);
  EXPECT_EQ(runner->log.back(), "child done");
  frames(1);
  EXPECT_EQ(runner->log.back(), "after child");
}

TEST_F(Routines, SuspendedWhileInactiveAndClockStops) {
  int n = 0;
  runner->startRoutine(runner->counter(&n));
  frames(3);
  EXPECT_EQ(n, 4);
  obj->setActive(false);
  frames(5);
  EXPECT_EQ(n, 4);
  obj->setActive(true);
  frames(1);
  EXPECT_EQ(n, 5);

  // A timed wait does not count time while its object is hidden.
  runner->startRoutine(runner->waits());
  frames(1);
  obj->setActive(false);
  // These 20 frames last 0.2 s, far more than the 0.05 s wait, which still needs its five visible
  // frames afterwards.
  frames(20);
  obj->setActive(true);
  EXPECT_EQ(runner->log.back(), "next frame");
  frames(5);
  EXPECT_EQ(runner->log.back(), "after 0.05");
}

TEST_F(Routines, EndOnDestroyAndStopAll) {
  int a = 0, b = 0;
  auto ha = runner->startRoutine(runner->counter(&a));
  runner->startRoutine(runner->counter(&b));
  frames(1);
  EXPECT_TRUE(ha.running());
  runner->stopRoutine(ha);
  EXPECT_FALSE(ha.running());
  frames(1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  runner->stopAllRoutines();
  frames(1);
  EXPECT_EQ(b, 3);

  auto hc = runner->startRoutine(runner->counter(&a));
  obj->destroy();
  frames(2);  // the destroy lands at the end of the first frame
  EXPECT_FALSE(hc.running());
  // It was 2 when stopped; the new routine adds one on starting and one in the object's last
  // frame.
  EXPECT_EQ(a, 4);
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, ManyRoutinesEachResumeOncePerFrame) {
  // Sized up front, so the pointers handed to the routines stay valid.
  std::vector<int> counts(1000, 0);
  for (auto& c : counts) runner->startRoutine(runner->counter(&c));
  frames(10);
  for (int c : counts) ASSERT_EQ(c, 11);
}

}  // namespace
