/*
 * Sets up and runs the farm levels: start-up scripts put keys, fuel cans and a gun on markers and
 * into containers, a van counts the cans poured in and ends the level, and trigger volumes make a
 * companion speak. Placement runs once in onStart through the shared level helpers. The van's win
 * changes the player state in Vostrel, which also holds back the fog reminder.
 */
#include "game/levels/farm_level.h"

#include "game/bots/bots_name.h"
#include "game/bots/sn_maniac.h"
#include "game/core/destroy_object.h"
#include "game/core/event_manager.h"
#include "game/core/object_id.h"
#include "game/core/state_constants.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/items/objects.h"
#include "game/levels/level_common.h"
#include "game/levels/level_scripts.h"

namespace game {

namespace {
}  // namespace

// ---- ScNeLevel2 ---------------------------------------------------------------------

const std::vector<std::int32_t>& ScNeLevel2::houseContainers() {
  // Built on the first call and shared by both farm scripts, so the returned reference stays
  // valid.
  static const std::vector<std::int32_t> ids{10, 11, 12, 13, 14, 15, 16, 17};
  return ids;
}

void ScNeLevel2::onStart() {
  for (const char* marker : {"fuelCanisterPoint", "fuelCanisterPoint1", "fuelCanisterPoint2"})
    placeOnMarker(world(), "fuelCanister", marker);
  placeInContainer(world(), "key_blue", 1, houseContainers());
  placeInContainer(world(), "key_green", 1, {18, 19, 20});
}

// ---- ScNeLevel2Achiv4 ---------------------------------------------------------------

const std::vector<std::int32_t>& ScNeLevel2Achiv4::hiddenIds() {
  static const std::vector<std::int32_t> ids{5, 22, 23};
  return ids;
}

void ScNeLevel2Achiv4::registerType(engine::ClassBuilder<ScNeLevel2Achiv4>& c) {
  c.field("_NewSpawn", &ScNeLevel2Achiv4::_NewSpawn).field("StateShowMessage", &ScNeLevel2Achiv4::StateShowMessage);
}

void ScNeLevel2Achiv4::onStart() {
  for (std::int32_t id : hiddenIds())
    if (engine::GameObject* o = ObjectId::GetObjectById(id)) o->setActive(false);
  if (engine::GameObject* to = _NewSpawn.get()) moveSpawnTo(world(), *to);
  placeInContainer(world(), "glock_17", 1, {21});
  placeInContainer(world(), "key_blue", 1, ScNeLevel2::houseContainers());
}

// StateShowMessage moves only when a reminder is shown. If the maniac list empties at 100 s with
// none shown yet, the reminder comes at once and the next at 130 s. While the player is in another
// state, an overdue reminder waits for the first normal frame.
void ScNeLevel2Achiv4::onUpdate() {
  if (!ManiacList::ListManiacs.empty() || Vostrel::_StatePlayer != StatePlayerConst::_Norm) return;
  const float now = float(world().time().time);
  if (now - StateShowMessage < kReminderInterval) return;
  StateShowMessage = now;
  Vostrel::_Message(Translate::text(kReminderLine), kReminderSeconds, "");
}

// ---- CarHippieVanGame2 --------------------------------------------------------------

void CarHippieVanGame2::registerType(engine::ClassBuilder<CarHippieVanGame2>& c) {
  c.field("_State_CarBenzin", &CarHippieVanGame2::_State_CarBenzin).field("_message", &CarHippieVanGame2::_message);
}

void CarHippieVanGame2::onStart() { _Achiv1 = achievementRecord(1); }

void CarHippieVanGame2::_Action() { startRoutine(_UseCar()); }

// Uses with a can in hand show 1/3, 2/3 and 3/3; the fourth use skips the pouring block and wins,
// whatever is in hand. A use without a can leaves the count alone and shows it, unless a message
// is still up.
engine::Routine CarHippieVanGame2::_UseCar() {
  co_await engine::WaitSeconds{kUseDelay};
  // Tested after the delay because each click starts its own routine: one still waiting when
  // another wins ends here.
  if (Vostrel::_StatePlayer == StatePlayerConst::_Win || !Vostrel::_openedWindows.empty()) co_return;
  spawnTemplate(world(), "Sounds/Standart/clickObject", transform().position());
  if (_State_CarBenzin < kCans) {
    const bool poured = toolInHand() == "fuelCanister";
    if (poured) {
      ++_State_CarBenzin;
      useUpTool("fuelCanister");
      // A quick second pour would find the first count still up and show
      // nothing: each pour's count takes the place of the one on screen.
      if (engine::GameObject* old = _message.get()) removeObject(*old);
      // Cleared by hand so that the test below finds no message in this same call and puts up the
      // new count.
      _message.reset();
    }
    if (!_message)
      _message = Vostrel::_Message(Translate::text(23) + " " + std::to_string(_State_CarBenzin) + "/" + std::to_string(kCans),
                                   kMessageSeconds, "");
    co_return;
  }
  Vostrel::_StatePlayer = StatePlayerConst::_Win;
  if (_Achiv1) _Achiv1->_Completed = true;
  spawnTemplate(world(), kWinScene, engine::Vec3(0));
  Objects::_destroyToolObject();
  EventManager::TriggerEvent("updateBackPack");
  gameObject().setActive(false);
}

// ---- SNTriggerSay0 / SNTriggerSay1 ---------------------------------------------------

void CompanionRemarks::registerType(engine::ClassBuilder<CompanionRemarks>& c) {
  c.field("_BotAnyDialog", &CompanionRemarks::_BotAnyDialog).field("_State", &CompanionRemarks::_State);
}

void CompanionRemarks::onStart() {
  EventManager::StartListening("StartEnemyGame", EventManager::listen(this, [this](const EventPayload&) { _State = 1; }));
}

void CompanionRemarks::onTriggerEnter(engine::Collider& other) {
  if (_State != 0) return;
  engine::GameObject& body = other.gameObject();
  BotsName* name = body.getComponent<BotsName>();
  if (!name || name->_Id != who()) return;
  const std::vector<int> choice = lines();
  if (choice.empty()) return;
  engine::GameObject* holder = world().createObject("MyNewObject");
  // Parented first, so that the offset below is measured from the companion and the remark moves
  // along with her.
  holder->transform().setParent(&body.transform());
  holder->transform().setLocalPosition({0, 0.3f, 0});
  auto* dialog = holder->addComponent<BotAnyDialog>();
  dialog->_snowOnce = true;
  dialog->_Interval = 0;
  dialog->_IDtranslate = choice[std::size_t(world().random().range(0, int(choice.size())))];
  holder->addComponent<DestroyObject>()->_TimeLeft = kRemarkSeconds;
  _BotAnyDialog = dialog;
}

}  // namespace game
