#pragma once
// The privacy notice that guards the first start, the outside links and
// the pieces kept inert for other builds.
#include <cstdint>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

/// Boots the "Policy" scene: the fade-in effect and the notice.
class PolicyController : public engine::Behaviour {
  HL_COMPONENT(PolicyController, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<PolicyController>&) {}

 protected:
  void onStart() override;
};

/// The notice (template "Engine/Scenes/Policy/CanvasPolicy").
class Policy : public engine::Behaviour {
  HL_COMPONENT(Policy, engine::Behaviour)
 public:
  static std::int32_t _Policy;  ///< -1 not accepted, 0 accepted (save key "_Policy")
  static constexpr float kWait = 1.36f;  ///< loading screen before "Main"

  engine::Ref<engine::Text> _Desc;
  engine::Ref<engine::Text> _Link;
  engine::Ref<engine::GameObject> _PanelAndroid;
  engine::Ref<engine::GameObject> _PanelWebGL;
  engine::Ref<engine::GameObject> _ButtonWebGLPlay;

  /// "I agree": remembered, then on to the main menu.
  void _ClickYes();
  /// Opens the full privacy policy in the browser.
  void _LinkToWeb();
  /// Withdraws the acceptance (the main menu's privacy button).
  static void withdraw();

  static void registerType(engine::ClassBuilder<Policy>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  bool leaving_ = false;
};

/// The "Our games" button of other builds: hides itself.
class ButtonOurGames : public engine::Behaviour {
  HL_COMPONENT(ButtonOurGames, engine::Behaviour)
 public:
  void _Click() {}
  static void registerType(engine::ClassBuilder<ButtonOurGames>& c) { c.method("_Click", &ButtonOurGames::_Click); }

 protected:
  void onStart() override { gameObject().setActive(false); }
};

/// The bridge to a hosting web page in web builds; inert here.
class HtmlPlugin : public engine::Behaviour {
  HL_COMPONENT(HtmlPlugin, engine::Behaviour)
 public:
  static engine::Ref<HtmlPlugin> _instance;
  static bool _SoundOff;
  static std::string _tld;
  static std::string _platform;
  void _OpenUrl() {}
  void _VkInviteBoxT() {}
  static void registerType(engine::ClassBuilder<HtmlPlugin>& c) {
    c.method("_OpenUrl", &HtmlPlugin::_OpenUrl).method("_VkInviteBoxT", &HtmlPlugin::_VkInviteBoxT);
  }
};

/// Opens an outside link through the device (the system browser, started
/// without a shell).
void openOutsideLink(engine::World& world, const std::string& url);

}  // namespace game
