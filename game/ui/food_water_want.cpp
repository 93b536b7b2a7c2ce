/*
 * Runs a prompt from opening to removal and lets a trigger volume open one. The shared base does
 * all the work and asks its twin only for the reward, its text and the static slot that holds the
 * open prompt. Creation fills the slot and hides the buttons, the start joins the list of open
 * windows, and destruction undoes both, whichever way the prompt goes.
 */
#include "game/ui/food_water_want.h"

#include "engine/physics/physics_scene.h"
#include "game/core/scene_helpers.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/player/fps_controller.h"
#include "game/player/window_rules.h"
#include "game/ui/ads.h"
#include "game/ui/rewards.h"
#include "game/ui/ui_common.h"

namespace game::ui {

engine::Ref<CanvasFoodWant> CanvasFoodWant::instance;
engine::Ref<CanvasWaterWant> CanvasWaterWant::instance;

void WantPrompt::registerType(engine::ClassBuilder<WantPrompt>& c) {
  c.field("_ButtonClose", &WantPrompt::_ButtonClose)
      .field("_ButtonAds", &WantPrompt::_ButtonAds)
      .field("_messageReward", &WantPrompt::_messageReward)
      .method("_Close", &WantPrompt::_Close)
      .method("_showAds", &WantPrompt::_showAds);
}

void WantPrompt::onCreate() {
  setInstance(this);
  setActive(_ButtonClose, false);
  setActive(_ButtonAds, false);
}

void WantPrompt::onStart() {
  startRoutine(_ShowButtons());
  if (FPSController* player = Vostrel::_FPSController.get()) player->_ResetControllMove();
  joinOpenWindows(gameObject());
}

engine::Routine WantPrompt::_ShowButtons() {
  // Counted in real time: the prompt pauses the game.
  co_await engine::WaitRealSeconds{kButtonsDelay};
  setActive(_ButtonClose, true);
  setActive(_ButtonAds, true);
}

void WantPrompt::onUpdate() { holdWindowOpen(world()); }

void WantPrompt::onDestroy() {
  // A newer prompt of the same kind may own the slot already; it must not be emptied under it.
  if (currentInstance() == this) setInstance(nullptr);
  leaveOpenWindows(gameObject());
  relockCursorOnDesktop();
}

void WantPrompt::_Close() {
  removeObject(gameObject());
  playClick();
}

void WantPrompt::_showAds() {
  // The reward goes into shared statics before the window is created, so it is in place whenever
  // the window reads it.
  ADSVostrel::RewardNumber = rewardNumber();
  ADSVostrel::RewardDesc = VostrelTranslateConts::text(rewardText());
  if (!_messageReward) {
    if (engine::GameObject* window = instantiatePath(world(), CanvasReward::kTemplate)) {
      _messageReward = window->getComponent<CanvasReward>();
      // The reward window is given this prompt's object to work on.
      if (_messageReward) _messageReward->_HandedObject = &gameObject();
    }
  }
  playClick();
}

void WantPromptTrigger::registerType(engine::ClassBuilder<WantPromptTrigger>& c) {
  c.field("_Prompt", &WantPromptTrigger::_Prompt);
}

void WantPromptTrigger::onTriggerEnter(engine::Collider& other) {
  // An empty path is ignored. If the template fails to open, opened_ stays empty and the next
  // entry tries again.
  if (!other.gameObject().compareTag("Player") || opened_ || _Prompt.empty()) return;
  opened_ = instantiatePath(world(), _Prompt);
}

}  // namespace game::ui
