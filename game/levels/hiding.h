#pragma once
// Hiding spots and room entrances.
//
// A hiding spot (a wardrobe, a cupboard, a confessional) takes the player
// out of the controls: the state becomes "hide", so the hunters lose sight
// of the player, and the spot's own camera shows the room through the
// slats while the hiding window waits for the come-out button. The game
// goes on meanwhile.
#include <string>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"
#include "game/items/interactable_object.h"

namespace game {

class CanvasHide;

class HideTo : public interactableObject {
  HL_COMPONENT(HideTo, interactableObject)
 public:
  engine::Ref<engine::GameObject> _Camera;  ///< the spot's view, off until used
  engine::Ref<CanvasHide> _window;          ///< the hiding window it opened, if any

  static constexpr const char* kWindow = "UI/CanvasHide";
  void _Action() override;
  engine::Routine _Hide();
  static void registerType(engine::ClassBuilder<HideTo>& c);

 protected:
  void onStart() override;
};

/// The hiding window ("UI/CanvasHide"): the come-out button.
class CanvasHide : public engine::Behaviour {
  HL_COMPONENT(CanvasHide, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _Camera;  ///< the camera of the spot that opened it
  static engine::Ref<CanvasHide> instance;

  /// Out of the hiding spot: state "normal", the controls and the player's
  /// view back, the window gone, progress saved.
  void _ShowMe();
  static void registerType(engine::ClassBuilder<CanvasHide>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  bool closed_ = false;
};

/// A doorway into another scene: the player walking in switches to
/// `_SceneName` once (loading screen, 2 s).
class EnterRoom : public engine::Behaviour {
  HL_COMPONENT(EnterRoom, engine::Behaviour)
 public:
  std::string _SceneName;
  bool _State = false;  ///< already triggered
  static void registerType(engine::ClassBuilder<EnterRoom>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
