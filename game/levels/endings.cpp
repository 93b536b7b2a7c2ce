/*
 * Drives the endings: a van made ready step by step, a key dropped by a companion, and exits that
 * work once the list of maniacs is empty. Two flags on the van decide which tool a use asks for,
 * and its frame update can take the wheel away once. ShKeyCar0 listens to a companion's lives and
 * drops the key used in the van's last step. The van and the exits each mark an achievement and
 * spawn a win scene.
 */
#include "game/levels/endings.h"

#include "game/bots/sn_maniac.h"
#include "game/core/rooms.h"
#include "game/core/state_constants.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/levels/level_common.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {
}  // namespace

// ---- CarHippieVan ------------------------------------------------------------------

void CarHippieVan::registerType(engine::ClassBuilder<CarHippieVan>& c) {
  c.field("_Wheel", &CarHippieVan::_Wheel)
      .field("_State_CarBenzin", &CarHippieVan::_State_CarBenzin)
      .field("_State_Wheel", &CarHippieVan::_State_Wheel)
      .field("_message", &CarHippieVan::_message)
      .field("_StateHideWheel", &CarHippieVan::_StateHideWheel);
}

void CarHippieVan::onStart() { _Achiv0 = achievementRecord(0); }

void CarHippieVan::onUpdate() {
  // The wheel is lost only once, so after it is refitted the player can walk away without losing
  // it again.
  if (_StateHideWheel != 0) return;
  FPSController* player = Vostrel::_FPSController.get();
  // Exactly 40 m still keeps the wheel, and a missing player does not count as far away.
  if (!player || glm::distance(player->transform().position(), transform().position()) <= kWheelLostDistance) return;
  _State_Wheel = false;
  _StateHideWheel = 1;
  if (engine::GameObject* wheel = _Wheel.get()) wheel->setActive(false);
}

void CarHippieVan::_Action() { startRoutine(_UseCar()); }

void CarHippieVan::say(int line) {
  if (_message) return;
  _message = Vostrel::_Message(Translate::text(line), kMessageSeconds, "");
}

engine::Routine CarHippieVan::_UseCar() {
  co_await engine::WaitSeconds{kUseDelay};
  // Tested after the delay, so a win or a window opened meanwhile cancels the use.
  if (Vostrel::_StatePlayer == StatePlayerConst::_Win || !Vostrel::_openedWindows.empty()) co_return;
  spawnTemplate(world(), "Sounds/Standart/clickObject", transform().position());
  // Read once, so the tool that passes the check is the one used up.
  const std::string tool = toolInHand();
  if (!_State_CarBenzin) {
    if (tool == "fuelCanister") {
      _State_CarBenzin = true;
      useUpTool(tool);
    } else {
      say(23);
    }
  } else if (!_State_Wheel) {
    if (tool == "wheel") {
      _State_Wheel = true;
      if (engine::GameObject* wheel = _Wheel.get()) wheel->setActive(true);
      useUpTool(tool);
    } else {
      say(32);
    }
  } else if (tool == "key_car0") {
    Vostrel::_StatePlayer = StatePlayerConst::_Win;
    if (_Achiv0) _Achiv0->_Completed = true;
    spawnTemplate(world(), kWinScene, engine::Vec3(0));
    useUpTool(tool);
    gameObject().setActive(false);
  } else {
    say(11);
  }
}

// ---- ShKeyCar0 -----------------------------------------------------------------------

void ShKeyCar0::onStart() {
  if (Bots* bot = _Bot.get()) bot->_AddEventsChangeLifes(this);
}

void ShKeyCar0::_ChangeLifes(std::int32_t _Lifes) {
  // Further reports of 0 or fewer lives are ignored, so only one key drops.
  if (_Lifes > 0 || dropped_) return;
  dropped_ = true;
  Bots* bot = _Bot.get();
  // Read before the removal below; without a companion the key drops at this object's own
  // position.
  const engine::Vec3 at = bot ? bot->transform().position() : transform().position();
  removeObject(gameObject());
  if (engine::GameObject* key = spawnTemplate(world(), "Objects/key_car0", at)) placeInRooms(*key);
}

// ---- exits after the hunt ------------------------------------------------------------

void HuntExit::registerType(engine::ClassBuilder<HuntExit>& c) { c.field("_State", &HuntExit::_State); }

void HuntExit::onTriggerEnter(engine::Collider& other) {
  // Walking in while enemies remain leaves _State at 0, so the exit can be tried again later.
  if (_State != 0 || !other.gameObject().compareTag("Player") || !ManiacList::ListManiacs.empty()) return;
  _State = 1;
  // The achievement, the win scene and whether the player state changes come from the subclass's
  // overrides.
  completeAchievement(achievement(), true);
  if (setsWin()) Vostrel::_StatePlayer = StatePlayerConst::_Win;
  spawnTemplate(world(), winScene(), engine::Vec3(0));
}

}  // namespace game
