/*
 * Turns trigger entries into game events: a lost life, hurt or alerted bots, or a hunter switched
 * on. A player entering the deadly zone loses a life and the game is paused at once; a routine
 * then chooses between the game over scene and the life-lost screen. The outcome travels through
 * the shared Vostrel values, with EventManager events telling listeners to look at them again.
 */
#include "game/bots/zones.h"

#include "game/combat/damage.h"
#include "game/core/event_manager.h"
#include "game/core/prefab_s.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"

namespace game {

bool openLifeLost(engine::World& world) {
  PrefabS* cache = PrefabS::instance.get();
  auto t = cache ? cache->_Load("Engine/UI/CanvasLifeMinus") : world.resources().load<engine::Template>("Engine/UI/CanvasLifeMinus");
  if (!t) return false;
  // The quaternion takes w first, so this is no rotation.
  world.instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  return true;
}

// The values are written before the events go out, so a listener that reads them in its handler
// gets the restored ones.
void lifeBack() {
  Vostrel::_GamePause = false;
  Vostrel::_StatePlayer = StatePlayerConst::_Norm;
  Vostrel::_LifesFull = 100;
  EventManager::TriggerEvent("changeLifes", {});
  EventManager::TriggerEvent("CanvasLifeMinus", {});
}

// The name is taken by value because the routine still needs it after the wait; the world is a
// reference and must outlive that wait.
engine::Routine loadSceneAfter(engine::World& world, std::string name, float seconds) {
  Vostrel::_CreateLoading();
  co_await engine::WaitSeconds{seconds};
  world.loadScene(name);
}

// ---- DeadZone ----------------------------------------------------------------

void DeadZone::registerType(engine::ClassBuilder<DeadZone>& c) {
  c.field("_State", &DeadZone::_State).field("_DamageToBot", &DeadZone::_DamageToBot);
}

void DeadZone::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& body = other.gameObject();
  if (body.compareTag("Player") && _State == 0) {
    // Disarming comes first, so a second entry of the player while this death is handled costs no
    // further life.
    _State = 1;
    Vostrel::_Lifes -= 1;
    Vostrel::_StatePlayer = StatePlayerConst::_Death;
    EventManager::TriggerEvent("changeLifes", {});
    if (FPSController* player = Vostrel::_FPSController.get()) player->_SetSpawn();
    Vostrel::_GamePause = true;
    startRoutine(_SetState0());
  } else if (body.compareTag("BotEnemy")) {
    // The body's own receiver; the hit boxes of its limbs enter with it but
    // belong to another object, so a bot is hurt once per entry.
    auto* box = body.getComponent<class Damage>();
    if (box && (!box->_OwnerObject || box->_OwnerObject.get() == &body))
      box->_SetDamage(float(_DamageToBot), body.transform().position());
  }
}

engine::Routine DeadZone::_SetState0() {
  co_await engine::WaitSeconds{0};
  // With the last life gone (1 - 1 = 0) the routine ends here and _State stays 1, so the zone
  // takes nothing more while the scene change is pending.
  if (Vostrel::_Lifes <= 0) {
    startRoutine(_LoadScene("GameOver"));
    co_return;
  }
  // lifeBack stands in only when the screen's template fails to load. When the screen opens, the
  // pause and the death state are left in force here.
  if (!openLifeLost(world())) lifeBack();
  _State = 0;
  if (CanvasControll* controls = CanvasControll::instance.get()) controls->_Show();
}

engine::Routine DeadZone::_LoadScene(std::string _name) { return loadSceneAfter(world(), std::move(_name), 2); }

// ---- CallEnemyZone -------------------------------------------------------------

void CallEnemyZone::registerType(engine::ClassBuilder<CallEnemyZone>& c) {
  c.field("_CallAllEnemy", &CallEnemyZone::_CallAllEnemy).field("_Bots", &CallEnemyZone::_Bots);
}

void CallEnemyZone::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // Both ways may apply at once; a bot that is tagged and also listed just gets the same state
  // twice.
  if (_CallAllEnemy)
    for (engine::GameObject* o : world().findAllWithTag("BotEnemy"))
      if (Bots* b = o->getComponent<Bots>()) b->_State = 666;
  for (const auto& r : _Bots)
    if (Bots* b = r.get()) b->_State = 666;
}

// ---- HuntSwitch ------------------------------------------------------------------

void HuntSwitch::registerType(engine::ClassBuilder<HuntSwitch>& c) {
  c.field("_Target", &HuntSwitch::_Target).field("_Event", &HuntSwitch::_Event).field("_Used", &HuntSwitch::_Used);
}

void HuntSwitch::onTriggerEnter(engine::Collider& other) {
  if (_Used || !other.gameObject().compareTag("Player")) return;
  // Marked used before the target wakes and the event is raised, so an entry caused by either
  // finds the plate spent.
  _Used = true;
  if (engine::GameObject* t = _Target.get()) t->setActive(true);
  if (!_Event.empty()) EventManager::TriggerEvent(_Event, {});
}

}  // namespace game
