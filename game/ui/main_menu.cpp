/*
 * Brings up the main menu and answers its buttons. MainSceneController waits, then instantiates
 * the menu template; the handlers of CanvasMainScene switch scenes through _LoadScene(), open
 * windows through openOnce() or follow outside links, and finish with the click sound.
 * LoadSceneTimer works apart from the menu and switches to a named scene when it starts or when
 * asked, using the waits held in its fields.
 */
#include "game/ui/main_menu.h"

#include "game/core/setup_main.h"
#include "game/core/start_values.h"
#include "game/player/canvas_controll.h"
#include "game/ui/ads.h"
#include "game/ui/policy.h"
#include "game/ui/ui_common.h"

namespace game {

bool MainSceneController::_LoadOnce = startValue(MainSceneController::_LoadOnce, false);

void MainSceneController::onStart() {
  ui::freeCursor(world());
  // A static flag, so it outlasts this scene until some code clears it.
  CanvasControll::_showCursorAlways = true;
  ui::instantiatePath(world(), "UI/CanvasFxBlackWhite");
  startRoutine(showMenu());
}

engine::Routine MainSceneController::showMenu() {
  co_await engine::WaitSeconds{_LoadOnce ? kLaterWait : kFirstWait};
  ui::instantiatePath(world(), "Engine/Scenes/Main/CanvasMainScene");
  // Set only after the menu is up, so the wait above still sees the old value: 5 s on the first
  // visit, 0.6 s afterwards.
  _LoadOnce = true;
}

// --- the menu ------------------------------------------------------------------

void CanvasMainScene::onUpdate() { ui::freeCursor(world()); }

void CanvasMainScene::_LoadScene(const std::string& _name) { ui::switchScene(*this, _name, kWait); }

void CanvasMainScene::openOnce(engine::Ref<engine::GameObject>& slot, const char* path) {
  // The slot stays empty when the template cannot be instantiated, so the next press tries again.
  if (!slot) slot = ui::instantiatePath(world(), path);
}

void CanvasMainScene::_Play() {
  ADSVostrel::showInterIfAny();
  _LoadScene(std::string(SetupMain::_StartSceneMain));
  ui::playClick();
}

void CanvasMainScene::_Achivements() {
  openOnce(_Achivement, "Engine/UI/CanvasAchivements");
  ui::playClick();
}

void CanvasMainScene::_PlayOnline() {
  openOnce(_OnlineSetup, "Engine/Online/OnlineManager");
  ui::playClick();
}

void CanvasMainScene::_LanguagesVoid() {
  openOnce(_languages, "UI/CanvasLanguages");
  ui::playClick();
}

void CanvasMainScene::_Settings() {
  openOnce(_Setup, "UI/CanvasSetup");
  ui::playClick();
}

void CanvasMainScene::_Youtube() {
  openOutsideLink(world(), SetupMain::_linkYotube);
  ui::playClick();
}

void CanvasMainScene::_Telegram() {
  openOutsideLink(world(), SetupMain::_linkTelegram);
  ui::playClick();
}

void CanvasMainScene::_Disqord() {
  openOutsideLink(world(), SetupMain::_linkDiscrod);
  ui::playClick();
}

void CanvasMainScene::_VK() { ui::playClick(); }
void CanvasMainScene::_Instagram() { ui::playClick(); }

void CanvasMainScene::_Policy() {
  // Comes before the switch, so the withdrawal is already made when the Policy scene loads.
  Policy::withdraw();
  _LoadScene("Policy");
  ui::playClick();
}

void CanvasMainScene::registerType(engine::ClassBuilder<CanvasMainScene>& c) {
  // _Setup is not registered as a field; _Settings() fills it while the menu runs.
  c.field("_languages", &CanvasMainScene::_languages)
      .field("_OnlineSetup", &CanvasMainScene::_OnlineSetup)
      .field("_Achivement", &CanvasMainScene::_Achivement)
      .method("_Play", &CanvasMainScene::_Play)
      .method("_Achivements", &CanvasMainScene::_Achivements)
      .method("_PlayOnline", &CanvasMainScene::_PlayOnline)
      .method("_LanguagesVoid", &CanvasMainScene::_LanguagesVoid)
      .method("_Settings", &CanvasMainScene::_Settings)
      .method("_Youtube", &CanvasMainScene::_Youtube)
      .method("_Telegram", &CanvasMainScene::_Telegram)
      .method("_Disqord", &CanvasMainScene::_Disqord)
      .method("_VK", &CanvasMainScene::_VK)
      .method("_Instagram", &CanvasMainScene::_Instagram)
      .method("_Policy", &CanvasMainScene::_Policy)
      .method("_LoadScene", &CanvasMainScene::_LoadScene);
}

// --- the generic timer ---------------------------------------------------------

void LoadSceneTimer::onStart() { startRoutine(run(_NameScene)); }

// Runs beside the switch begun by onStart(): it neither cancels that one nor changes _NameScene.
void LoadSceneTimer::_LoadScene(const std::string& _name) { startRoutine(run(_name)); }

// Not a coroutine itself: it returns the one made by switchSceneAfter(), so the object's path is
// taken at the call and not after a wait. The name comes in by value, which lets it be moved on
// without emptying _NameScene.
engine::Routine LoadSceneTimer::run(std::string name) {
  return ui::switchSceneAfter(gameObject().path(), _TimeBefore, std::move(name), _TimeAfter);
}

void LoadSceneTimer::registerType(engine::ClassBuilder<LoadSceneTimer>& c) {
  c.field("_TimeBefore", &LoadSceneTimer::_TimeBefore)
      .field("_TimeAfter", &LoadSceneTimer::_TimeAfter)
      .field("_NameScene", &LoadSceneTimer::_NameScene)
      .method("_LoadScene", &LoadSceneTimer::_LoadScene);
}

}  // namespace game
