#pragma once
// The soak mode of the headless runner: seeded random input (keys, mouse,
// touches, presses and taps on whatever is on screen) for a given time, to
// find what no written script thinks of. `hollow --headless --soak SECONDS`.
#include <cstdint>
#include <functional>

#include "app/script.h"

namespace app {

struct SoakStats {
  long frames = 0;
  long keys = 0, mouse = 0, touches = 0, presses = 0;
  int scenesVisited = 0;
  int quits = 0;  ///< times the game asked to quit and was started over
};

/// Runs `seconds` of frames (the headless clock: frames × frame time, so a
/// paused game still moves on) with input drawn from `seed`. When the game
/// asks to quit, `startOver` (if given) starts it again and the soak goes on;
/// its nonzero status ends the soak with that status. Returns 0 otherwise; a
/// crash or sanitizer report ends the process.
int runSoak(ScriptHost& host, double seconds, std::uint64_t seed, const std::function<int()>& startOver = {},
            SoakStats* stats = nullptr);

}  // namespace app
