/*
 * Runs a level's opening. The base script hides the controls and counts down to the end in
 * onUpdate, while a routine started in onStart changes cameras and shows the dialogue lines. The
 * two run side by side on their own clocks, so length() has to cover the 4 s before the second
 * camera plus the lines.
 */
#include "game/levels/intro_scripts.h"

#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/levels/level_common.h"
#include "game/player/canvas_controll.h"

namespace game {

namespace {
constexpr float kSecondCamera = 4;  ///< s until the second camera takes over
}

void IntroScript::registerType(engine::ClassBuilder<IntroScript>& c) {
  c.field("_timer", &IntroScript::_timer).field("_State", &IntroScript::_State);
}

void IntroScript::onUpdate() {
  // The controls may appear some frames after the intro; the timer below runs regardless.
  if (_State == 0 && CanvasControll::instance) {
    CanvasControll::instance->_Hide();
    _State = 1;
  }
  _timer += world().time().deltaTime;
  if (_timer > length()) {
    showControls(true);
    removeObject(gameObject());
  }
}

void CameraIntro::registerType(engine::ClassBuilder<CameraIntro>& c) {
  c.field("_Camera0", &CameraIntro::_Camera0).field("_Camera1", &CameraIntro::_Camera1);
}

const std::vector<CameraIntro::Line>& CameraIntro::lines() const {
  static const std::vector<Line> none;
  return none;
}

void CameraIntro::onStart() {
  if (engine::Camera* c = _Camera0.get()) c->setEnabled(true);
  if (engine::Camera* c = _Camera1.get()) c->setEnabled(false);
  startRoutine(play());
}

engine::Routine CameraIntro::play() {
  co_await engine::WaitSeconds{kSecondCamera};
  if (engine::Camera* c = _Camera0.get()) c->setEnabled(false);
  if (engine::Camera* c = _Camera1.get()) c->setEnabled(true);
  // The list is used across waits, so an override must return one that outlives the routine, as
  // the static ones do.
  for (const Line& l : lines()) {
    if (l.after > 0) co_await engine::WaitSeconds{l.after};
    const std::string& text = Translate::text(l.line);
    l.right ? Vostrel::_MessageDialogRight(text, l.seconds) : Vostrel::_MessageDialogLeft(text, l.seconds);
  }
}

const std::vector<CameraIntro::Line>& StartGameHorror0::lines() const {
  static const std::vector<Line> l = {{0, true, 35, 8}, {8, false, 36, 5}};
  return l;
}

const std::vector<CameraIntro::Line>& StartGameHorror002::lines() const {
  static const std::vector<Line> l = {{0, true, 37, 8}};
  return l;
}

}  // namespace game
