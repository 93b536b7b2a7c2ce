#pragma once
// What the player can act on. The items' interactableObject (the base of
// doors, containers, hiding places and every pickable item) implements it;
// the controller finds it on whatever its eye ray hits, outlines it and
// calls _Action() on the action key.
#include "engine/scene/scene.h"

namespace game {

struct IInteractable {
  HL_INTERFACE(IInteractable)
  virtual ~IInteractable() = default;
  /// What acting on the object does.
  virtual void _Action() = 0;
  /// The object whose renderers the highlight outlines, or none.
  virtual engine::GameObject* highlightObject() = 0;
};

}  // namespace game
