/*
 * Turns a press and its release into one delayed _Action(). The press stamps _TimeClick; the
 * release checks the press length and the player's distance, then starts the routine that makes
 * the call. With _TimeClick starting at -10, a release that had no press counts as too long.
 */
#include "game/items/interactable_object.h"

#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "game/player/outline.h"
#include "game/player/window_rules.h"

namespace game {

void interactableObject::registerType(engine::ClassBuilder<interactableObject>& c) {
  c.field("_MeshRenderer", &interactableObject::_MeshRenderer)
      .field("_Outline", &interactableObject::_Outline)
      .field("_TimeClick", &interactableObject::_TimeClick)
      .method("_Action", &interactableObject::_Action)
      .implements<IInteractable>();
}

engine::GameObject* interactableObject::highlightObject() {
  engine::MeshRenderer* renderer = _MeshRenderer.get();
  if (!renderer) renderer = gameObject().getComponentInChildren<engine::MeshRenderer>();
  return renderer ? &renderer->gameObject() : nullptr;
}

void interactableObject::onPointerDown() { _TimeClick = float(world().time().time); }

void interactableObject::onPointerUp() {
  // Pressed at 12.00 s, a release at 12.15 s passes and one at 12.30 s is dropped.
  if (float(world().time().time) - _TimeClick > kTapTime) return;
  FPSController* player = Vostrel::_FPSController.get();
  if (!player) return;
  if (glm::length(transform().position() - player->transform().position()) > kTapReach) return;
  startRoutine(_StartAction());
}

engine::Routine interactableObject::_StartAction() {
  co_await engine::WaitSeconds{0.05f};
  // Asked after the wait, so a button press noted during those 0.05 s still blocks the action.
  if (uiTookInputRecently(world())) co_return;
  _Action();
}

}  // namespace game
