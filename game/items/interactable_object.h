#pragma once
// The base of everything in a level the player can act on: doors, locks,
// containers, vending machines, hiding places, cars and every pickable item.
// A short tap or click on the object, close enough to the player, becomes
// one call of _Action(); the player controller calls the same _Action() when
// the player aims at the object and presses the action key (IInteractable).
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "game/player/interactable.h"

namespace game {

class Outline;

class interactableObject : public engine::Behaviour, public IInteractable {
  HL_COMPONENT(interactableObject, engine::Behaviour)
 public:
  /// The renderer the controller outlines while the player aims at the
  /// object (designer-set; none: the first renderer at or below the object).
  engine::Ref<engine::MeshRenderer> _MeshRenderer;
  engine::Ref<Outline> _Outline;  ///< the highlight on _MeshRenderer's object, set by the controller
  float _TimeClick = -10.f;       ///< game time of the last press on the object, s

  /// What acting on the object does; nothing in this class.
  void _Action() override {}
  engine::GameObject* highlightObject() override;

  /// Waits 0.05 s, then acts unless an in-game button was pressed within
  /// the last 0.4 s (a tap that closed a window must not act behind it).
  engine::Routine _StartAction();

  static void registerType(engine::ClassBuilder<interactableObject>& c);

  static constexpr float kTapTime = 0.2f;     ///< longest press that counts as a tap, s
  static constexpr float kTapReach = 3.f;     ///< farthest the player may stand from the object, m

 protected:
  void onPointerDown() override;
  void onPointerUp() override;
};

}  // namespace game
