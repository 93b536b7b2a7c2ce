/*
 * Takes the player into and out of hiding spots, and through doorways into other scenes. Using a
 * spot starts a routine that sets the hide state, turns the controls off and opens a window, which
 * it hands the spot's camera. The window switches that camera on and lists itself among the open
 * windows; its _ShowMe undoes the hiding and its onDestroy takes it off the list.
 */
#include "game/levels/hiding.h"

#include <algorithm>

#include "engine/platform/input.h"
#include "game/core/load_save_class.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "game/levels/level_common.h"
#include "game/player/canvas_controll.h"
#include "game/ui/ui_common.h"

namespace game {

engine::Ref<CanvasHide> CanvasHide::instance;

namespace {
constexpr float kRoomDelay = 2;
}  // namespace

// ---- HideTo ----------------------------------------------------------------------

void HideTo::registerType(engine::ClassBuilder<HideTo>& c) {
  c.field("_Camera", &HideTo::_Camera).field("_window", &HideTo::_window);
}

void HideTo::onStart() { ui::setActive(_Camera, false); }

void HideTo::_Action() { startRoutine(_Hide()); }

engine::Routine HideTo::_Hide() {
  co_await engine::WaitSeconds{kUseDelay};
  // Tested after the delay, so a window opened or a state changed in the meantime still stops the
  // hiding.
  if (!Vostrel::_openedWindows.empty() || Vostrel::_StatePlayer != StatePlayerConst::_Norm) co_return;
  // With clicks on the world blocked no window could be opened to come out
  // again, so the player does not hide at all.
  CanvasControll* controls = CanvasControll::instance.get();
  if (controls && !controls->_Click3DWorld) co_return;
  Vostrel::_StatePlayer = StatePlayerConst::_Hide;
  showControls(false);
  if (_window) co_return;
  auto t = levelTemplate(world(), kWindow);
  if (!t) co_return;
  engine::GameObject* w = world().instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  if (CanvasHide* window = w->getComponent<CanvasHide>()) {
    // Has to be set before the window's onStart runs, since that is what switches the camera on.
    window->_Camera = _Camera;
    _window = window;
  }
  ui::playClick();
}

// ---- CanvasHide --------------------------------------------------------------------

void CanvasHide::registerType(engine::ClassBuilder<CanvasHide>& c) {
  c.field("_Camera", &CanvasHide::_Camera).method("_ShowMe", &CanvasHide::_ShowMe);
}

void CanvasHide::onStart() {
  instance = this;
  Vostrel::_openedWindows.emplace_back(&gameObject());
  ui::setActive(_Camera, true);
}

void CanvasHide::onUpdate() {
  ui::freeCursor(world());
  // Stamped each frame and once more in onDestroy, so the recorded time runs right up to the
  // window's end.
  Vostrel::_ClickUiTime = float(world().time().time);
}

void CanvasHide::_ShowMe() {
  // A second press before the object is gone must not restore the state and save again.
  if (closed_) return;
  closed_ = true;
  Vostrel::_StatePlayer = StatePlayerConst::_Norm;
  showControls(true);
  ui::setActive(_Camera, false);
  removeObject(gameObject());
  if (Vostrel::_Device != "mobile")
    if (CanvasControll* controls = CanvasControll::instance.get()) controls->_hideCursor();
  LoadSaveClass::_SaveData();
  ui::playClick();
}

void CanvasHide::onDestroy() {
  // Another window may have become the instance since; only its own entry is cleared.
  if (instance == this) instance.reset();
  auto& open = Vostrel::_openedWindows;
  open.erase(std::remove_if(open.begin(), open.end(),
                            [this](const engine::Ref<engine::GameObject>& o) { return !o || o == &gameObject(); }),
             open.end());
  Vostrel::_ClickUiTime = float(world().time().time);
}

// ---- EnterRoom -----------------------------------------------------------------------

void EnterRoom::registerType(engine::ClassBuilder<EnterRoom>& c) {
  c.field("_SceneName", &EnterRoom::_SceneName).field("_State", &EnterRoom::_State);
}

void EnterRoom::onTriggerEnter(engine::Collider& other) {
  if (_State || !other.gameObject().compareTag("Player")) return;
  // Set before the switch starts, so walking in again during the 2 s delay does not start a second
  // one.
  _State = true;
  ui::switchScene(*this, _SceneName, kRoomDelay);
}

}  // namespace game
