/*
 * Plays the opening panels on fixed timers and then loads "SelectMap". `ScNePromo` hides the four
 * frames and starts all its routines together, so their delays count from the same moment: frames
 * at 1, 10, 20 and 30 seconds, the scene at 40. `ScNePromoFrame` raises the opacity of the image
 * on its own object.
 */
#include "game/ui/promo.h"

#include "game/ui/ui_common.h"

namespace game {

void ScNePromo::onStart() {
  ui::instantiatePath(world(), "UI/CanvasFxBlackWhite");
  for (auto* f : {&_Frame0, &_Frame1, &_Frame2, &_Frame3})
    if (engine::GameObject* o = f->get()) o->setActive(false);
  startRoutine(showFrame(1, _Frame0));
  startRoutine(showFrame(10, _Frame1));
  startRoutine(showFrame(20, _Frame2));
  startRoutine(showFrame(30, _Frame3));
  startRoutine(_LoadScene(40, "SelectMap"));
}

void ScNePromo::onUpdate() { ui::freeCursor(world()); }

engine::Routine ScNePromo::showFrame(float seconds, engine::Ref<engine::GameObject> frame) {
  co_await engine::WaitSeconds{seconds};
  // Looked up only after the wait, because the frame may be gone by then.
  if (engine::GameObject* o = frame.get()) o->setActive(true);
}

engine::Routine ScNePromo::_LoadScene(float _TimerT, std::string _name) {
  return ui::switchSceneAfter(gameObject().path(), _TimerT, std::move(_name), kWait);
}

void ScNePromo::_Continue() {
  startRoutine(_LoadScene(0, "SelectMap"));
  ui::playClick();
}

void ScNePromo::registerType(engine::ClassBuilder<ScNePromo>& c) {
  c.field("_Frame0", &ScNePromo::_Frame0)
      .field("_Frame1", &ScNePromo::_Frame1)
      .field("_Frame2", &ScNePromo::_Frame2)
      .field("_Frame3", &ScNePromo::_Frame3)
      .method("_Continue", &ScNePromo::_Continue);
}

void ScNePromoFrame::onStart() {
  image = gameObject().getComponent<engine::Image>();
  Alpha = 0;
  if (engine::Image* i = image.get()) i->color.a = 0;
}

void ScNePromoFrame::onUpdate() {
  // Adds the share of `TimerLeft` that passed: with 2 seconds and a 0.1 second frame that is 0.05,
  // so about 20 frames reach the cap of 1.
  Alpha = std::min(Alpha + world().time().deltaTime / TimerLeft, 1.f);
  if (engine::Image* i = image.get()) i->color.a = Alpha;
}

void ScNePromoFrame::registerType(engine::ClassBuilder<ScNePromoFrame>& c) {
  c.field("Alpha", &ScNePromoFrame::Alpha).field("TimerLeft", &ScNePromoFrame::TimerLeft);
}

}  // namespace game
