#pragma once
// The pause window of the desktop: Escape during play opens it (through the
// control canvas), Escape again or "Return to Game" closes it. While open it
// stands among the open windows, holds the game paused and frees the cursor,
// as every window does. Its other buttons open the settings window, leave for
// the main menu and quit the game; a button whose window or scene is not in
// this build is shown disabled.
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class PauseWindow : public engine::Behaviour {
  HL_COMPONENT(PauseWindow, engine::Behaviour)
 public:
  static constexpr const char* kTemplate = "Engine/UI/CanvasPause";
  static constexpr const char* kSettingsTemplate = "UI/CanvasSetup";
  static constexpr const char* kMainMenuScene = "Main";

  static engine::Ref<PauseWindow> instance;  ///< the open window, or none

  // --- designer fields ------------------------------------------------------
  engine::Ref<engine::Text> _TextResume, _TextSettings, _TextMainMenu, _TextQuit;
  engine::Ref<engine::Button> _ButtonSettings, _ButtonMainMenu;

  /// Opens the window unless one is open, another window is, or the game is
  /// paused or changing scene anyway; the window, or none.
  static engine::GameObject* open(engine::World& world);

  void _Resume();
  void _Settings();
  void _MainMenu();
  void _Quit();

  static void registerType(engine::ClassBuilder<PauseWindow>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void holdOpen();
  bool leaving_ = false;
  int openedFrame_ = -1;
  static long closedFrame_;  // the frame the last window closed in
};

}  // namespace game
