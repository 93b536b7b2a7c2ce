/*
 * Shows the privacy notice ahead of the main menu and opens outside links. At start the saved
 * answer decides the path: anything but -1 goes on to "Main" by itself, while -1 leaves the notice
 * waiting until `_ClickYes` saves 0. `leaving_` keeps the result of the scene switch, so a press
 * during a running switch does nothing.
 */
#include "game/ui/policy.h"

#include "engine/platform/device.h"
#include "game/core/s_player_prefs.h"
#include "game/core/setup_main.h"
#include "game/core/start_values.h"
#include "game/ui/ui_common.h"

namespace game {

std::int32_t Policy::_Policy = startValue(Policy::_Policy, -1);
engine::Ref<HtmlPlugin> HtmlPlugin::_instance = startValue(HtmlPlugin::_instance);
bool HtmlPlugin::_SoundOff = startValue(HtmlPlugin::_SoundOff, false);
std::string HtmlPlugin::_tld;
std::string HtmlPlugin::_platform;

void openOutsideLink(engine::World& world, const std::string& url) {
  // A world without a Device service still opens the link, through a temporary Device.
  if (const engine::Device* device = world.service<engine::Device>())
    device->openLink(url);
  else
    engine::Device().openLink(url);
}

void PolicyController::onStart() {
  ui::instantiatePath(world(), "UI/CanvasFxBlackWhite");
  ui::instantiatePath(world(), "Engine/Scenes/Policy/CanvasPolicy");
}

void Policy::onStart() {
  // Hides all three first, so it does not matter which of them the template left visible.
  for (auto* panel : {&_PanelAndroid, &_PanelWebGL, &_ButtonWebGLPlay})
    if (engine::GameObject* o = panel->get()) o->setActive(false);
  // The window never lets the screen saver in while the game runs (SDL's
  // default), so there is nothing more to ask of the platform here.
  if (engine::GameObject* o = _PanelAndroid.get()) o->setActive(true);

  _Policy = SPlayerPrefs::GetInt("_Policy", -1);
  // A 0 saved on an earlier run ends up here, and `leaving_` then blocks the button as well.
  if (_Policy != -1) leaving_ = ui::switchScene(*this, "Main", kWait);

  if (engine::Text* t = _Desc.get())
    t->text = "By clicking the 'I Agree' button, you confirm that you have read and agree to our Privacy Policy.";
  if (engine::Text* t = _Link.get()) t->text = "Privacy Policy";
}

void Policy::onUpdate() { ui::freeCursor(world()); }

void Policy::_ClickYes() {
  if (leaving_) return;  // a second press would only start the same load again
  _Policy = 0;
  SPlayerPrefs::SetInt("_Policy", 0);
  leaving_ = ui::switchScene(*this, "Main", kWait);
  ui::playClick();
}

void Policy::_LinkToWeb() {
  openOutsideLink(world(), SetupMain::_linkPolicy);
  ui::playClick();
}

void Policy::withdraw() {
  // Both copies must change: `onStart` reads the saved value again, and a 0 left there would skip
  // the notice.
  _Policy = -1;
  SPlayerPrefs::SetInt("_Policy", -1);
}

void Policy::registerType(engine::ClassBuilder<Policy>& c) {
  c.field("_Desc", &Policy::_Desc)
      .field("_Link", &Policy::_Link)
      .field("_PanelAndroid", &Policy::_PanelAndroid)
      .field("_PanelWebGL", &Policy::_PanelWebGL)
      .field("_ButtonWebGLPlay", &Policy::_ButtonWebGLPlay)
      .method("_ClickYes", &Policy::_ClickYes)
      .method("_LinkToWeb", &Policy::_LinkToWeb);
}

}  // namespace game
