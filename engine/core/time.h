#pragma once
// Clocks of one world. Frame time and game time are scaled by timeScale;
// real time is not. The headless runner feeds a fixed frame time.

namespace engine {

struct Time {
  float deltaTime = 0;        ///< scaled seconds of this frame
  float unscaledDelta = 0;    ///< real seconds of this frame
  double time = 0;            ///< scaled seconds since the world started
  double realTime = 0;        ///< real seconds since the world started
  float timeScale = 1;        ///< multiplies frame time; 0 freezes game time
  float fixedDelta = 0.02f;   ///< physics step, seconds
  long frameCount = 0;        ///< frames stepped so far
};

}  // namespace engine
