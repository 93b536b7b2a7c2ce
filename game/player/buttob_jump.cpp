/*
 * Gathers jump input from two paths, the bound button and the polled Jump action, into _Click,
 * which applies the pause check and the debounce before it raises _clickJump.
 */
#include "game/player/buttob_jump.h"

#include "engine/platform/input.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"

namespace game {

engine::Ref<ButtobJump> ButtobJump::instance = startValue(ButtobJump::instance);

namespace {
constexpr float kDebounce = 0.1f;  // s between two presses that both count
}

void ButtobJump::registerType(engine::ClassBuilder<ButtobJump>& c) {
  c.field("_clickJump", &ButtobJump::_clickJump)
      .field("_timeInterval", &ButtobJump::_timeInterval)
      .method("_Click", &ButtobJump::_Click);
}

void ButtobJump::onStart() {
  instance = engine::Ref<ButtobJump>(this);
  // Start counts as a press, so input in the first 0.1 s is refused.
  _timeInterval = float(world().time().time);
}

void ButtobJump::_Click() {
  if (Vostrel::_GamePause) return;
  const float now = float(world().time().time);
  // A refused press does not restart the interval: of presses at 1.00, 1.06 and 1.12 s, the first
  // and third count.
  if (now - _timeInterval < kDebounce) return;
  Vostrel::_ClickUiTime = now;
  _timeInterval = now;
  _clickJump = true;
}

void ButtobJump::onUpdate() {
  if (Vostrel::_GamePause) return;
  const engine::InputState* input = world().service<engine::InputState>();
  if (input && input->actionDown(engine::Action::Jump)) _Click();
}

}  // namespace game
