/*
 * Drives the three choice screens before a game: difficulty, character and location. Each handler
 * records the choice or checks a lock and then switches the scene. The difficulty goes into
 * `Vostrel::_GameMode` and the character into `MySkinStatics::_PrefabPlayer`, where it outlives
 * the screen that set it. Completed achievements open the second character and two of the three
 * locations, and decide whether the first character passes through "Promo". The location panel
 * also slides, one move at a time under `isMoving`.
 */
#include "game/ui/selection.h"

#include "game/core/setup_achivments.h"
#include "game/core/setup_main.h"
#include "game/core/state_constants.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/player/canvas_controll.h"
#include "game/ui/ui_common.h"

namespace game {

// A task that `find` does not know counts as not completed, so callers need no check of their own.
bool achievementComplete(std::int32_t task) {
  auto a = SetupAchivments::find(task);
  return a && a->_Completed;
}

// --- difficulty ----------------------------------------------------------------

void GameModeVostrel::onStart() {
  ui::freeCursor(world());
  CanvasControll::_showCursorAlways = true;
  ui::instantiatePath(world(), "Engine/Scenes/GameMode/CanvasGameMode");
}

// Preselects normal, so `_Play` has a mode even if the player picks nothing.
void CanvasGameMode::onStart() { select(GameModeStates::_Norm, checkNormal.get()); }

void CanvasGameMode::onUpdate() { ui::freeCursor(world()); }

void CanvasGameMode::select(std::string_view mode, engine::GameObject* mark) {
  // Stored before the checks below, so a missing tick or mark costs only the picture and never the
  // choice.
  Vostrel::_GameMode = std::string(mode);
  engine::GameObject* tick = _checkImg.get();
  if (!tick || !mark) return;
  tick->transform().setPosition(mark->transform().position());
  tick->setActive(true);
}

// The button argument is unused: the tick goes to the `checkEasy` marker, not to whatever was
// pressed. The other two modes work the same way.
void CanvasGameMode::_selectEasy(engine::GameObject*) {
  select(GameModeStates::_Easy, checkEasy.get());
  ui::playClick();
}

void CanvasGameMode::_selectNorm(engine::GameObject*) {
  select(GameModeStates::_Norm, checkNormal.get());
  ui::playClick();
}

void CanvasGameMode::_selectHard(engine::GameObject*) {
  select(GameModeStates::_Hard, checkHard.get());
  ui::playClick();
}

void CanvasGameMode::_Play() {
  ui::switchScene(*this, SetupMain::_StartSceneGameMode, kWait);
  ui::playClick();
}

void CanvasGameMode::_Back() {
  ui::switchScene(*this, "Main", kWait);
  ui::playClick();
}

void CanvasGameMode::registerType(engine::ClassBuilder<CanvasGameMode>& c) {
  c.field("_checkImg", &CanvasGameMode::_checkImg)
      .field("_buttonNorm", &CanvasGameMode::_buttonNorm)
      .field("checkEasy", &CanvasGameMode::checkEasy)
      .field("checkNormal", &CanvasGameMode::checkNormal)
      .field("checkHard", &CanvasGameMode::checkHard)
      .method("_selectEasy", &CanvasGameMode::_selectEasy)
      .method("_selectNorm", &CanvasGameMode::_selectNorm)
      .method("_selectHard", &CanvasGameMode::_selectHard)
      .method("_Play", &CanvasGameMode::_Play)
      .method("_Back", &CanvasGameMode::_Back);
}

// --- character -----------------------------------------------------------------

void SelectCharacterC::onStart() {
  // -1 means nobody is chosen yet; `_Play` refuses to go on until a valid pick replaces it.
  _SelectIdCharacter = -1;
  ui::setActive(_CheckImg, false);
  _Achiv0 = SetupAchivments::find(0);
  _Achiv1 = SetupAchivments::find(1);
  if (_Achiv1 && _Achiv1->_Completed) ui::setActive(_LockChar1, false);
}

void SelectCharacterC::onUpdate() { ui::freeCursor(world()); }

// The pressed button names its character through a `ScNeSelectIdChar` component. Without a button
// or that component the id is -1, which matches no character, so only the click sounds.
void SelectCharacterC::_selectCharacter(engine::GameObject* button) {
  const ScNeSelectIdChar* id = button ? button->getComponent<ScNeSelectIdChar>() : nullptr;
  const std::int32_t n = id ? id->_Id : -1;
  const char* skin = nullptr;
  if (n == 0) {
    skin = kCharacter0;
  } else if (n == 1) {
    // While locked, `skin` stays null: the message appears and the earlier choice, with its tick,
    // stays as it was.
    if (_Achiv1 && _Achiv1->_Completed)
      skin = kCharacter1;
    else
      Vostrel::_Message(Translate::text(10), 3, "");
  }
  if (skin) {
    MySkinStatics::_PrefabPlayer = skin;
    _SelectIdCharacter = n;
    if (engine::GameObject* tick = _CheckImg.get()) {
      // Moves the one tick under the pressed button and zeroes its local position, so it sits at
      // that button's origin. `button` cannot be null here, because `skin` is set only after an id
      // was read from it.
      tick->transform().setParent(&button->transform(), false);
      tick->transform().setLocalPosition(engine::Vec3(0));
      tick->setActive(true);
    }
  }
  ui::playClick();
}

// Only character 0 without achievement 0 sees "Promo". With that achievement, or with character 1,
// the way leads straight to "SelectMap".
std::string SelectCharacterC::nextScene(std::int32_t character) {
  if (character == 0 && !achievementComplete(0)) return "Promo";
  return "SelectMap";
}

void SelectCharacterC::_Play() {
  if (_SelectIdCharacter == -1) {
    Vostrel::_Message(Translate::text(9), 3, "");
    return;
  }
  ui::switchScene(*this, nextScene(_SelectIdCharacter), kWait);
  ui::playClick();
}

void SelectCharacterC::_Back() {
  ui::switchScene(*this, "Main", kWait);
  ui::playClick();
}

void SelectCharacterC::registerType(engine::ClassBuilder<SelectCharacterC>& c) {
  c.field("_CheckImg", &SelectCharacterC::_CheckImg)
      .field("_LockChar1", &SelectCharacterC::_LockChar1)
      .method("_selectCharacter", &SelectCharacterC::_selectCharacter)
      .method("_Play", &SelectCharacterC::_Play)
      .method("_Back", &SelectCharacterC::_Back);
}

// --- location ------------------------------------------------------------------

std::string ScNeSelectMapController::progressText(int location) {
  // Which achievements belong to which location.
  static const std::vector<std::vector<int>> kTasks = {{0, 2}, {3}, {1, 4}};
  // Checked before the list is indexed: there are three locations, so -1 or 3 gives an empty text.
  if (location < 0 || location >= int(kTasks.size())) return "";
  int done = 0;
  for (int task : kTasks[size_t(location)])
    if (achievementComplete(task)) ++done;
  // For location 0, whose tasks are 0 and 2, this reads "1/2" once only one of them is completed.
  return std::to_string(done) + "/" + std::to_string(kTasks[size_t(location)].size());
}

void ScNeSelectMapController::onStart() {
  // Starts with both places locked, question marks shown and pictures hidden; the checks below
  // then open what was earned. Achievement 0 opens the farm and achievement 2 opens Vishka, while
  // the first location has no lock.
  ui::setActive(Game1Game1VishkaVopros, true);
  ui::setActive(Game2FarmVopros, true);
  ui::setActive(Game1Vishka, false);
  ui::setActive(Game2Farm, false);
  _Achiv0 = SetupAchivments::find(0);
  _Achiv1 = SetupAchivments::find(1);
  _Achiv2 = SetupAchivments::find(2);
  _Achiv3 = SetupAchivments::find(3);
  _Achiv4 = SetupAchivments::find(4);
  if (_Achiv0 && _Achiv0->_Completed) {
    ui::setActive(Game2Farm, true);
    ui::setActive(Game2FarmVopros, false);
  }
  if (_Achiv2 && _Achiv2->_Completed) {
    ui::setActive(Game1Vishka, true);
    ui::setActive(Game1Game1VishkaVopros, false);
  }
  const engine::Ref<engine::Text>* texts[] = {&_Location0, &_Location1, &_Location2};
  // The three labels follow the order of the lists in `progressText`; a new location needs an
  // entry in both.
  for (int i = 0; i < 3; ++i)
    if (engine::Text* t = texts[i]->get()) t->text = progressText(i);
}

void ScNeSelectMapController::onUpdate() { ui::freeCursor(world()); }

void ScNeSelectMapController::_Game0() {
  ui::switchScene(*this, "Lobby", kWait);
  ui::playClick();
}

void ScNeSelectMapController::_Game1vishka() {
  // The same condition that showed the picture in `onStart`. A press on the locked place ends with
  // a message and changes no scene.
  if (!(_Achiv2 && _Achiv2->_Completed)) {
    Vostrel::_Message(Translate::text(25), 4, "");
    return;
  }
  ui::switchScene(*this, "GameHorror1", kWait);
  ui::playClick();
}

void ScNeSelectMapController::_Game2farm() {
  if (!(_Achiv0 && _Achiv0->_Completed)) {
    Vostrel::_Message(Translate::text(25), 4, "");
    return;
  }
  ui::switchScene(*this, "GameHorror2", kWait);
  ui::playClick();
}

void ScNeSelectMapController::_MainMenu() { ui::switchScene(*this, "Main", kWait); }

void ScNeSelectMapController::MoveUp() { slide({0, 1, 0}); }
void ScNeSelectMapController::MoveDown() { slide({0, -1, 0}); }
void ScNeSelectMapController::MoveLeft() { slide({-1, 0, 0}); }
void ScNeSelectMapController::MoveRight() { slide({1, 0, 0}); }

// `speed` is the distance of one move and not a rate: from x = 100 with a speed of 50, `MoveLeft`
// ends at x = 50. The duration is the same for any distance.
void ScNeSelectMapController::slide(engine::Vec3 direction) {
  engine::GameObject* panel = _Panel.get();
  if (isMoving || !panel) return;
  // Set before the routine starts, so a second press cannot begin a slide from a half-way
  // position.
  isMoving = true;
  const engine::Vec3 from = panel->transform().localPosition();
  startRoutine(slideRoutine(from, from + direction * speed));
}

engine::Routine ScNeSelectMapController::slideRoutine(engine::Vec3 from, engine::Vec3 to) {
  float t = 0;
  while (t < 1) {
    if (engine::GameObject* panel = _Panel.get())
      panel->transform().setLocalPosition(glm::mix(from, to, std::clamp(t, 0.f, 1.f)));
    // The factor 3 makes the slide last about a third of a second. With 0.1 second frames `t` runs
    // 0, 0.3, 0.6, 0.9 and leaves the loop at 1.2.
    t += world().time().deltaTime * 3;
    co_await engine::NextFrame{};
  }
  // The last step drawn in the loop is short of the end, 0.9 in that example, so the panel is put
  // exactly on `to`. Otherwise the gap would add up over several moves.
  if (engine::GameObject* panel = _Panel.get()) panel->transform().setLocalPosition(to);
  // Cleared even if the panel has vanished meanwhile; left set, it would block each later slide.
  isMoving = false;
}

void ScNeSelectMapController::registerType(engine::ClassBuilder<ScNeSelectMapController>& c) {
  c.field("_Panel", &ScNeSelectMapController::_Panel)
      .field("Game2Farm", &ScNeSelectMapController::Game2Farm)
      .field("Game2FarmVopros", &ScNeSelectMapController::Game2FarmVopros)
      .field("Game1Vishka", &ScNeSelectMapController::Game1Vishka)
      .field("Game1Game1VishkaVopros", &ScNeSelectMapController::Game1Game1VishkaVopros)
      .field("_Location0", &ScNeSelectMapController::_Location0)
      .field("_Location1", &ScNeSelectMapController::_Location1)
      .field("_Location2", &ScNeSelectMapController::_Location2)
      .field("speed", &ScNeSelectMapController::speed)
      .field("isMoving", &ScNeSelectMapController::isMoving)
      .method("_Game0", &ScNeSelectMapController::_Game0)
      .method("_Game1vishka", &ScNeSelectMapController::_Game1vishka)
      .method("_Game2farm", &ScNeSelectMapController::_Game2farm)
      .method("MoveUp", &ScNeSelectMapController::MoveUp)
      .method("MoveDown", &ScNeSelectMapController::MoveDown)
      .method("MoveLeft", &ScNeSelectMapController::MoveLeft)
      .method("MoveRight", &ScNeSelectMapController::MoveRight)
      .method("_MainMenu", &ScNeSelectMapController::_MainMenu);
}

}  // namespace game
