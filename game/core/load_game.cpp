/*
 * Boots a scene from a component's start: global state is put back to its scene-start values, then
 * the boot templates are instantiated. While the scene runs, the update adds up play time, and the
 * component's destruction gives the cursor back and empties the bot list.
 */
#include "game/core/load_game.h"

#include <iterator>

#include "engine/platform/input.h"
#include "game/core/object_id.h"
#include "game/core/shared_statics.h"
#include "game/core/start_values.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"

namespace game {

float LoadGame::_TimeGame = startValue(LoadGame::_TimeGame, 0);
std::int32_t LoadGame::_StartMoney = startValue(LoadGame::_StartMoney, 0);

void LoadGame::onStart() {
  // _StartMoney below copies _Money as this start-up leaves it, so the two steps must not swap.
  gameObject().addComponent<Vostrel>()->startUp();

  _TimeGame = 0;
  _StartMoney = Vostrel::_Money;
  Vostrel::_StatePlayer = StatePlayerConst::_Norm;
  Vostrel::_GamePause = false;
  Vostrel::_LifesFull = 100;
  Vostrel::_openedWindows.clear();
  Vostrel::_changeLevelUp = true;
  DialogsStatics::_isShowDialog = false;
  // Emptied before the boot templates are created, so that ids registered by their objects are not
  // wiped.
  ObjectId::_ObjectIdDict.clear();

  for (size_t i = 0; i < std::size(kBootTemplates); ++i) {
    auto t = engine::resources().load<engine::Template>(kBootTemplates[i]);
    if (!t) continue;  // the resource layer has logged the miss
    engine::GameObject* o = world().instantiate(*t);
    // Tests the index in kBootTemplates rather than a count of successes, so a miss at index 0
    // still lets index 1 become _Canvas.
    if (i == kMainCanvas) Vostrel::_Canvas = o;
  }
}

void LoadGame::onUpdate() {
  if (!Vostrel::_GamePause) _TimeGame += world().time().deltaTime;
}

void LoadGame::onDestroy() {
  if (auto* input = world().service<engine::InputState>()) {
    input->setCursorLocked(false);
    input->setCursorVisible(true);
  }
  Vostrel::_BotsOnScene.clear();
}

void LoadGame::registerType(engine::ClassBuilder<LoadGame>& c) {
  c.field("_CanvasFoodWant", &LoadGame::_CanvasFoodWant)
      .field("_CanvasWaterWant", &LoadGame::_CanvasWaterWant)
      .field("_TimerFoodWater", &LoadGame::_TimerFoodWater);
}

void LoadPromo::onStart() { gameObject().addComponent<Vostrel>()->startUp(); }

}  // namespace game
