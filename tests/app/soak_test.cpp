// The soak mode: the same seed gives the same input, and a quit starts over.
#include <gtest/gtest.h>

#include "app/soak.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"

namespace {

// A host with no real game behind it, which records the held keys frame by frame. The host points
// at this object's own members and its lambdas capture `this`, so a SoakRun must stay where it was
// built.
struct SoakRun {
  engine::World world;
  engine::InputState input;
  app::ScriptHost host;
  std::vector<std::string> seen;  ///< keys held after each frame
  bool quit = false;
  int frameCount = 0;
  // The frame count starts at 1, so -1 is never reached and the run does not quit.
  int quitAtFrame = -1;

  SoakRun() {
    world.createObject("Target");
    host.world = &world;
    host.input = &input;
    host.frame = [this] {
      std::string held;
      for (const char* k : {"W", "A", "S", "D", "Space", "E", "Escape"})
        if (input.keyHeld(k)) held += k;
      seen.push_back(held);
      input.endFrame();
      // Equality, not >=, raises the quit once; after a restart the count is already past it.
      if (++frameCount == quitAtFrame) quit = true;
    };
    host.quitRequested = [this] { return quit; };
  }
};

TEST(Soak, TheSameSeedGivesTheSameInput) {
  SoakRun a, b, c;
  app::SoakStats sa, sb, sc;
  EXPECT_EQ(app::runSoak(a.host, 30, 5, {}, &sa), 0);
  EXPECT_EQ(app::runSoak(b.host, 30, 5, {}, &sb), 0);
  EXPECT_EQ(app::runSoak(c.host, 30, 6, {}, &sc), 0);
  // 30 seconds at 60 frames each.
  EXPECT_EQ(sa.frames, 1800);
  EXPECT_EQ(a.seen, b.seen);
  EXPECT_NE(a.seen, c.seen);
  EXPECT_EQ(sa.keys, sb.keys);
  EXPECT_GT(sa.keys, 100);
  EXPECT_GT(sa.presses, 50);
  EXPECT_GT(sa.touches, 50);
  EXPECT_EQ(a.seen.back(), "") << "keys held after the soak";
}

TEST(Soak, AQuitStartsTheGameOverAndTheSoakGoesOn) {
  SoakRun run;
  run.quitAtFrame = 100;
  int startedOver = 0;
  app::SoakStats stats;
  EXPECT_EQ(app::runSoak(run.host, 10, 1, [&] {
              ++startedOver;
              // Without this reset the host would go on reporting a quit.
              run.quit = false;
              return 0;
            }, &stats), 0);
  EXPECT_EQ(startedOver, 1);
  EXPECT_EQ(stats.quits, 1);
  // The full 10 x 60 frames: the restart neither shortens nor extends the soak.
  EXPECT_EQ(stats.frames, 600);
  // A start that fails ends the soak with its status.
  SoakRun failing;
  failing.quitAtFrame = 5;
  EXPECT_EQ(app::runSoak(failing.host, 10, 1, [] { return 2; }), 2);
}

}  // namespace
