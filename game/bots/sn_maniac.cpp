/*
 * Drives the hunters: they patrol drawn points, look for bots and the player, chase what they see
 * and strike within reach. onUpdate first looks at one candidate, which may change _State and
 * _TargetPeople, then runs the step of the current state and last checks for death. The states are
 * -1 before the points are loaded, 0 standing, 1 walking, 2 chasing, 3 striking, 4 target out of
 * reach and 6 dead. Hits arrive through Damage between those steps and send a surviving hunter
 * toward the place the blow came from.
 */
#include "game/bots/sn_maniac.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim.h"
#include "engine/nav/nav_scene.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "game/bots/bot_helper.h"
#include "game/bots/bot_voice.h"
#include "game/bots/markers.h"
#include "game/combat/damage.h"
#include "game/core/destroy_object.h"
#include "game/core/event_manager.h"
#include "game/core/prefab_s.h"
#include "game/core/state_constants.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

std::vector<std::string> ManiacList::ListManiacs;

// Takes off one entry, so when two hunters share a name the other's entry stays. An unknown name
// changes nothing.
void ManiacList::remove(const std::string& name) {
  auto& l = ListManiacs;
  const auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) l.erase(it);
}

namespace {

constexpr float kStrikeReach = 2.f;
constexpr float kManiacArrived = 1.2f;
// Must stay below kStrikeReach: a chase that ended farther out would drop its target before a
// strike could reach it.
constexpr float kChaseArrived = 1.3f;

// A vector too short to have a direction gives zero instead of a division by zero, and
// degreesBetween then reports 0 degrees.
engine::Vec3 unitOr0(engine::Vec3 v) {
  const float len = glm::length(v);
  return len < 0.00001f ? engine::Vec3(0) : v / len;
}

// Works without a PrefabS in the scene by loading from the world's resources. The callers test the
// result for null.
std::shared_ptr<const engine::Template> loadTemplate(engine::World& world, const std::string& path) {
  if (PrefabS* cache = PrefabS::instance.get()) return cache->_Load(path);
  return world.resources().load<engine::Template>(path);
}

}  // namespace

void ManiacHunter::registerType(engine::ClassBuilder<ManiacHunter>& c) {
  c.field("_distanceSee", &ManiacHunter::_distanceSee)
      .field("_TimePointWait", &ManiacHunter::_TimePointWait)
      .field("_spawnPosition", &ManiacHunter::_spawnPosition)
      .field("_GoPoint", &ManiacHunter::_GoPoint)
      .field("_DirectionNormalize", &ManiacHunter::_DirectionNormalize)
      .field("_Angle", &ManiacHunter::_Angle)
      .field("_AngleTmp", &ManiacHunter::_AngleTmp)
      .field("_EnemySeePlayer", &ManiacHunter::_EnemySeePlayer)
      .field("__TimePointWait", &ManiacHunter::__TimePointWait)
      .field("_indexCheckBot", &ManiacHunter::_indexCheckBot)
      .field("_TargetPeople", &ManiacHunter::_TargetPeople)
      .field("_BoxColliders", &ManiacHunter::_BoxColliders)
      .field("_TimerState3", &ManiacHunter::_TimerState3)
      .field("_pointsRoutineRunning", &ManiacHunter::_pointsRoutineRunning)
      .field("_Weapon", &ManiacHunter::_Weapon)
      .field("_HeadLookAt", &ManiacHunter::_HeadLookAt)
      .field("_Growl", &ManiacHunter::_Growl)
      .method("_CanvasLifeMinusVoid", &ManiacHunter::_CanvasLifeMinusVoid);
}

float SnManiac0::speedFor(const std::string& mode, float designer) const {
  if (mode == GameModeStates::_Easy) return 2.3f;
  if (mode == GameModeStates::_Norm) return 3.f;
  if (mode == GameModeStates::_Hard) return 3.3f;
  return designer;
}

// Slightly faster than SnManiac0 in the three known modes, by 0.4 on easy and 0.3 on the other
// two. An unknown mode keeps the designer's value.
float SnManiac1::speedFor(const std::string& mode, float designer) const {
  if (mode == GameModeStates::_Easy) return 2.7f;
  if (mode == GameModeStates::_Norm) return 3.3f;
  if (mode == GameModeStates::_Hard) return 3.6f;
  return designer;
}

std::int32_t ManiacHunter::livesFor(const std::string& mode, std::int32_t designer) const {
  if (mode == GameModeStates::_Easy) return 60;
  if (mode == GameModeStates::_Norm) return 100;
  if (mode == GameModeStates::_Hard) return 130;
  return designer;
}

void ManiacHunter::onStart() {
  const std::string& mode = Vostrel::_GameMode;
  // Speed and lives are set before the base start, so that start already works with the values of
  // the chosen mode.
  _ValueSpeed = speedFor(mode, _ValueSpeed);
  _valueLifes = livesFor(mode, _valueLifes);
  NavBot::onStart();
  // Remembered because giveWayUnlessHuntingABot overwrites the agent's own flag during play.
  if (engine::NavAgent* agent = _NavigationAgent.get()) avoidsOthers_ = agent->avoidOthers;
  if (!_HeadLookAt) _HeadLookAt = engine::Ref<engine::LookAt>(findLookAt());
  if (_BoxColliders.empty()) _BoxColliders = ownHitBoxes();
  // No step of onUpdate handles -1, so the hunter neither looks nor walks until _LoadPoints, a hit
  // or the "CanvasLifeMinus" event sets another state.
  _State = -1;
  startRoutine(_LoadPoints());
  _spawnPosition = position();
  auto l = EventManager::listen(this, [this](const EventPayload&) { _CanvasLifeMinusVoid(); });
  EventManager::StartListening("CanvasLifeMinus", l);
  // The sight ray passes through the ignore-raycast layer and, where the project defines it,
  // through "BotEnemy". The check for a negative index matters because shifting by one is
  // undefined.
  layerMask = engine::physics::kAllLayers & ~(1u << engine::layers::kIgnoreRaycast);
  const int botEnemy = engine::layers::fromName("BotEnemy");
  if (botEnemy >= 0) layerMask &= ~(1u << unsigned(botEnemy));
  ManiacList::ListManiacs.push_back(maniacName());
  if (engine::NavAgent* agent = _NavigationAgent.get(); agent && !agent->isOnNavMesh())
    logOnce("mesh", "no navigation mesh under the hunter: it stands where it is");
}

void ManiacHunter::_CanvasLifeMinusVoid() {
  if (_StateBot == StateBotConst::_Death) return;
  // Ends the widened view, so after the return to the spawn point the hunter again sees just 70
  // degrees to either side.
  _EnemySeePlayer = 0;
  _TeleporteT(_spawnPosition);
  _State = 0;
}

engine::Routine ManiacHunter::_LoadPoints() {
  // stateStanding may ask again after 1 s while a load is still in its 5 s wait; without this
  // check the points would be added twice.
  if (_pointsRoutineRunning) co_return;
  _pointsRoutineRunning = true;
  co_await engine::WaitSeconds{5};
  for (ClassPoints0* p : world().findObjectsOfType<ClassPoints0>()) _pointsGo.emplace_back(&p->gameObject());
  if (patrolsSafePoints())
    for (ClassPoints1* p : world().findObjectsOfType<ClassPoints1>()) _pointsGo.emplace_back(&p->gameObject());
  if (_pointsGo.empty()) logOnce("points", "no patrol points in the scene: the hunter stands");
  _State = 0;
  _pointsRoutineRunning = false;
}

engine::Routine ManiacHunter::_MessageKill() {
  co_await engine::WaitSeconds{3};
  Vostrel::_Message(Translate::text(killLine()), 3, "_HollowLanterns/UI/skull");
}

engine::Vec3 ManiacHunter::eyePosition() const {
  engine::GameObject* eye = _Eye.get();
  return eye ? eye->transform().position() : position() + engine::Vec3(0, 1.6f, 0);
}

// True when the first thing the ray meets within _distanceSee carries the tag and lies inside the
// view angle. The tag alone is compared, so another object with the same tag standing in front
// also counts. The player's state is checked for bots as well: while it is not _Norm, nothing is
// seen.
bool ManiacHunter::sees(engine::Vec3 aim, const char* tag) {
  const engine::Vec3 eye = eyePosition();
  _DirectionNormalize = unitOr0(aim - eye);
  _Angle = degreesBetween(_DirectionNormalize, transform().forward());
  hit = engine::physicsRay(world(), eye, _DirectionNormalize, _distanceSee, layerMask);
  if (!hit) return false;
  // After a recent sighting the hunter sees all round. A target 90 degrees to the side is missed
  // by a hunter on patrol but noticed by one whose _EnemySeePlayer is above 0.
  _AngleTmp = _EnemySeePlayer > 0 ? 180.f : 70.f;
  engine::GameObject* first = hit->gameObject();
  return first && first->compareTag(tag) && _Angle <= _AngleTmp && Vostrel::_StatePlayer == StatePlayerConst::_Norm;
}

void ManiacHunter::_checkPlayer() {
  FPSController* player = Vostrel::_FPSController.get();
  if (!player) return;
  engine::Vec3 aim = player->transform().position();
  // Aims at camera height, so low cover that hides the player's feet does not block the view.
  if (engine::Camera* cam = player->_cameraMain.get()) aim.y = cam->transform().position().y;
  if (!sees(aim, "Player")) return;
  const engine::Vec3 at = player->transform().position();
  if (glm::distance(at, position()) <= kStrikeReach || glm::distance(at, eyePosition()) <= kStrikeReach) {
    _State = 3;
    // State 3 is not among the states that look, so this timer also spaces the blows about 2 s
    // apart.
    _TimerState3 = 2;
    _TargetPeople = engine::Ref<engine::GameObject>(&player->gameObject());
    strikePlayer();
  } else {
    _SetTarget(&player->gameObject());
  }
}

void ManiacHunter::strikePlayer() {
  FPSController* player = Vostrel::_FPSController.get();
  if (!player) return;
  // The player is hurt through the hit box of its body; without one, through
  // the controller itself.
  class Damage* box = nullptr;
  if (engine::GameObject* model = player->_Model.get()) box = model->getComponent<class Damage>();
  if (!box) logOnce("playerBox", "the player's model has no hit box: the strike goes to the controller");
  const std::int32_t health = box ? box->_GetLifes() : player->GetLifes();
  // A fatal blow is settled here and is not passed on as damage. With 30 lives and a strike of 30
  // the result is 0 and the player dies; with 31 the strike is sent on as ordinary damage.
  if (health - strikeDamage() <= 0) {
    // From here on sees returns false for the hunters, so the dead player is not struck again.
    Vostrel::_StatePlayer = StatePlayerConst::_Death;
    if (auto t = loadTemplate(world(), killCutscene()))
      world().instantiate(*t, position(), transform().rotation());
    else
      logOnce("cutscene", std::string("no kill cutscene at ") + killCutscene());
    // Comes after the cutscene is placed, which uses the hunter's position and rotation at the
    // moment of the kill.
    _TeleporteT(_spawnPosition);
    if (killLine() >= 0) startRoutine(_MessageKill());
  } else if (box) {
    box->_SetDamage(float(strikeDamage()), player->transform().position());
  } else {
    player->Damage(float(strikeDamage()), "");
  }
}

void ManiacHunter::_checkBot(Bots* _Bot) {
  if (!_Bot) return;
  engine::Vec3 aim = _Bot->transform().position();
  const engine::NavAgent* agent = _Bot->_NavigationAgent.get();
  aim.y = (agent ? agent->height : 2.f) / 1.1f;
  if (!sees(aim, "Bot")) return;
  // Within reach of the feet or of the eye, as for the player: measured to
  // the feet alone, a bot's chest (1.6 m up) is in reach only within 1 m
  // across the floor, closer than a chase comes (it ends at 1.3 m), so a
  // fleeing bot was never struck.
  if (glm::distance(aim, position()) <= kStrikeReach || glm::distance(aim, eyePosition()) <= kStrikeReach) {
    _State = 3;
    _TimerState3 = 2;
    _TargetPeople = engine::Ref<engine::GameObject>(&_Bot->gameObject());
    class Damage* box = _Bot->_Damage.get();
    if (box) {
      // The mark goes ahead of the blow because the reaction to a blow reads who struck:
      // NavBot::Damage leaves the life bar alone for "Bot".
      if (marksBotStrikes()) box->WhoKill("Bot", position());
      box->_SetDamage(float(strikeDamage()), _Bot->transform().position());
    } else {
      // A bot without a hit box is hurt directly.
      if (marksBotStrikes()) _Bot->WhoKill("Bot", position());
      _Bot->Damage(float(strikeDamage()), "");
    }
  } else {
    _SetTarget(&_Bot->gameObject());
  }
}

// Needs a target that is not null. A held target is given up only for a nearer one: with one held
// at 8 m, a newcomer at 5 m takes over and one at 9 m does not. Even then the sighting renews the
// 3 s for the held target.
void ManiacHunter::_SetTarget(engine::GameObject* _WhoTarget) {
  engine::GameObject* held = _TargetPeople.get();
  if (!held) {
    _TargetPeople = engine::Ref<engine::GameObject>(_WhoTarget);
  } else if (held != _WhoTarget && distanceTo(_WhoTarget->transform().position()) < distanceTo(held->transform().position())) {
    _TargetPeople = engine::Ref<engine::GameObject>(_WhoTarget);
  }
  if (engine::GameObject* t = _TargetPeople.get()) _GoPoint = t->transform().position();
  // A new sighting growls (a chase that goes on does not).
  if (_State != 2 && _State != 3) growl();
  _EnemySeePlayer = 3;
  _State = 2;
}

void ManiacHunter::growl() {
  const double now = world().time().time;
  if (_Growl.empty() || now - lastGrowl_ < 6.0) return;
  // The time is noted before loading, so a template that fails to load is also tried at most once
  // in 6 s.
  lastGrowl_ = now;
  if (auto t = loadTemplate(world(), _Growl)) world().instantiate(*t, eyePosition(), engine::Quat(1, 0, 0, 0));
}

void ManiacHunter::onUpdate() {
  if (!Vostrel::_FPSController) return;
  if (Vostrel::_GamePause) {
    _TeleporteT(position());
    // Saved on each paused frame. A hunter still waiting in state -1 saves -1, which also means
    // nothing saved, so it goes on waiting after the pause.
    _SaveState = _State;
    return;
  }
  if (_SaveState != -1 && _StateBot != StateBotConst::_Death) {
    // A chase resumes toward the last known point. Other saved states fall back to 0, so a strike
    // cut off by a pause is not finished.
    if (_SaveState == 2) {
      _State = 2;
      goTo(_GoPoint);
    } else {
      _State = 0;
    }
    _SaveState = -1;
  }

  if (_State == 0 || _State == 1 || _State == 2 || _State == 4) {
    auto& bots = Vostrel::_BotsOnScene;
    // One candidate is looked at per frame, the bots in turn and then the player. With four bots
    // the player's turn comes every fifth frame; with none, on every frame that looks. Dead or
    // missing bots still use up their turn.
    if (_indexCheckBot >= std::int32_t(bots.size())) {
      _checkPlayer();
      _indexCheckBot = 0;
    } else if (!bots.empty()) {
      Bots* b = bots[size_t(_indexCheckBot)].get();
      if (b && b != this && b->gameObject().compareTag("Bot") && b->GetLifes() > 0) _checkBot(b);
      ++_indexCheckBot;
    }
  }

  // Placed after the look and before the step, so the agent's flag follows a target chosen in this
  // same frame.
  giveWayUnlessHuntingABot();
  switch (_State) {
    case 0:
      if (!stateStanding()) return;  // no path this frame: the rest of the step waits
      break;
    case 1:
      setAnimationSpeed(1);
      SetAnimate(walkAnimation());
      if (distanceTo(_GoPoint) < kManiacArrived) {
        goTo(position());
        _State = 0;
        __TimePointWait = _TimePointWait;
      }
      break;
    case 2:
      stateChasing();
      break;
    case 3:
      stateStriking();
      break;
    case 4:
      stateOutOfReach();
      break;
    case 6:
      switchOffBody(_BoxColliders);
      SetAnimate("death");
      break;
    default:
      break;
  }

  // Checked after the step, so it overrides whatever state that step chose. The agent is still on
  // for the goTo here; switchOffBody turns it off when state 6 is handled on a later frame.
  if (_valueLifes <= 0 && _State != 6) {
    _State = 6;
    _StateBot = StateBotConst::_Death;
    goTo(position());
    onDeathState();
  }
  if (engine::LookAt* look = _HeadLookAt.get()) {
    if (engine::GameObject* t = _TargetPeople.get())
      look->setLookAtPosition(t->transform().position() + engine::Vec3(0, 1.6f, 0));
    else
      look->clearTarget();
  }
}

void ManiacHunter::giveWayUnlessHuntingABot() {
  engine::NavAgent* agent = _NavigationAgent.get();
  if (!agent) return;
  // A hunter closing on a bot does not steer around it: the crowd's
  // avoidance held it a couple of metres behind its prey, at the prey's
  // pace, out of reach of a strike. Otherwise it keeps the designer's choice.
  engine::GameObject* target = _TargetPeople.get();
  const bool huntingBot = _State == 2 && target && target->compareTag("Bot");
  // Worked out anew from the remembered value, so avoidance comes back as soon as the chase turns
  // into a strike or ends.
  agent->avoidOthers = avoidsOthers_ && !huntingBot;
}

// Returns false only when the drawn point has no path, which makes onUpdate skip its death check
// and head turning for that frame.
bool ManiacHunter::stateStanding() {
  setAnimationSpeed(1);
  SetAnimate(idleAnimation());
  __TimePointWait -= world().time().deltaTime;
  if (__TimePointWait > 0) return true;
  if (_pointsGo.empty()) {
    // Asks for a reload and looks again in 1 s; the reload itself takes 5 s.
    __TimePointWait = 1;
    startRoutine(_LoadPoints());
    return true;
  }
  const int index = world().random().range(0, int(_pointsGo.size()));
  engine::GameObject* point = _pointsGo[size_t(index)].get();
  // Drawn points leave the list, so none is visited twice before it runs empty and is loaded
  // again.
  _pointsGo.erase(_pointsGo.begin() + index);
  if (!point) return true;  // a point that went away is skipped
  _GoPoint = point->transform().position();
  // The wait is already used up and the point is off the list, so the next standing frame tries
  // another one straight away.
  if (!_CheckPath(_GoPoint)) {
    SetAnimate("idle");
    return false;
  }
  goTo(_GoPoint);
  _State = 1;
  return true;
}

void ManiacHunter::stateChasing() {
  setAnimationSpeed(1);
  _EnemySeePlayer -= world().time().deltaTime;
  engine::GameObject* target = _TargetPeople.get();
  // The hunter follows the target's real position until the time since the last sighting runs out,
  // 3 s at most, even with the target out of view. After that _GoPoint stays put and the chase
  // ends there.
  if (_EnemySeePlayer > 0 && target) _GoPoint = target->transform().position();
  if (_CheckPath(_GoPoint)) {
    SetAnimate(walkAnimation());
    goTo(_GoPoint);
    if (distanceTo(_GoPoint) < kChaseArrived) {
      _TargetPeople.reset();
      _State = 0;
    }
  } else {
    // Without a path the target is kept, so stateOutOfReach can still face it.
    _State = 4;
  }
}

void ManiacHunter::stateStriking() {
  engine::GameObject* target = _TargetPeople.get();
  if (target) turnTowards(target->transform().position(), world().time().deltaTime * 5);
  setAnimationSpeed(2);
  SetAnimate("attack");
  goTo(position());
  _TimerState3 -= world().time().deltaTime;
  // Ends after 2 s, or at once when the target is gone. The hunter then walks to where the target
  // last stood and has to see it anew, since state 1 looks again.
  if (_TimerState3 <= 0 || !target) {
    if (target) _GoPoint = target->transform().position();
    goTo(_GoPoint);
    _State = 1;
    _TargetPeople.reset();
  }
}

void ManiacHunter::stateOutOfReach() {
  BotHelper* guide = BotHelper::instance.get();
  if (!guide) {
    logOnce("guide", "no guide agent: the hunter waits where it is");
    SetAnimate(idleAnimation());
    return;
  }
  // The guide's position stands in for the target that has no path. This step leaves _State alone;
  // a new sighting leads back to 2 or 3, because state 4 is among those that look.
  _GoPoint = guide->transform().position();
  goTo(_GoPoint);
  if (distanceTo(_GoPoint) < kChaseArrived) {
    if (engine::GameObject* target = _TargetPeople.get())
      turnTowards(target->transform().position(), world().time().deltaTime * 5);
    SetAnimate(idleAnimation());
  } else {
    SetAnimate(walkAnimation());
  }
}

// Replaces the NavBot reaction without calling it, so a hit on a hunter does not bring up the
// enemy life bar from here.
void ManiacHunter::Damage(float damageTmp, std::string) {
  showHitEffect();
  _valueLifes -= truncatedDamage(damageTmp);
  _EventsChangeLifes();
  if (_valueLifes <= 0) {
    // The drops of a death happen once, however many blows land before the
    // death state takes the hit boxes away.
    if (deathDone_) return;
    deathDone_ = true;
    if (engine::GameObject* weapon = _Weapon.get()) {
      // Detached before it gets a body, since otherwise it would still hang on the figure that
      // falls.
      weapon->transform().setParent(nullptr, true);
      weapon->addComponent<engine::BoxCollider>()->setSize({0.1f, 0.1f, 0.6f});
      auto* body = weapon->addComponent<engine::Rigidbody>();
      body->addForce({0, 100, 0});
      weapon->addComponent<DestroyObjectDistance>();
      if (dropsKey()) _StateBot = StateBotConst::_Death;
    }
    ManiacList::remove(maniacName());
    if (dropsKey()) {
      if (auto t = loadTemplate(world(), "Objects/key_green"))
        world().instantiate(*t, position(), engine::Quat(1, 0, 0, 0));
    }
    // A dying hunter must not get the walk order below; onUpdate moves it into state 6.
    return;
  }
  _GoPoint = _WhoMeKillPosition;
  goTo(_GoPoint);
  // A hit breaks off a chase or a strike in progress. The hunter looks around while walking, so it
  // can pick up a target on the way.
  _State = 1;
}

}  // namespace game
