/*
 * Plays out the end of a level, lost or won. In both cases a controller waits in a routine and
 * then instantiates a canvas, while separate screen behaviours fill in the texts, keep the cursor
 * free and switch to the "Main" scene. A loss only saves; a win first raises the level if due and
 * pays out the winnings, then saves.
 */
#include "game/ui/game_over_win.h"

#include "game/core/f_func.h"
#include "game/core/load_game.h"
#include "game/core/load_save_class.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/player/canvas_controll.h"
#include "game/ui/ads.h"
#include "game/ui/ui_common.h"

namespace game {

std::int32_t ControllerSceneWin::_moneyWin = startValue(ControllerSceneWin::_moneyWin, 0);

namespace {

// One of five lines from `first` on, drawn from the game's random source.
std::string randomLine(engine::World& world, int first) {
  return VostrelTranslateConts::text(first + world.random().rangeInclusive(0, 4));
}

}  // namespace

// --- game over -----------------------------------------------------------------

void ControllerGameOver::onStart() { startRoutine(boot()); }

// The save comes after one second and the canvas one second later, so progress is stored before
// the screen is up.
engine::Routine ControllerGameOver::boot() {
  co_await engine::WaitSeconds{1};
  LoadSaveClass::_SaveData();
  co_await engine::WaitSeconds{1};
  ui::instantiatePath(world(), "Engine/Scenes/GameOver/CanvasGameOver");
}

void ControllerSceneGameOver::onStart() {
  if (engine::Text* t = _Text.get()) t->text = randomLine(world(), kFirstLine);
}

void ControllerSceneGameOver::onUpdate() { ui::freeCursor(world()); }

void ControllerSceneGameOver::_ExitScene() {
  ui::playClick();
  ui::switchScene(*this, "Main", kWait);
}

void ControllerSceneGameOver::registerType(engine::ClassBuilder<ControllerSceneGameOver>& c) {
  c.field("_Text", &ControllerSceneGameOver::_Text).method("_ExitScene", &ControllerSceneGameOver::_ExitScene);
}

// --- win -------------------------------------------------------------------------

std::int32_t ControllerSceneWin::winnings(std::int32_t start, std::int32_t now) {
  // The difference is taken in 64 bits, since two 32-bit amounts far apart could overflow, and is
  // then capped at INT32_MAX. From 500 to 650 gives 150; no gain or a loss, such as 500 to 400,
  // still gives 1.
  const std::int64_t d = std::int64_t(now) - std::int64_t(start);
  return d > 1 ? std::int32_t(std::min<std::int64_t>(d, INT32_MAX)) : 1;
}

void ControllerSceneWin::onStart() { startRoutine(boot()); }

void ControllerSceneWin::onUpdate() { ui::freeCursor(world()); }

engine::Routine ControllerSceneWin::boot() {
  co_await engine::WaitSeconds{2};
  ui::instantiatePath(world(), "Engine/Scenes/Win/CanvasWinScene");
}

void CanvasWinScene::onStart() {
  ui::freeCursor(world());
  CanvasControll::_showCursorAlways = true;
  startRoutine(present());

  if (Vostrel::_changeLevelUp) Vostrel::_LevelPlayer += 1;
  // The order matters: winnings are measured before they are added, and the save follows both.
  // With 500 at the start and 650 now, 150 is won and 800 is saved. Running this twice would pay
  // again, as the second pass would measure from the raised sum.
  ControllerSceneWin::_moneyWin = ControllerSceneWin::winnings(LoadGame::_StartMoney, Vostrel::_Money);
  Vostrel::_Money += ControllerSceneWin::_moneyWin;
  LoadSaveClass::_SaveData();

  if (engine::Text* t = _CoinsValue.get()) t->text = "+" + std::to_string(ControllerSceneWin::_moneyWin);
  if (engine::Text* t = _TimeGameValue.get()) t->text = FFunc::__TimeFormatter(LoadGame::_TimeGame, false);
  ui::setActive(_Button, false);
  ui::setActive(_Buttonx2, false);
  if (engine::Text* t = _Text.get()) t->text = randomLine(world(), kFirstLine);
}

// Two seconds pass before the ad call and two more before _Button appears, so the screen cannot be
// left through it for the first four seconds.
engine::Routine CanvasWinScene::present() {
  co_await engine::WaitSeconds{2};
  ADSVostrel::showInterIfAny();
  co_await engine::WaitSeconds{2};
  ui::setActive(_Button, true);
}

void CanvasWinScene::_x2Coins() {
  ADSVostrel::RewardNumber = 5;
  ADSVostrel::RewardDesc = VostrelTranslateConts::text(106);
  // While the reward window exists, another call only writes the same reward again and opens no
  // second window.
  if (!_messageReward) {
    _messageReward = ui::instantiatePath(world(), "UI/CanvasReward");
    ui::setActive(_Buttonx2, false);
  }
}

void CanvasWinScene::_ClickOk() {
  ui::playClick();
  if (leaving_) return;
  // Keeps the result of the switch, so presses after a successful one only click, while a refused
  // switch can be tried again.
  leaving_ = ui::switchScene(*this, "Main", kWait);
}

void CanvasWinScene::registerType(engine::ClassBuilder<CanvasWinScene>& c) {
  c.field("_CoinsValue", &CanvasWinScene::_CoinsValue)
      .field("_TimeGameValue", &CanvasWinScene::_TimeGameValue)
      .field("_Text", &CanvasWinScene::_Text)
      .field("_Button", &CanvasWinScene::_Button)
      .field("_Buttonx2", &CanvasWinScene::_Buttonx2)
      .method("_ClickOk", &CanvasWinScene::_ClickOk)
      .method("_x2Coins", &CanvasWinScene::_x2Coins);
}

}  // namespace game
