/*
 * Holds the state that navigation-mesh characters share and passes goals to the agent, parameter
 * names to the animator and lives to the observers. Methods that need the agent or animator do
 * nothing while it is missing. Taking damage only lowers the count; observers hear of it through a
 * separate call to _EventsChangeLifes.
 */
#include "game/bots/base/bots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/anim.h"
#include "engine/nav/nav_scene.h"
#include "game/core/rooms.h"
#include "game/core/vostrel.h"

namespace game {

// 7.9 gives 7 and -7.9 gives -7.
std::int32_t truncatedDamage(float damage) {
  // Toward zero, as the game counts hits; out-of-range and not-a-number
  // values are held at the ends instead of overflowing the conversion.
  if (std::isnan(damage)) return 0;
  // The next float up is 2^31 itself, which no longer fits, so everything from here on becomes the
  // int maximum.
  constexpr float kMax = 2147483520.f;  // the largest float below 2^31
  if (damage >= kMax) return std::numeric_limits<std::int32_t>::max();
  // One above the minimum, so the result can still be negated without overflow.
  if (damage <= -kMax) return std::numeric_limits<std::int32_t>::min() + 1;
  return static_cast<std::int32_t>(damage);
}

// ---- ChangeLifesEvent ------------------------------------------------------

void ChangeLifesEvent::registerType(engine::ClassBuilder<ChangeLifesEvent>& c) { c.field("_Bot", &ChangeLifesEvent::_Bot); }

// Does nothing in the base; observers that care override it.
void ChangeLifesEvent::_ChangeLifes(std::int32_t) {}

void ChangeLifesEvent::_ReLinkBot(Bots* _BotRe) { _Bot = engine::Ref<Bots>(_BotRe); }

// ---- Bots ------------------------------------------------------------------

void Bots::registerType(engine::ClassBuilder<Bots>& c) {
  c.field("_NavigationAgent", &Bots::_NavigationAgent)
      .field("_Model", &Bots::_Model)
      .field("_State", &Bots::_State)
      .field("_Eye", &Bots::_Eye)
      .field("AnimT2", &Bots::AnimT2)
      .field("_PointGo", &Bots::_PointGo)
      .field("_WhoMeKill", &Bots::_WhoMeKill)
      .field("_WhoMeKillPosition", &Bots::_WhoMeKillPosition)
      .field("_StateBot", &Bots::_StateBot)
      .field("_GoTo", &Bots::_GoTo)
      .field("_Waypoints", &Bots::_Waypoints)
      .field("_TimeStuck", &Bots::_TimeStuck)
      .field("_MarkFx", &Bots::_MarkFx)
      .field("_SaveState", &Bots::_SaveState)
      .field("_SaveGoTo", &Bots::_SaveGoTo)
      .field("_maxLifes", &Bots::_maxLifes)
      .field("_ChangeLifesEvents", &Bots::_ChangeLifesEvents)
      .field("isJumping", &Bots::isJumping)
      .field("_valueLifes", &Bots::_valueLifes)
      .field("_ValueSpeed", &Bots::_ValueSpeed)
      .implements<IDamageable>();
}

void Bots::onStart() {
  if (engine::GameObject* model = _Model.get())
    _AnimationController = engine::Ref<engine::Animator>(model->getComponent<engine::Animator>());
  navigationPath = engine::nav::Path{};
  _NavigationAgent = engine::Ref<engine::NavAgent>(getComponent<engine::NavAgent>());
  // The speed is copied once; a later change of _ValueSpeed does not reach the agent from here.
  if (engine::NavAgent* agent = _NavigationAgent.get()) agent->speed = _ValueSpeed;
  Vostrel::_BotsOnScene.emplace_back(this);
  // The starting lives must be set before the first frame, or the full value is noted wrongly.
  _maxLifes = _valueLifes;
  RoomsFollower::follow(gameObject());
}

// A bot destroyed before its first frame is not in the list, and the erase then removes nothing.
void Bots::onDestroy() {
  auto& list = Vostrel::_BotsOnScene;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const engine::Ref<Bots>& b) { return b.get() == this; }),
             list.end());
}

void Bots::SetAnimate(std::string AnimT) {
  // State machines may ask for the same name again and again; returning here keeps the parameters
  // from being switched off and on each time.
  if (AnimT == AnimT2) return;
  AnimT2 = AnimT;
  setOnlyParameter(AnimT);
}

// Clears booleans and triggers only; parameters of other types keep their values.
void Bots::setOnlyParameter(const std::string& name) {
  engine::Animator* animator = _AnimationController.get();
  if (!animator) return;
  for (const auto& p : animator->parameters())
    if (p.type == engine::AnimatorParameterType::Bool || p.type == engine::AnimatorParameterType::Trigger)
      animator->setBool(p.name, false);
  animator->setBool(name, true);
}

void Bots::setAnimationSpeed(float speed) {
  if (engine::Animator* animator = _AnimationController.get()) animator->speed = speed;
}

// A path that gets only part of the way counts as none. Each call overwrites navigationPath.
bool Bots::_CheckPath(engine::Vec3 _tmpPosition) {
  engine::NavAgent* agent = _NavigationAgent.get();
  if (!agent || !agent->isActiveAndEnabled()) return false;
  if (!agent->calculatePath(_tmpPosition, navigationPath)) return false;
  return navigationPath.status == engine::nav::PathStatus::Complete;
}

void teleportAgent(engine::NavAgent* agent, engine::Transform& object, engine::Vec3 position) {
  if (agent && agent->isActiveAndEnabled()) {
    agent->stop();
    agent->resetPath();
    agent->warp(position);
    // Replaces the old goal, so the agent does not head back to it. As it is also stopped, the
    // next goTo skips its shortcut and plans afresh.
    agent->setDestination(position);
  }
  object.setPosition(position);
}

void Bots::_TeleporteT(engine::Vec3 PosTeleport) { teleportAgent(_NavigationAgent.get(), transform(), PosTeleport); }

// The goal is compared with the agent's destination, not with the last call, so small shifts add
// up: 0.2 m off keeps the path, another 0.2 m makes 0.4 and plans again. The 0.5 m test spares an
// agent that has arrived and has no path left.
void Bots::goTo(engine::Vec3 point) {
  engine::NavAgent* agent = _NavigationAgent.get();
  if (!agent || !agent->isActiveAndEnabled()) return;
  // Goals are set every frame by the state machines; the same goal (or one
  // that moved less than a hand's width) keeps the path already planned.
  if (!agent->isStopped() && glm::distance(agent->destination(), point) < 0.25f &&
      (agent->hasPath() || agent->pathPending() || glm::distance(transform().position(), point) < 0.5f))
    return;
  // A teleport stopped the agent; a new goal walks again.
  agent->resume();
  agent->setDestination(point);
}

// Lives have no floor here: 3 lives and a hit of 5.9 leave -2.
void Bots::Damage(float damageTmp, std::string) { _valueLifes -= truncatedDamage(damageTmp); }

void Bots::WhoKill(std::string _name, engine::Vec3 _position) {
  _WhoMeKill = std::move(_name);
  _WhoMeKillPosition = _position;
}

void Bots::_EventsChangeLifes() {
  // A copy: an observer may add another, or go, while it is told.
  const auto observers = _ChangeLifesEvents;
  for (const auto& o : observers)
    if (ChangeLifesEvent* e = o.get()) e->_ChangeLifes(_valueLifes);
}

// Changes only whom the observers watch; they stay in this bot's list, and this call does not
// enter them in _BotRe's.
void Bots::_RelinkEventsChangeLifes(Bots* _BotRe) {
  const auto observers = _ChangeLifesEvents;
  for (const auto& o : observers)
    if (ChangeLifesEvent* e = o.get()) e->_ReLinkBot(_BotRe);
}

// Duplicates are not checked: an observer added twice is told twice.
void Bots::_AddEventsChangeLifes(ChangeLifesEvent* _ChangeLifesEvent) {
  _ChangeLifesEvents.emplace_back(_ChangeLifesEvent);
}

}  // namespace game
