/*
 * Runs the window shown after a lost life. On start it writes the message, joins the open windows
 * and launches the timed reveal of the continue button; each update renews the pause and, once the
 * button is active, accepts its keys. Closing restores the player's state and health, brings the
 * controls back and destroys the window, whose onDestroy then takes it off the open list.
 */
#include "game/ui/canvas_life_minus.h"

#include "engine/core/random.h"
#include "engine/platform/input.h"
#include "game/core/event_manager.h"
#include "game/core/prefab_s.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/player/canvas_controll.h"
#include "game/player/window_rules.h"
#include "game/ui/ads.h"
#include "game/ui/ui_common.h"

namespace game {

void CanvasLifeMinus::registerType(engine::ClassBuilder<CanvasLifeMinus>& c) {
  c.field("_ButtonOk", &CanvasLifeMinus::_ButtonOk)
      .field("_Text", &CanvasLifeMinus::_Text)
      .method("_CloseWindow", &CanvasLifeMinus::_CloseWindow);
}

void CanvasLifeMinus::onStart() {
  ui::instantiatePath(world(), "UI/CanvasFxBlackWhite");
  ui::setActive(_ButtonOk, false);
  if (_Text) {
    // The upper bound is inclusive, hence the minus 1: draws run from 0 to 4, and a draw of 3
    // picks text 121.
    const int cheer = kTextFirstCheer + engine::gameRandom().rangeInclusive(0, kCheers - 1);
    _Text->text = VostrelTranslateConts::text(cheer) + "\n" + VostrelTranslateConts::text(kTextAttemptsLeft) + " " +
                  std::to_string(Vostrel::_Lifes);
  }
  joinOpenWindows(gameObject());
  holdWindowOpen(world());
  startRoutine(reveal());
  EventManager::TriggerEvent("CanvasLifeMinus");
}

engine::Routine CanvasLifeMinus::reveal() {
  co_await engine::WaitSeconds{2.f};
  ADSVostrel::showInterIfAny();
  co_await engine::WaitSeconds{2.f};
  ui::setActive(_ButtonOk, true);
}

void CanvasLifeMinus::onUpdate() {
  holdWindowOpen(world());
  const auto* input = world().service<engine::InputState>();
  // The button's own active state is the gate, so the keys cannot cut the 4 s reveal short.
  if (!input || !_ButtonOk || !_ButtonOk->activeSelf()) return;
  if (input->keyDown("Return") || input->keyDown("Keypad Enter") || input->keyDown("Space") ||
      input->gamepadButton(engine::GamepadButton::South).down)
    _CloseWindow();
}

void CanvasLifeMinus::_CloseWindow() {
  // Destruction is only pending after the first call; a second press must not restore everything
  // again.
  if (gameObject().destroyPending()) return;
  Vostrel::_GamePause = false;
  Vostrel::_StatePlayer = std::string(StatePlayerConst::_Norm);
  // Set before the event, so its listeners read the full health.
  Vostrel::_LifesFull = 100;
  EventManager::TriggerEvent("changeLifes");
  CanvasControll* controls = CanvasControll::instance.get();
  if (controls) controls->_Show();
  gameObject().setActive(false);
  gameObject().destroy();
  if (Vostrel::_Device != "mobile" && controls) controls->_hideCursor();
  if (PrefabS::instance)
    PrefabS::instance->_LoadAsync("Sounds/Standart/click", transform().position(), engine::Quat(1, 0, 0, 0));
}

void CanvasLifeMinus::onDestroy() { leaveOpenWindows(gameObject()); }

}  // namespace game
