#pragma once
// What the player can act on. The items' interactableObject (the base of
// doors, containers, hiding places and every pickable item) implements it;
// the controller finds it on whatever its eye ray hits, outlines it and
// calls _Action() on the action key.
#include "engine/scene/scene.h"

namespace game {

/// A window or button that took input this recently (Vostrel::_ClickUiTime,
/// renewed every frame a window is open and when it closes) keeps a tap and
/// the action key off the world, s: the E that confirms in the backpack or a
/// container closes it on that frame and must not also open what is aimed at.
inline constexpr float kUiGuard = 0.4f;

struct IInteractable {
  HL_INTERFACE(IInteractable)
  virtual ~IInteractable() = default;
  /// What acting on the object does.
  virtual void _Action() = 0;
  /// The object whose renderers the highlight outlines, or none.
  virtual engine::GameObject* highlightObject() = 0;
};

}  // namespace game
