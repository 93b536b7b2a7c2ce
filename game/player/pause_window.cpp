#include "game/player/pause_window.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "game/core/load_save_class.h"
#include "game/core/prefab_s.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"
#include "game/player/window_rules.h"

namespace game {

engine::Ref<PauseWindow> PauseWindow::instance;
long PauseWindow::closedFrame_ = -1;

namespace {

// UI texts of the buttons.
constexpr int kTextSettings = 11;
constexpr int kTextMainMenu = 12;
constexpr int kTextReturnToGame = 13;

void clickSound(engine::GameObject& at) {
  if (PrefabS::instance)
    PrefabS::instance->_LoadAsync("Sounds/Standart/click", at.transform().position(), engine::Quat(1, 0, 0, 0));
}

void setText(const engine::Ref<engine::Text>& text, int slot) {
  if (text && VostrelTranslateConts::initialization) text->text = VostrelTranslateConts::text(slot);
}

// A button that can do nothing here is shown disabled, its label dimmed.
void offerIf(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Text>& label, bool available) {
  if (button) button->interactable = available;
  if (label && !available) label->color.a *= 0.4f;
}

}  // namespace

void PauseWindow::registerType(engine::ClassBuilder<PauseWindow>& c) {
  c.field("_TextResume", &PauseWindow::_TextResume)
      .field("_TextSettings", &PauseWindow::_TextSettings)
      .field("_TextMainMenu", &PauseWindow::_TextMainMenu)
      .field("_TextQuit", &PauseWindow::_TextQuit)
      .field("_ButtonSettings", &PauseWindow::_ButtonSettings)
      .field("_ButtonMainMenu", &PauseWindow::_ButtonMainMenu)
      .method("_Resume", &PauseWindow::_Resume)
      .method("_Settings", &PauseWindow::_Settings)
      .method("_MainMenu", &PauseWindow::_MainMenu)
      .method("_Quit", &PauseWindow::_Quit);
}

engine::GameObject* PauseWindow::open(engine::World& world) {
  if (instance || !Vostrel::_openedWindows.empty() || Vostrel::_GamePause || Vostrel::_ChangingScene) return nullptr;
  // The Escape that closed a window this frame does not open it again.
  if (closedFrame_ == world.time().frameCount) return nullptr;
  auto t = PrefabS::instance ? PrefabS::instance->_Load(kTemplate) : world.resources().load<engine::Template>(kTemplate);
  return t ? world.instantiate(*t) : nullptr;
}

void PauseWindow::onStart() {
  instance = engine::Ref<PauseWindow>(this);
  openedFrame_ = int(world().time().frameCount);
  joinOpenWindows(gameObject());
  // Keys held when the window opened are forgotten, as every window does.
  if (FPSController* player = Vostrel::_FPSController.get()) player->_ResetControllMove();
  setText(_TextResume, kTextReturnToGame);
  setText(_TextSettings, kTextSettings);
  setText(_TextMainMenu, kTextMainMenu);
  // What this build does not have is offered disabled, not as a dead button.
  offerIf(_ButtonSettings, _TextSettings, world().resources().exists<engine::Template>(kSettingsTemplate));
  offerIf(_ButtonMainMenu, _TextMainMenu, bool(world().resources().findFile("scene", kMainMenuScene)));
  holdOpen();
}

void PauseWindow::holdOpen() { holdWindowOpen(world()); }

void PauseWindow::onUpdate() {
  holdOpen();
  if (leaving_) return;
  // Escape closes it again, unless a window opened from it (the settings)
  // stands on top; the press that opened it does not count.
  const auto* input = world().service<engine::InputState>();
  const bool onTop = !Vostrel::_openedWindows.empty() && Vostrel::_openedWindows.back() == &gameObject();
  if (input && input->keyDown("Escape") && onTop && int(world().time().frameCount) > openedFrame_) _Resume();
}

void PauseWindow::onDestroy() {
  if (instance == this) instance.reset();
  auto& open = Vostrel::_openedWindows;
  open.erase(std::remove_if(open.begin(), open.end(),
                            [this](const engine::Ref<engine::GameObject>& o) { return !o || o == &gameObject(); }),
             open.end());
}

void PauseWindow::_Resume() {
  if (leaving_) return;
  Vostrel::_GamePause = false;
  if (Vostrel::_Device != "mobile") {
    if (CanvasControll* controls = CanvasControll::instance.get()) controls->_hideCursor();
  }
  instance.reset();
  closedFrame_ = world().time().frameCount;
  gameObject().setActive(false);
  gameObject().destroy();
  clickSound(gameObject());
}

void PauseWindow::_Settings() {
  if (leaving_) return;
  auto t = world().resources().load<engine::Template>(kSettingsTemplate);
  if (!t) {
    engine::log::info(gameObject().path(), "PauseWindow: no settings window in this build");
    return;
  }
  // The settings window opens over this one; closing it comes back here.
  world().instantiate(*t);
  clickSound(gameObject());
}

void PauseWindow::_MainMenu() {
  FPSController* player = Vostrel::_FPSController.get();
  if (leaving_ || !player) return;
  if (!world().resources().findFile("scene", kMainMenuScene)) {
    engine::log::info(gameObject().path(), "PauseWindow: no main menu scene in this build");
    return;
  }
  leaving_ = true;
  LoadSaveClass::_SaveData();
  // The player's own switch: loading screen, 2 s, the scene.
  player->startRoutine(player->_LoadScene(kMainMenuScene));
  clickSound(gameObject());
}

void PauseWindow::_Quit() {
  LoadSaveClass::_SaveData();
  if (auto* app = world().service<engine::Application>()) app->quit();
  else engine::log::info(gameObject().path(), "PauseWindow: nothing to quit here");
}

}  // namespace game
