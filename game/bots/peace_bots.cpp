/*
 * Runs the peaceful life of the level's characters and ends it when the "StartEnemyGame" event
 * arrives. Until then the walking kinds step through small state machines built on pausedStep and
 * walkTo, while PeaceBot2 turns to a player who is near. At the event StartEnemyGame removes the
 * peaceful component and passes its values to a fleeing bot on the same object.
 */
#include "game/bots/peace_bots.h"

#include "engine/anim/anim.h"
#include "engine/nav/nav_scene.h"
#include "game/bots/bot_away_from_enemy.h"
#include "game/combat/damage.h"
#include "game/core/event_manager.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

void PeaceBot::onStart() {
  NavBot::onStart();
  if (_BoxColliders.empty()) _BoxColliders = ownHitBoxes();
  _State = 0;
  auto l = EventManager::listen(this, [this](const EventPayload&) { StartEnemyGame(); });
  EventManager::StartListening("StartEnemyGame", l);
}

void PeaceBot::StartEnemyGame() {
  if (gameObject().destroyPending() || isDestroyed()) return;
  // Runs while this component is still on the object, so an override can use its own fields and
  // the animator.
  beforeHandOver();
  gameObject().removeComponent(this);
  auto* bot = gameObject().addComponent<BotAwayFromEnemyV2>();
  bot->_Model = _Model;
  bot->_Eye = _Eye;
  // Lives move over as they stand, so a bot hurt before the hunt flees with what it has left.
  bot->_valueLifes = _valueLifes;
  bot->_ValueSpeed = _ValueSpeed;
  bot->_Damage = _Damage;
  bot->_ChangeLifesEvents = _ChangeLifesEvents;
  bot->_BoxColliders = _BoxColliders;
  _RelinkEventsChangeLifes(bot);
  // Hit boxes that pointed at this bot, or at none, are turned to the new one; a Damage already
  // linked to a different bot keeps its link.
  for (class Damage* d : ownDamages())
    if (d->_Bot.get() == this || !d->_Bot) d->relink(bot);
}

bool PeaceBot::pausedStep() {
  if (!Vostrel::_GamePause) return false;
  goTo(position());
  SetAnimate("idle");
  // State 0 drops the step in progress: a PeaceBot0 paused on its way to _point1 heads for _point0
  // afterwards, and a PeaceBotPoints draws a new point.
  _State = 0;
  return true;
}

bool PeaceBot::walkTo(engine::Vec3 point) {
  _PointGo = point;
  goTo(point);
  // The distance includes height, so a point placed more than 1 m above or below the bot's origin
  // does not count as reached. The path is cleared after goTo has set it, so the agent does not
  // push on during the wait.
  if (distanceTo(point) >= 1.f) return false;
  if (engine::NavAgent* agent = _NavigationAgent.get()) agent->resetPath();
  return true;
}

void PeaceBot0::registerType(engine::ClassBuilder<PeaceBot0>& c) {
  c.field("_point0", &PeaceBot0::_point0)
      .field("_point1", &PeaceBot0::_point1)
      .field("_timerState1", &PeaceBot0::_timerState1)
      .field("_timerState3", &PeaceBot0::_timerState3);
}

void PeaceBot0::onUpdate() {
  if (pausedStep()) return;
  const float dt = world().time().deltaTime;
  // States run 0, 1, 2, 3 and back to 0: walk to _point0, wait, walk to _point1, wait. Arrival
  // sets the timer to 3 s, which overwrites the value stored in the level.
  switch (_State) {
    case 0:
    case 2: {
      engine::GameObject* end = (_State == 0 ? _point0 : _point1).get();
      if (!end) {
        logOnce("points", "a walk end is missing: the bot stands");
        SetAnimate("idle");
        return;
      }
      SetAnimate("walk");
      if (walkTo(end->transform().position())) {
        if (_State == 0) {
          _timerState1 = 3;
          _State = 1;
        } else {
          _timerState3 = 3;
          _State = 3;
        }
      }
      break;
    }
    case 1:
      SetAnimate("idle");
      _timerState1 -= dt;
      if (_timerState1 <= 0) _State = 2;
      break;
    case 3:
      SetAnimate("idle");
      _timerState3 -= dt;
      if (_timerState3 <= 0) _State = 0;
      break;
    default:
      break;
  }
}

void PeaceBotPoints::registerType(engine::ClassBuilder<PeaceBotPoints>& c) {
  c.field("_points", &PeaceBotPoints::_points)
      .field("_timerState2", &PeaceBotPoints::_timerState2)
      .field("_lastPointIndex", &PeaceBotPoints::_lastPointIndex);
}

void PeaceBotPoints::onUpdate() {
  if (pausedStep()) return;
  switch (_State) {
    case 0: {
      SetAnimate("idle");
      const int n = int(_points.size());
      // Fewer than two points leave no other point to draw: the bot stands.
      if (n < 2) {
        logOnce("points", "fewer than two walk points: the bot stands");
        return;
      }
      // Draws until the index differs from the last one: with three points and last index 1, the
      // result is 0 or 2. The starting value -1 lets the first draw pass.
      int index = _lastPointIndex;
      while (index == _lastPointIndex) index = world().random().range(0, n);
      // Stored before the null check, so when the drawn point is gone the next frame picks a
      // different one.
      _lastPointIndex = index;
      engine::GameObject* p = _points[size_t(index)].get();
      if (!p) return;
      _PointGo = p->transform().position();
      goTo(_PointGo);
      _State = 1;
      break;
    }
    case 1:
      SetAnimate("walk");
      if (walkTo(_PointGo)) {
        _timerState2 = 3;
        _State = 2;
      }
      break;
    case 2:
      SetAnimate("idle");
      _timerState2 -= world().time().deltaTime;
      if (_timerState2 <= 0) _State = 0;
      break;
    default:
      break;
  }
}

void PeaceBot2::registerType(engine::ClassBuilder<PeaceBot2>& c) {
  c.field("_HuntAnimationController", &PeaceBot2::_HuntAnimationController).field("target", &PeaceBot2::target);
}

void PeaceBot2::onUpdate() {
  FPSController* player = Vostrel::_FPSController.get();
  if (!player) return;
  const engine::Vec3 p = player->transform().position();
  if (distanceTo(p) < 10.f) {
    // The bot's own height is used, so the stored target is level with it. The turn factor is dt *
    // 3, or 0.06 for a frame of 0.02 s.
    target = {p.x, position().y, p.z};
    turnTowards(target, world().time().deltaTime * 3);
  }
}

void PeaceBot2::beforeHandOver() {
  if (engine::Animator* a = _AnimationController.get(); a && !_HuntAnimationController.empty())
    a->setController(_HuntAnimationController);
}

}  // namespace game
