#pragma once
// The control canvas: the touch controls (walk stick, look pad, jump button,
// action hint) and the crosshair. It shows and hides the controls for
// cut-scenes and dialogs, keeps the cursor locked during play on a desktop,
// and blocks clicks on world objects for a moment after a press on a control.
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class CanvasControll : public engine::Behaviour {
  HL_COMPONENT(CanvasControll, engine::Behaviour)
 public:
  static engine::Ref<CanvasControll> instance;  ///< the control canvas of the scene
  engine::Ref<engine::GameObject> _buttonJump;  ///< the jump button
  bool _stateJump = true;                       ///< the jump button is shown
  std::vector<engine::Ref<engine::Image>> _imagesMobile;  ///< pictures of the touch controls
  /// The cursor stays free (menus set it; _hideCursor clears it).
  static bool _showCursorAlways;
  engine::Ref<engine::GameObject> _helpButtonClick;  ///< the action hint button
  bool _Click3DWorld = true;                         ///< clicks on world objects are accepted

  /// The firing panel's object, or none: the firing panel (combat's
  /// CanvasShoot) sets it on its first frame, so that the controls hide and
  /// show it with them.
  static engine::Ref<engine::GameObject> firingPanel;

  void _Hide();
  void _Show();
  void _HideJump();
  void _ShowJump();
  void _showCursor();
  void _hideCursor();
  void _ShowButtonClick();
  void _HideButtonClick();
  /// World clicks are refused for the next 0.1 s.
  void _BlockClick3DWorld();

  static void registerType(engine::ClassBuilder<CanvasControll>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  engine::Routine unblockClicks();
  void setCursorFree(bool free);
};

}  // namespace game
