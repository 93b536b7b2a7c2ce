/*
 * Gives the shared ManiacHunter state machine a wolf's numbers and reactions. The base start and
 * update still do the hunting; the overrides here add a numbered name, a growl on a timer, speed
 * and health by game mode, and their own handling of damage and death. Damage only lowers the
 * health and sets a new goal, while the death state starts the routine that sinks and removes the
 * body.
 */
#include "game/bots/wolf.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/core/prefab_s.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

std::int32_t Wolf0::idWolf = 0;

void Wolf0::registerType(engine::ClassBuilder<Wolf0>& c) {
  c.field("idWolfLocal", &Wolf0::idWolfLocal)
      .field("_wolfRrrr", &Wolf0::_wolfRrrr)
      .field("_TimerRrrr", &Wolf0::_TimerRrrr);
}

// A mode that matches none of the three constants keeps the designer's value; livesFor falls back
// the same way.
float Wolf0::speedFor(const std::string& mode, float designer) const {
  if (mode == GameModeStates::_Easy) return 5.f;
  if (mode == GameModeStates::_Norm) return 7.f;
  if (mode == GameModeStates::_Hard) return 9.f;
  return designer;
}

std::int32_t Wolf0::livesFor(const std::string& mode, std::int32_t designer) const {
  if (mode == GameModeStates::_Easy) return 25;
  if (mode == GameModeStates::_Norm) return 50;
  if (mode == GameModeStates::_Hard) return 75;
  return designer;
}

void Wolf0::onStart() {
  // The number is taken before the hunter's start puts the name on the list.
  idWolfLocal = ++idWolf;
  ManiacHunter::onStart();
}

void Wolf0::onUpdate() {
  if (Vostrel::_FPSController && !Vostrel::_GamePause) {
    // Growl time stands still during a pause or without a player, yet the base update below runs
    // in either case.
    _TimerRrrr += world().time().deltaTime;
    if (_TimerRrrr > 4 && _StateBot != StateBotConst::_Death) {
      _TimerRrrr = 0;
      startRoutine(_soundRrrr());
    }
  }
  ManiacHunter::onUpdate();
}

engine::Routine Wolf0::_soundRrrr() {
  co_await engine::WaitSeconds{0.1f};
  if (_wolfRrrr.empty()) co_return;
  PrefabS* cache = PrefabS::instance.get();
  auto t = cache ? cache->_Load(_wolfRrrr) : world().resources().load<engine::Template>(_wolfRrrr);
  if (!t) co_return;
  if (engine::GameObject* growl = world().instantiate(*t, &gameObject()))
    growl->transform().setLocalPosition(engine::Vec3(0));
}

// The weapon name is ignored. The name leaves the living list on the hit that brings health to
// zero, before the death state runs.
void Wolf0::Damage(float damageTmp, std::string) {
  showHitEffect();
  _valueLifes -= truncatedDamage(damageTmp);
  _EventsChangeLifes();
  if (_valueLifes <= 0) ManiacList::remove(maniacName());
  // Every hit, the killing one too, sends it toward whoever struck; the
  // death check of the next frame stops a dead wolf.
  _GoPoint = _WhoMeKillPosition;
  goTo(_GoPoint);
  _State = 1;
}

// sinking_ lets repeated calls start just one sinking routine.
void Wolf0::onDeathState() {
  // The wolf keeps its target at death.
  if (sinking_) return;
  sinking_ = true;
  startRoutine(_DeathMove());
}

engine::Routine Wolf0::_DeathMove() {
  co_await engine::WaitSeconds{3};
  // The start point is read after the wait, so the body sinks from where it lies by then. Each
  // frame sets an absolute position: at 2.5 s the factor is 0.25 and the body is 0.25 m down.
  const engine::Vec3 from = position();
  const engine::Vec3 to = from - engine::Vec3(0, 1, 0);
  float elapsed = 0;
  while (elapsed < 10) {
    transform().setPosition(glm::mix(from, to, std::clamp(elapsed / 10.f, 0.f, 1.f)));
    co_await engine::NextFrame{};
    elapsed += world().time().deltaTime;
  }
  gameObject().setActive(false);
  gameObject().destroy();
}

}  // namespace game
