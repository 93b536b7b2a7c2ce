#pragma once
// The settings window: master volume, look sensitivity, the frame counter,
// automatic shooting and the player name, as the game always had them;
// field of view, inverted look, gamepad sensitivity, full screen and a key
// for every action besides. Opened from the HUD icon during play (it pauses
// the game) and from the main menu. Everything is saved when it closes.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/core/player_options.h"

namespace game {

/// The HUD's settings icon.
class SetupIco : public engine::Behaviour {
  HL_COMPONENT(SetupIco, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _Setup;
  void _CLick();
  static void registerType(engine::ClassBuilder<SetupIco>& c);
};

/// The window (template "UI/CanvasSetup").
class CanvasSetup : public engine::Behaviour {
  HL_COMPONENT(CanvasSetup, engine::Behaviour)
 public:
  static engine::Ref<CanvasSetup> instance;
  static constexpr int kNameLimit = 20;  ///< UTF-16 units
  static constexpr float kWait = 2.f;

  engine::Ref<engine::Text> _SensValue;
  engine::Ref<engine::GameObject> _Check;
  engine::Ref<engine::GameObject> _CheckFpsShow;
  engine::Ref<engine::GameObject> _CheckAutoShoot;
  engine::Ref<engine::GameObject> _TabCommon, _TabWeapon, _TabOthers, _TabControls;
  engine::Ref<engine::GameObject> _ButtonWeaponTab;
  std::vector<engine::Ref<engine::GameObject>> _imgVols;
  engine::Ref<engine::InputField> inputFieldName;
  std::string _OldName;
  // Beyond the game's own settings.
  engine::Ref<engine::Text> _FovValue;
  engine::Ref<engine::Text> _PadSensValue;
  engine::Ref<engine::GameObject> _CheckInvert;
  engine::Ref<engine::GameObject> _CheckFullscreen;
  std::vector<engine::Ref<engine::Text>> _KeyTexts;  ///< one per BindSlot
  engine::Ref<engine::Text> _KeyMessage;             ///< "already in use" and the prompt

  void _volMinus();
  void _volPlus();
  void _SensMinus();
  void _SensPlus();
  void _ChangeAutoShoot();
  void _ChangeFPS();
  void _TabCommonChange();
  void _TabWeaponChange();
  void _TabOthersChange();
  void _TabControlsChange();
  void _MainMenu();
  void _Close();
  void HandleInput(const std::string& input);
  void _FovMinus();
  void _FovPlus();
  void _PadSensMinus();
  void _PadSensPlus();
  void _ChangeInvert();
  void _ChangeFullscreen();
  /// Waits for the next key for slot `slot` (Escape cancels).
  void _Rebind(int slot);
  /// Every key back to its default.
  void _ResetKeys();

  /// Rounds to the nearest tenth, halves to the even neighbour.
  static float roundTenth(float v);
  /// Bars shown for a volume 0..1.
  static int volumeBars(float volume);
  /// A key name as the settings show it ("left shift" -> "Left Shift").
  static std::string keyLabel(const std::string& key);

  static void registerType(engine::ClassBuilder<CanvasSetup>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void _setVolumeImgs();
  void showTab(const engine::Ref<engine::GameObject>& tab);
  void showValues();
  void showKeys();
  void pauseNavigator(bool paused);
  int waitingSlot_ = -1;
  bool resumeNavigator_ = false;
};

}  // namespace game
