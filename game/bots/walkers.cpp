/*
 * Moves the simple bots that do not fight and lets bystanders speak. The wanderer loops between
 * drawing a reachable goal and walking to it, while the others head for one given point, either
 * over the navigation mesh or in a straight line. Those with lives run through the same death
 * chain as the soldiers: state 3, state 4 after 4 s, then destruction. Speech runs in a routine of
 * its own and shares one global flag, so a bot keeps quiet while another dialog is shown.
 */
#include "game/bots/walkers.h"

#include "engine/anim/anim.h"
#include "engine/nav/nav_scene.h"
#include "engine/physics/physics_scene.h"
#include "engine/ui/ui.h"
#include "game/combat/damage.h"
#include "game/core/f_func.h"
#include "game/core/prefab_s.h"
#include "game/core/shared_statics.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"

namespace game {

// ---- BotAnyWalk ------------------------------------------------------------

void BotAnyWalk::registerType(engine::ClassBuilder<BotAnyWalk>& c) {
  c.field("_TimeWait", &BotAnyWalk::_TimeWait)
      .field("_animation", &BotAnyWalk::_animation)
      .field("_oldPosition", &BotAnyWalk::_oldPosition)
      .field("_timeZastryal", &BotAnyWalk::_timeZastryal);
}

// State 0 draws a goal, state 1 walks to it and then waits there. A pause drops the goal and
// returns to state 0, so a new one is drawn afterwards.
void BotAnyWalk::onUpdate() {
  if (Vostrel::_GamePause) {
    goTo(position());
    SetAnimate("idle");
    _State = 0;
    return;
  }
  engine::Random& random = world().random();
  const float dt = world().time().deltaTime;
  if (_State == 0) {
    const float ahead = float(FFunc::__RandomPlusMinus() * random.rangeInclusive(4, 9));
    const float side = float(FFunc::__RandomPlusMinus() * random.rangeInclusive(4, 9));
    // The offsets follow the bot's own forward and right axes. If the goal has no path the state
    // stays 0 and the next frame draws again.
    const engine::Vec3 goal = position() + transform().forward() * ahead + transform().right() * side;
    if (_CheckPath(goal)) {
      _PointGo = goal;
      goTo(goal);
      _State = 1;
      // Wait and animation are drawn at departure but used on arrival: _TimeWait counts down only
      // within 1 m of the goal.
      _TimeWait = random.range(1.1f, 2.f);
      _animation = random.rangeInclusive(0, 1) == 0 ? "waving" : "idle";
      _timeZastryal = 0;
    } else {
      SetAnimate("idle");
    }
    return;
  }
  if (_State != 1) return;
  if (distanceTo(_PointGo) < 1.f) {
    if (engine::NavAgent* agent = _NavigationAgent.get()) agent->resetPath();
    SetAnimate(_animation);
    _TimeWait -= dt;
    if (_TimeWait <= 0) _State = 0;
  } else {
    const engine::Vec3 d = position() - _oldPosition;
    // Moving less than 0.00001 m since the last frame counts as stuck. The stuck time adds up over
    // the whole walk, and past 0.5 s the goal is dropped for a new one.
    if (glm::dot(d, d) < 1e-10f) {
      _timeZastryal += dt;
      SetAnimate("idle");
      if (_timeZastryal > 0.5f) _State = 0;
    } else {
      SetAnimate("walk");
    }
  }
  _oldPosition = position();
}

// ---- BotGoTo, BotGoToLifes -------------------------------------------------

void BotGoTo::registerType(engine::ClassBuilder<BotGoTo>& c) {
  c.field("PointGo", &BotGoTo::PointGo).field("_Animation", &BotGoTo::_Animation).field("_speedAnim", &BotGoTo::_speedAnim);
}

void BotGoTo::onStart() {
  NavBot::onStart();
  // The point's position is read once, so moving PointGo later does not change the goal.
  if (engine::GameObject* p = PointGo.get()) goTo(p->transform().position());
  setAnimationSpeed(_speedAnim);
  SetAnimate(_Animation);
  // A random starting phase keeps bots with the same animation from moving in step.
  if (engine::Animator* a = _AnimationController.get()) a->play(_Animation, world().random().range(0.f, 1.f));
}

void BotGoToLifes::registerType(engine::ClassBuilder<BotGoToLifes>& c) {
  c.field("PointGo", &BotGoToLifes::PointGo)
      .field("_Animation", &BotGoToLifes::_Animation)
      .field("_StartPosyDeath", &BotGoToLifes::_StartPosyDeath);
}

void BotGoToLifes::onStart() {
  NavBot::onStart();
  if (engine::GameObject* p = PointGo.get()) goTo(p->transform().position());
  SetAnimate(_Animation);
  if (engine::Animator* a = _AnimationController.get()) a->play(_Animation, world().random().range(0.f, 1.f));
}

engine::Routine BotGoToLifes::__ActivateDeath() {
  co_await engine::WaitSeconds{4};
  _State = 4;
}

void BotGoToLifes::onUpdate() {
  const float dt = world().time().deltaTime;
  if (_State == 4) {
    // A third of a metre per second: the 1 m to the limit below takes about 3 s.
    transform().translate({0, -dt / 3.f, 0}, true);
    if (position().y < _StartPosyDeath - 1.f) {
      gameObject().setActive(false);
      gameObject().destroy();
      return;
    }
  }
  if (_State == 3) SetAnimate("death");
  // Entered once, because _StateBot changes at once. The agent goes so that it does not steer the
  // sinking body, and hit part and collider go so that the body takes no more hits.
  if (_valueLifes <= 0 && _StateBot == "norm") {
    _StateBot = "death";
    _StartPosyDeath = position().y;
    _TeleporteT(position());
    _State = 3;
    startRoutine(__ActivateDeath());
    if (engine::NavAgent* agent = _NavigationAgent.get()) gameObject().removeComponent(agent);
    // Removed through its own object, which need not be the bot's. "class" picks the type over the
    // inherited method of the same name.
    if (class Damage* d = _Damage.get()) d->gameObject().removeComponent(d);
    if (auto* box = getComponent<engine::BoxCollider>()) gameObject().removeComponent(box);
  }
}

// ---- MoveToTarget ------------------------------------------------------------

void MoveToTarget::registerType(engine::ClassBuilder<MoveToTarget>& c) {
  c.field("target", &MoveToTarget::target).field("speed", &MoveToTarget::speed);
}

void MoveToTarget::onUpdate() {
  engine::GameObject* t = target.get();
  if (!t) return;
  // Goes straight at the target without the navigation mesh; scaling by deltaTime makes speed a
  // distance per second at any frame rate.
  transform().setPosition(
      engine::moveTowards(transform().position(), t->transform().position(), speed * world().time().deltaTime));
}

// ---- BotAnyDialog ------------------------------------------------------------

void BotAnyDialog::registerType(engine::ClassBuilder<BotAnyDialog>& c) {
  c.field("_IDtranslate", &BotAnyDialog::_IDtranslate)
      .field("_Interval", &BotAnyDialog::_Interval)
      .field("_TimerDestroy", &BotAnyDialog::_TimerDestroy)
      .field("_snowOnce", &BotAnyDialog::_snowOnce)
      .field("_rotateTarget", &BotAnyDialog::_rotateTarget)
      .field("_timer", &BotAnyDialog::_timer);
}

// An interval of -1 means a fresh random wait of 40 to 69 whole seconds before each turn; any
// other value is used as it is.
float BotAnyDialog::drawTimer() {
  return _Interval == -1 ? float(world().random().rangeInclusive(40, 69)) : _Interval;
}

void BotAnyDialog::onStart() {
  _timer = drawTimer();
  startRoutine(_ShowDialog());
}

// Waits first, so nothing is said right at the start. A turn that falls during another dialog is
// skipped, not postponed: the next chance comes after a full new wait, and with _snowOnce the
// routine ends there.
engine::Routine BotAnyDialog::_ShowDialog() {
  for (;;) {
    co_await engine::WaitSeconds{_timer};
    if (!DialogsStatics::_isShowDialog) {
      PrefabS* cache = PrefabS::instance.get();
      auto t = cache ? cache->_Load("Engine/UI3D/Message3DV2") : nullptr;
      // Created as a child of the bot, so the line moves along with it, 2 m above its origin. A
      // missing cache or template skips the turn.
      if (engine::GameObject* line = t ? world().instantiate(*t, &gameObject()) : nullptr) {
        line->transform().setLocalPosition({0, 2, 0});
        const std::string& text = Translate::text(_IDtranslate);
        if (auto* speech = line->getComponent<ISpeechLine3D>()) {
          speech->showLine(text, _TimerDestroy, _rotateTarget.get());
        } else if (auto* label = line->getComponentInChildren<engine::Text3D>()) {
          label->text = text;  // a plain label template
        }
        ++spoken;
      }
    }
    if (_snowOnce) co_return;
    _timer = drawTimer();
  }
}

}  // namespace game
