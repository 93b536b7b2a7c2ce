#pragma once
// Keyboard and gamepad focus for a screen of controls. A Navigator on a
// screen's (or window's) root moves a focus frame between the interactable
// controls below it: arrow keys, the d-pad or the left stick move it to the
// nearest control in that direction; Return, Keypad Enter or the pad's South
// button presses the focused control; Escape or the pad's East button calls
// the `back` methods. The mouse moves the focus to the control it points at.
// Only the top-most active navigator (highest canvas sorting order, then the
// latest created) reads the keys, so a window opened over a screen takes
// them over and gives them back when it closes. Disabling the component
// pauses it (a settings screen waiting for a key to bind).
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace engine::ui {

enum class NavDirection { Up, Down, Left, Right };

class Navigator : public Behaviour {
  HL_COMPONENT(Navigator, Behaviour)
 public:
  std::vector<MethodCall> back;  ///< Escape / East
  Ref<GameObject> first;         ///< focused when the screen opens (none: the first control)
  Color frameColor{1.f, 0.78f, 0.35f, 1};
  float frameWidth = 4;          ///< canvas units
  float repeatDelay = 0.35f;     ///< seconds before a held stick or key repeats
  float repeatInterval = 0.15f;

  /// The controls that can take the focus now, in hierarchy order.
  std::vector<Selectable*> controls() const;
  Selectable* focused() const { return focus_.get(); }
  void setFocus(Selectable* control);
  /// Moves the focus one step; false when nothing lies that way.
  bool move(NavDirection direction);
  /// Presses the focused control as a click would.
  void activate();
  /// Calls the back methods.
  void goBack();
  /// True when this is the navigator that reads the keys now.
  bool isTop() const;

  static void registerType(ClassBuilder<Navigator>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void placeFrame();
  Ref<Selectable> focus_;
  Ref<GameObject> frame_;
  Ref<GameObject> frameOn_;  ///< the control the frame was put on
  float held_ = 0;           ///< seconds a direction has been held
  bool wasTyping_ = false;
  Vec2 lastMouse_{-1, -1};
};

}  // namespace engine::ui
