/*
 * Shows a speech bubble that follows a scene object, types out its text and plays voice blips.
 * createCanvasMessageDialog makes it from the template and fills in target, text and camera, which
 * must be in place before onStart runs, as that starts the typing and the blips from _SendText.
 * Each update then places the bubble, types on and counts down to its removal.
 */
#include "game/ui/canvas_message_dialog.h"

#include "engine/core/random.h"
#include "engine/text/utf.h"
#include "game/core/scene_helpers.h"
#include "game/ui/ui_common.h"

namespace game::ui {

int voiceBlipCount(const std::string& text) {
  const int units = int(engine::text::utf16Length(text));
  // The division drops the remainder: 11 units give 2 blips.
  return units < 4 ? 0 : units / 4;
}

void playVoiceBlip(engine::World& world) {
  static const char* const kVoices[] = {"Sounds/Standart/Willem/m", "Sounds/Standart/Willem/n",
                                        "Sounds/Standart/Willem/o", "Sounds/Standart/Willem/p"};
  // The upper bound 4 is left out, so the index stays within the four names.
  instantiatePath(world, kVoices[engine::gameRandom().range(0, 4)]);
}

// The text is taken by value because the routine lives on across its waits, after the caller's
// string may be gone.
engine::Routine voiceBlips(std::string text, float spacing) {
  const int count = voiceBlipCount(text);
  for (int i = 0; i < count; ++i) {
    if (i > 0) co_await engine::WaitSeconds{spacing};
    // Looked up again for each blip, since the world may have changed during the wait.
    if (engine::World* w = engine::World::current()) playVoiceBlip(*w);
  }
}

void CanvasMessageDialog::onStart() {
  typing_.reset(_SendText);
  if (_textTmp) _textTmp->text.clear();
  if (uiElement) {
    canvasGroup = uiElement->gameObject().getComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = uiElement->gameObject().addComponent<engine::CanvasGroup>();
  }
  startRoutine(voiceBlips(_SendText, kBlipSpacing));
  // Places the bubble right away instead of leaving it at the template's position until the first
  // update.
  follow();
}

void CanvasMessageDialog::follow() {
  engine::Camera* camera = _mainCamera ? _mainCamera.get() : engine::Camera::main(world());
  if (!camera || !uiElement || !canvasGroup) return;
  const std::optional<engine::render::ScreenPoint> p =
      camera->worldToScreenPoint(_target->transform().position() + _targetSm);
  if (!p || !p->inFront) {
    canvasGroup->alpha = 0;  // behind the camera: hidden where it was
    return;
  }
  canvasGroup->alpha = 1;
  // The local position counts from the parent, so the screen point is converted into the parent's
  // rectangle. Without one the bubble stays visible but does not move.
  auto* parent = uiElement->gameObject().transform().parent();
  auto* parentRect = parent ? parent->gameObject().getComponent<engine::RectTransform>() : nullptr;
  if (!parentRect) return;
  if (std::optional<engine::Vec2> local = parentRect->screenToLocal(p->position)) uiElement->setLocalPosition(*local);
}

void CanvasMessageDialog::onUpdate() {
  // Has to come before follow(), which reads the target's position.
  if (!_target) {  // what it spoke for is gone, and so is the bubble
    removeObject(gameObject());
    return;
  }
  follow();
  const float dt = world().time().deltaTime;
  if (typing_.step(dt, _letterAppearDelay) && _textTmp) _textTmp->text = typing_._currentText;
  // Typing time comes out of this same countdown.
  _TimerDestroy -= dt;
  if (_TimerDestroy <= 0) removeObject(gameObject());
}

void CanvasMessageDialog::registerType(engine::ClassBuilder<CanvasMessageDialog>& c) {
  c.field("_target", &CanvasMessageDialog::_target);
  c.field("_targetSm", &CanvasMessageDialog::_targetSm);
  c.field("uiElement", &CanvasMessageDialog::uiElement);
  c.field("_SendText", &CanvasMessageDialog::_SendText);
  c.field("_TimerDestroy", &CanvasMessageDialog::_TimerDestroy);
  c.field("_textTmp", &CanvasMessageDialog::_textTmp);
  c.field("_mainCamera", &CanvasMessageDialog::_mainCamera);
  c.field("canvasGroup", &CanvasMessageDialog::canvasGroup);
  c.field("_letterAppearDelay", &CanvasMessageDialog::_letterAppearDelay);
}

engine::GameObject* createCanvasMessageDialog(engine::World& world, engine::GameObject& target, const std::string& text,
                                              engine::Camera* camera, engine::Vec3 offset) {
  engine::GameObject* bubble = instantiatePath(world, "Dialogs/CanvasMessageDialog");
  if (!bubble) return nullptr;
  if (auto* d = bubble->getComponent<CanvasMessageDialog>()) {
    d->_target = &target;
    d->_targetSm = offset;
    d->_SendText = text;
    d->_mainCamera = camera;
  }
  return bubble;
}

}  // namespace game::ui
