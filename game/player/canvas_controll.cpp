/*
 * Switches the play controls on and off and decides whether the desktop cursor is locked. The
 * static _showCursorAlways overrides the relocking that onUpdate does on a left button release, so
 * _showCursor and _hideCursor set the flag and the cursor together. Hiding and showing also carry
 * along the firing panel, when one has registered itself.
 */
#include "game/player/canvas_controll.h"

#include "engine/platform/input.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/player/pause_window.h"

namespace game {

engine::Ref<CanvasControll> CanvasControll::instance = startValue(CanvasControll::instance);
bool CanvasControll::_showCursorAlways = startValue(CanvasControll::_showCursorAlways, false);
engine::Ref<engine::GameObject> CanvasControll::firingPanel = startValue(CanvasControll::firingPanel);

namespace {
engine::GameObject* panel() { return CanvasControll::firingPanel.get(); }
}  // namespace

void CanvasControll::registerType(engine::ClassBuilder<CanvasControll>& c) {
  c.field("_buttonJump", &CanvasControll::_buttonJump)
      .field("_stateJump", &CanvasControll::_stateJump)
      .field("_imagesMobile", &CanvasControll::_imagesMobile)
      .field("_helpButtonClick", &CanvasControll::_helpButtonClick)
      .field("_Click3DWorld", &CanvasControll::_Click3DWorld)
      .method("_Hide", &CanvasControll::_Hide)
      .method("_Show", &CanvasControll::_Show)
      .method("_HideJump", &CanvasControll::_HideJump)
      .method("_ShowJump", &CanvasControll::_ShowJump)
      .method("_showCursor", &CanvasControll::_showCursor)
      .method("_hideCursor", &CanvasControll::_hideCursor)
      .method("_ShowButtonClick", &CanvasControll::_ShowButtonClick)
      .method("_HideButtonClick", &CanvasControll::_HideButtonClick)
      .method("_BlockClick3DWorld", &CanvasControll::_BlockClick3DWorld);
}

// Lock and visibility change together: a free cursor is unlocked and visible, a captured one
// locked and hidden. Does nothing without an input service.
void CanvasControll::setCursorFree(bool free) {
  if (auto* input = world().service<engine::InputState>()) {
    input->setCursorLocked(!free);
    input->setCursorVisible(free);
  }
}

void CanvasControll::onStart() {
  instance = engine::Ref<CanvasControll>(this);
  if (!isMobile()) {
    // Only the images are disabled; their objects stay active.
    for (auto& image : _imagesMobile)
      if (image) image->setEnabled(false);
    setCursorFree(false);
  }
  // The hint starts hidden on mobile and desktop alike, until _ShowButtonClick is called.
  _HideButtonClick();
}

void CanvasControll::onUpdate() {
  if (isMobile()) return;
  const auto* input = world().service<engine::InputState>();
  // Escape pauses play on a desktop (the pause window frees the cursor).
  if (input && input->keyDown("Escape")) PauseWindow::open(world());
  // While a menu holds the cursor free, this return keeps the release of a click in that menu from
  // locking it again.
  if (_showCursorAlways) return;
  if (input && input->mouseUp(engine::MouseButton::Left)) setCursorFree(false);
}

void CanvasControll::onDestroy() {
  // Clears the reference only if it still points here, so a canvas that has since replaced this
  // one stays registered.
  if (instance == this) instance.reset();
}

void CanvasControll::_Hide() {
  gameObject().setActive(false);
  if (engine::GameObject* p = panel()) p->setActive(false);
}

void CanvasControll::_Show() {
  gameObject().setActive(true);
  if (engine::GameObject* p = panel()) p->setActive(true);
}

void CanvasControll::_HideJump() {
  if (_buttonJump) _buttonJump->setActive(false);
  // The state is recorded even when no button object is set, so it tells what was last asked for.
  _stateJump = false;
}

void CanvasControll::_ShowJump() {
  if (_buttonJump) _buttonJump->setActive(true);
  _stateJump = true;
}

void CanvasControll::_showCursor() {
  // The flag has to be set along with the cursor, otherwise the next left release would capture
  // the cursor again.
  _showCursorAlways = true;
  setCursorFree(true);
}

void CanvasControll::_hideCursor() {
  _showCursorAlways = false;
  setCursorFree(false);
}

void CanvasControll::_ShowButtonClick() {
  if (_helpButtonClick) _helpButtonClick->setActive(true);
}

void CanvasControll::_HideButtonClick() {
  if (_helpButtonClick) _helpButtonClick->setActive(false);
}

void CanvasControll::_BlockClick3DWorld() {
  _Click3DWorld = false;
  startRoutine(unblockClicks());
}

// Runs as a routine: it waits 0.1 s without holding up the frame, then accepts world clicks again.
engine::Routine CanvasControll::unblockClicks() {
  co_await engine::WaitSeconds{0.1f};
  _Click3DWorld = true;
}

}  // namespace game
