#pragma once
// The main menu scene "Main", the generic timed scene switch and the marker
// of the in-game main canvas.
#include <string>

#include "engine/scene/scene.h"

namespace game {

/// Boots "Main": the fade-in effect, then the menu after 5 s on the first
/// visit of the process and 0.6 s on later ones.
class MainSceneController : public engine::Behaviour {
  HL_COMPONENT(MainSceneController, engine::Behaviour)
 public:
  static bool _LoadOnce;  ///< the menu has been shown once in this process
  static constexpr float kFirstWait = 5.f, kLaterWait = 0.6f;
  static void registerType(engine::ClassBuilder<MainSceneController>&) {}

 protected:
  void onStart() override;

 private:
  engine::Routine showMenu();
};

/// The main menu (template "Engine/Scenes/Main/CanvasMainScene").
class CanvasMainScene : public engine::Behaviour {
  HL_COMPONENT(CanvasMainScene, engine::Behaviour)
 public:
  static constexpr float kWait = 1.46f;
  engine::Ref<engine::GameObject> _languages;
  engine::Ref<engine::GameObject> _OnlineSetup;
  engine::Ref<engine::GameObject> _Achivement;
  engine::Ref<engine::GameObject> _Setup;  ///< the settings window opened from the menu

  void _Play();
  void _Achivements();
  void _PlayOnline();
  void _LanguagesVoid();
  void _Settings();
  void _Youtube();
  void _Telegram();
  void _Disqord();
  void _VK();
  void _Instagram();
  void _Policy();
  /// Loading screen, 1.46 s, then `_name`.
  void _LoadScene(const std::string& _name);

  static void registerType(engine::ClassBuilder<CanvasMainScene>& c);

 protected:
  void onUpdate() override;

 private:
  /// Opens the template once: a second press while it is open does nothing.
  void openOnce(engine::Ref<engine::GameObject>& slot, const char* path);
};

/// Waits `_TimeBefore`, puts up the loading screen, waits `_TimeAfter` and
/// loads `_NameScene`.
class LoadSceneTimer : public engine::Behaviour {
  HL_COMPONENT(LoadSceneTimer, engine::Behaviour)
 public:
  float _TimeBefore = 0;
  float _TimeAfter = 0;
  std::string _NameScene;
  /// The same switch with the designer's waits, to another scene.
  void _LoadScene(const std::string& _name);
  static void registerType(engine::ClassBuilder<LoadSceneTimer>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine run(std::string name);
};

/// Marks the in-game main canvas so that HUD pieces can find it.
class CanvasMain : public engine::Behaviour {
  HL_COMPONENT(CanvasMain, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<CanvasMain>&) {}
};

}  // namespace game
