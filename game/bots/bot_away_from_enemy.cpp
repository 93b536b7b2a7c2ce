#include "game/bots/bot_away_from_enemy.h"

#include <cmath>
#include <limits>

#include "engine/nav/nav_scene.h"
#include "game/bots/markers.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {

constexpr float kEnemyNear = 20.f;
constexpr float kSameFloor = 2.f;
constexpr float kPointArrived = 2.f;  ///< a run or safe point this near is reached

}  // namespace

void BotAwayFromEnemyV2::registerType(engine::ClassBuilder<BotAwayFromEnemyV2>& c) {
  c.field("currentEnemy", &BotAwayFromEnemyV2::currentEnemy)
      .field("_indexBot", &BotAwayFromEnemyV2::_indexBot)
      .field("runPointsList", &BotAwayFromEnemyV2::runPointsList)
      .field("savePointsList", &BotAwayFromEnemyV2::savePointsList)
      .field("minRunDistanceSave", &BotAwayFromEnemyV2::minRunDistanceSave)
      .field("_Activate", &BotAwayFromEnemyV2::_Activate)
      .field("nearestSavePoint", &BotAwayFromEnemyV2::nearestSavePoint)
      .field("_updateSpeed", &BotAwayFromEnemyV2::_updateSpeed)
      .field("_updateSpeedTime", &BotAwayFromEnemyV2::_updateSpeedTime)
      .field("_BoxColliders", &BotAwayFromEnemyV2::_BoxColliders);
}

void BotAwayFromEnemyV2::onStart() {
  runPointsList.clear();
  savePointsList.clear();
  NavBot::onStart();
  if (_BoxColliders.empty()) _BoxColliders = ownHitBoxes();
  startRoutine(_ActivateBot());
}

engine::Routine BotAwayFromEnemyV2::_ActivateBot() {
  co_await engine::WaitSeconds{0.5f};
  for (ClassPoints0* p : world().findObjectsOfType<ClassPoints0>()) runPointsList.push_back(p->transform().position());
  for (ClassPoints1* p : world().findObjectsOfType<ClassPoints1>()) savePointsList.push_back(p->transform().position());
  if (runPointsList.empty()) logOnce("points", "no run points: the bot keeps to where it stands");
  _PointGo = position();
  _State = 2;
  _Activate = true;
}

void BotAwayFromEnemyV2::onUpdate() {
  if (!_Activate) return;
  engine::NavAgent* agent = _NavigationAgent.get();
  if (Vostrel::_GamePause) {
    _SaveState = _State;
    if (_State != 6) SetAnimate("idle");
    if (agent && agent->isActiveAndEnabled()) agent->setDestination(position());
    return;
  }
  if (_SaveState != -1 && _State != 6) {
    if (_SaveState == 2) {
      _State = 2;
      goTo(_PointGo);
    } else if (_SaveState == 3 || _SaveState == 5) {
      _State = _SaveState;
    } else {
      _State = 0;
    }
    _SaveState = -1;
  }

  float speed = _ValueSpeed;
  if (_updateSpeedTime > 0) {
    _updateSpeedTime -= world().time().deltaTime;
    speed = _ValueSpeed + _updateSpeed;
  }
  if (agent) agent->speed = speed;
  setAnimationSpeed(std::clamp(speed / 2.5f, 1.f, 2.2f));  // the feet keep up with a wounded run

  auto& bots = Vostrel::_BotsOnScene;
  if (!bots.empty()) {
    if (_indexBot >= std::int32_t(bots.size())) _indexBot = 0;
    if (Bots* b = bots[size_t(_indexBot)].get()) {
      engine::GameObject& o = b->gameObject();
      if (o.compareTag("BotEnemy")) {
        engine::GameObject* cur = currentEnemy.get();
        if (!cur || distanceTo(o.transform().position()) <= distanceTo(cur->transform().position()))
          currentEnemy = engine::Ref<engine::GameObject>(&o);
      }
    }
    ++_indexBot;
  }
  engine::GameObject* enemy = currentEnemy.get();
  if (!enemy) return;
  if (!act(*enemy)) return;

  if (_valueLifes <= 0 && _State != 6) {
    _State = 6;
    _StateBot = StateBotConst::_Death;
    goTo(position());
  }
}

bool BotAwayFromEnemyV2::act(engine::GameObject& enemy) {
  const engine::Vec3 e = enemy.transform().position();
  const float enemyDistance = distanceTo(e);
  const bool sameFloor = std::abs(e.y - position().y) < kSameFloor;
  switch (_State) {
    case 0:
      ChooseRunPoint();
      break;
    case 2:
      SetAnimate("walk");
      if (enemyDistance < kEnemyNear && sameFloor) {
        _State = 0;
        return false;
      }
      if (distanceTo(_PointGo) < kPointArrived) {
        if (engine::NavAgent* agent = _NavigationAgent.get()) agent->resetPath();
        _State = 3;
        pickNearestSavePoint();
      }
      break;
    case 3:
      if (distanceTo(nearestSavePoint) < glm::distance(e, nearestSavePoint)) {
        _PointGo = nearestSavePoint;
        goTo(_PointGo);
        _State = 4;
      } else {
        _State = 0;
      }
      break;
    case 4: {
      SetAnimate("walk");
      if (distanceTo(nearestSavePoint) < 1.2f) {
        int near = 0;
        for (const auto& r : Vostrel::_BotsOnScene)
          if (Bots* b = r.get(); b && b->gameObject().compareTag("Bot") && distanceTo(b->transform().position()) < 3.f)
            ++near;
        if (near > 1) {
          _State = 0;
          return false;
        }
        if (engine::NavAgent* agent = _NavigationAgent.get()) agent->resetPath();
        _State = 5;
      }
      if (enemyDistance < kEnemyNear) _State = 0;
      break;
    }
    case 5: {
      SetAnimate("idle");
      if (enemyDistance < minRunDistanceSave && sameFloor) _State = 0;
      FPSController* player = Vostrel::_FPSController.get();
      if (player && distanceTo(player->transform().position()) < minRunDistanceSave)
        turnTowards(player->transform().position(), world().time().deltaTime * 3);
      break;
    }
    case 6:
      switchOffBody(_BoxColliders);
      SetAnimate("death");
      break;
    default:
      break;
  }
  return true;
}

void BotAwayFromEnemyV2::pickNearestSavePoint() {
  nearestSavePoint = engine::Vec3(0);
  float best = std::numeric_limits<float>::max();
  for (const engine::Vec3& p : savePointsList) {
    const auto onMesh = engine::navNearestPoint(world(), p, 1.f);
    if (!onMesh) continue;
    const float d = distanceTo(*onMesh);
    if (d < best) {
      best = d;
      nearestSavePoint = *onMesh;
    }
  }
}

void BotAwayFromEnemyV2::ChooseRunPoint() {
  engine::GameObject* enemy = currentEnemy.get();
  if (enemy) {
    const engine::Vec3 e = enemy->transform().position();
    float bestScore = 0;
    bool found = false;
    engine::Vec3 best{0};
    for (const engine::Vec3& p : runPointsList) {
      // The point the bot stands on is no way out: the angle of the short
      // step to it says nothing, and choosing it kept the bot there forever.
      if (distanceTo(p) < kPointArrived) continue;
      if (!_CheckPath(p)) continue;
      if (glm::distance(p, e) <= kEnemyNear) continue;
      const float score = degreesBetween(position() - p, position() - e);
      if (score > bestScore) {
        bestScore = score;
        best = p;
        found = true;
      }
    }
    if (found) _PointGo = best;
  }
  goTo(_PointGo);
  _State = 2;
}

void BotAwayFromEnemyV2::Damage(float damageTmp, std::string) {
  showHitEffect();
  _valueLifes -= truncatedDamage(damageTmp);
  _updateSpeed = 3;
  _updateSpeedTime = 20;
  _EventsChangeLifes();
}

}  // namespace game
