#pragma once
// The close button of a window that has no logic of its own (the online
// window of the main menu): removes the window and clicks.
#include "engine/scene/scene.h"

namespace game::ui {

class CloseWindow : public engine::Behaviour {
  HL_COMPONENT(CloseWindow, engine::Behaviour)
 public:
  void _Close();
  static void registerType(engine::ClassBuilder<CloseWindow>& c) { c.method("_Close", &CloseWindow::_Close); }
};

}  // namespace game::ui
