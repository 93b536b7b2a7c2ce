/*
 * Sets the frame pacing for the game at start and, if enabled, shows a frame count about once a
 * second.
 */
#include "game/player/fps.h"

#include <string>

#include "engine/platform/window.h"
#include "game/core/vostrel.h"

namespace game {

void FPS::registerType(engine::ClassBuilder<FPS>& c) { c.field("_text", &FPS::_text); }

void FPS::onStart() {
  // The target applies even where the counter is not shown.
  if (auto* pacer = world().service<engine::FramePacer>()) pacer->setTargetFrameRate(kTargetFrameRate);
  // With vsync off, the display's refresh does not hold frames back, leaving the pacer's target to
  // set the rate.
  if (auto* window = world().service<engine::Window>()) window->setVsync(false);
  if (Vostrel::_Setup_FPS_show == 0) {
    gameObject().setActive(false);
    gameObject().destroy();
  }
}

void FPS::onUpdate() {
  ++frameCount;
  accumulatedTime += world().time().deltaTime;
  // The test is strict: frames of 0.25 s reach 1.0 after four, so the fifth closes the count and 5
  // is shown.
  if (accumulatedTime > 1.f) {
    shownValue = frameCount;
    frameCount = 0;
    accumulatedTime = 0;
    if (_text) _text->text = std::to_string(shownValue);
  }
}

}  // namespace game
