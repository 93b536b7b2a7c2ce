/*
 * Runs the armed soldiers of both sides and the manager that picks their targets. The manager
 * serves one entry of Vostrel::_BotsOnScene per frame and writes the result into that bot's
 * BotShootData; the soldier reads it in its own update, fires when its shot interval allows and
 * turns towards the target. Without a target it walks waypoints or follows noises and hits, which
 * reach it through EventManager and _WhoMeKill. Each shot raises an alarm for the shooter's side,
 * so one fight draws in soldiers nearby. Death is a one-way chain inside onUpdate: state 3, four
 * seconds later state 4, then the object is destroyed.
 */
#include "game/bots/solder_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_scene.h"
#include "engine/core/log.h"
#include "engine/nav/nav_scene.h"
#include "game/bots/base/bot_shoot_data.h"
#include "game/combat/damage.h"
#include "game/core/event_manager.h"
#include "game/core/prefab_s.h"
#include "game/core/start_values.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {

constexpr const char* kManagerTemplate = "Engine/Bots/ManagerBotsShooting";
constexpr float kSoldierArrived = 2.f;
// Being squared, 0.1 stands for a speed of about 0.32; comparing squares saves the root each
// frame.
constexpr float kStill = 0.1f;  // squared speed below which a soldier counts as standing

// Goes through the PrefabS cache when one exists and straight to the world's resources otherwise,
// so soldiers also work in a scene without the cache. An empty path gives null, which callers
// treat as "nothing to spawn".
std::shared_ptr<const engine::Template> load(engine::World& world, const std::string& path) {
  if (path.empty()) return nullptr;
  if (PrefabS* cache = PrefabS::instance.get()) return cache->_Load(path);
  return world.resources().load<engine::Template>(path);
}

/// Plays a one-shot template at `at` (sounds, effects); nothing when missing.
void spawnAt(engine::World& world, const std::string& path, engine::Vec3 at) {
  if (auto t = load(world, path)) world.instantiate(*t, at, engine::Quat(1, 0, 0, 0));
}

bool isSide(const Bots& b, const char* tag) { return b.gameObject().compareTag(tag); }

// The component's own type does the cast to the interface, because find returns a plain Component
// pointer. Null for a null object or one without such a component.
IDamageable* damageableOn(engine::GameObject* o) {
  engine::Component* c = o ? o->find(IDamageable::staticType()) : nullptr;
  return c ? static_cast<IDamageable*>(c->type()->castTo(c, IDamageable::staticType())) : nullptr;
}

}  // namespace

// ---- SolderBot -------------------------------------------------------------

void SolderBot::registerType(engine::ClassBuilder<SolderBot>& c) {
  // layerMask is not registered here: onStart computes it, so a value set beforehand is
  // overwritten.
  c.field("_WeaponPosition", &SolderBot::_WeaponPosition)
      .field("_speedShoot", &SolderBot::_speedShoot)
      .field("_typeAmmo", &SolderBot::_typeAmmo)
      .field("_DamageShot", &SolderBot::_DamageShot)
      .field("_PointFire", &SolderBot::_PointFire)
      .field("_shootDistance", &SolderBot::_shootDistance)
      .field("_shootAngle", &SolderBot::_shootAngle)
      .field("_HearShoot", &SolderBot::_HearShoot)
      .field("_Coins", &SolderBot::_Coins)
      .field("_BoxColliders", &SolderBot::_BoxColliders)
      .field("_StayTimePoint", &SolderBot::_StayTimePoint)
      .field("_AudioSource", &SolderBot::_AudioSource)
      .field("_StartPosyDeath", &SolderBot::_StartPosyDeath)
      .field("_StayTimePointT", &SolderBot::_StayTimePointT)
      .field("_SpawnPosition", &SolderBot::_SpawnPosition)
      .field("_Tracer", &SolderBot::_Tracer)
      .method("PlayerShoot", &SolderBot::PlayerShoot)
      .method("_SetState0", &SolderBot::_SetState0)
      .method("_GivePlayerMoney", &SolderBot::_GivePlayerMoney);
}

void SolderBot::onStart() {
  NavBot::onStart();
  // Hit boxes listed by the designer win; the soldier's own are collected only when the list is
  // empty.
  if (_BoxColliders.empty()) _BoxColliders = ownHitBoxes();
  // This reference is also what the manager looks for: a bot without it is passed over. Range and
  // angle are copied once, so changing the soldier's fields after the start does not alter how
  // targets are chosen.
  _BotShootData = engine::Ref<BotShootData>(getComponent<BotShootData>());
  if (BotShootData* data = _BotShootData.get()) {
    data->_shootDistance = _shootDistance;
    data->_shootAngle = _shootAngle;
  } else {
    logOnce("shootData", "no BotShootData beside the soldier: it never gets a target");
  }
  _StayTimePointT = _StayTimePoint;
  SetAnimate("idleWeapon");
  layerMask = engine::physics::kAllLayers & ~(1u << engine::layers::kIgnoreRaycast);
  // The first soldier to find no manager brings one in. If several soldiers start before any
  // manager has registered, more than one is created, and the surplus ones destroy themselves in
  // ManagerBotsShooting::onStart.
  if (!ManagerBotsShooting::instance) {
    if (auto t = load(world(), kManagerTemplate))
      world().instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    else
      logOnce("manager", std::string("no shooting manager at ") + kManagerTemplate);
  }
  // The weapon must not catch bullets.
  if (engine::GameObject* weapon = _WeaponPosition.get())
    if (auto* box = weapon->getComponent<engine::BoxCollider>()) weapon->removeComponent(box);

  auto heardPlayer = EventManager::listen(this, [this](const EventPayload&) { PlayerShoot(); });
  EventManager::StartListening("PlayerShoot", heardPlayer);
  // The side is read once and captured by the handler, so changing the tag later changes neither
  // the channel listened to nor the handler called.
  const bool hostile = gameObject().compareTag("BotEnemy");
  auto heardSide = EventManager::listen(this, [this, hostile](const EventPayload& p) {
    if (const FriendBotShoot* shot = p.get<FriendBotShoot>()) {
      if (hostile)
        BotEnemyNearShoot(*shot);
      else
        BotNearShoot(*shot);
    }
  });
  // Each side listens only to its own channel; shoot picks the channel by the shooter's tag in the
  // same way.
  if (hostile) EventManager::StartListening("BotEnemyNearShoot", heardSide);
  if (gameObject().compareTag("Bot")) EventManager::StartListening("BotNearShoot", heardSide);

  _SpawnPosition = position();
  // The hit boxes take over the soldier's tag, so a box struck by a ray tells the same side as the
  // body.
  for (const auto& b : _BoxColliders)
    if (engine::BoxCollider* box = b.get()) box->gameObject().setTag(gameObject().tag());
}

engine::Vec3 SolderBot::eyePosition() const {
  engine::GameObject* eye = _Eye.get();
  return eye ? eye->transform().position() : position() + engine::Vec3(0, 1.6f, 0);
}

// Does not test for a path, unlike SetNextWaypoint. _GoTo has to be set along with the state,
// since state 1 measures arrival against it.
void SolderBot::walkTo(engine::Vec3 goal) {
  _GoTo = goal;
  _State = 1;
  goTo(_GoTo);
}

void SolderBot::onUpdate() {
  const bool alive = _StateBot == StateBotConst::_Norm;
  if (Vostrel::_StatePlayer == StatePlayerConst::_Death && alive) {
    // While the player is dead, every living soldier waits at its spawn.
    _TeleporteT(_SpawnPosition);
    // No waypoint is expected near this goal, so SetNextWaypoint leaves none out as "the current
    // one" when the soldier sets off again.
    _State = 0;
    _GoTo = engine::Vec3(-1000);
    return;
  }
  if (Vostrel::_GamePause && alive) {
    // Saved on the first paused frame only: _State is forced to 0 below, so saving again on the
    // second frame would lose the real state. -1 means nothing is saved.
    if (_SaveState == -1) {
      _SaveState = _State;
      _SaveGoTo = _GoTo;
    }
    goTo(position());
    SetAnimate("idleWeapon");
    _State = 0;
    return;
  }
  if (_SaveState != -1) {
    // Only a walk is resumed. A soldier paused in state 5 comes back standing and fires again once
    // the target check further down allows it.
    if (_SaveState == 1) {
      walkTo(_SaveGoTo);
    } else {
      _State = 0;
    }
    _SaveState = -1;
  }

  const float dt = world().time().deltaTime;
  engine::NavAgent* agent = _NavigationAgent.get();
  BotShootData* data = _BotShootData.get();
  switch (_State) {
    case 0:
      _TimeStuck = 0;
      SetAnimate("idleWeapon");
      _StayTimePointT -= dt;
      if (_StayTimePointT <= 0) {
        if (SetNextWaypoint()) _State = 1;
        // Restarted even when no waypoint was found, so a failed search is repeated after another
        // full wait rather than every frame.
        _StayTimePointT = _StayTimePoint;
      }
      break;
    case 1: {
      const engine::Vec3 v = agent ? agent->velocity() : engine::Vec3(0);
      const bool still = glm::dot(v, v) <= kStill;
      if (distanceTo(_GoTo) < kSoldierArrived) {
        SetAnimate(still ? "idleWeapon" : "walkWeapon");
        _SetState0();
      } else {
        SetAnimate("walkWeapon");
      }
      // _SetState0 above may already have ended the walk, hence the second look at _State.
      // Standing time adds up over the walk and is cleared in state 0; past 1 s the goal is given
      // up, which leaves a fresh agent time to gather speed.
      if (_State == 1 && still) {
        _TimeStuck += dt;
        if (_TimeStuck > 1) _SetState0();
      }
      break;
    }
    case 3:
      SetAnimate("death");
      break;
    case 4: {
      engine::Vec3 p = position();
      // Sinks a third of a metre per second, so the 1 m to the limit takes about 3 s and the body
      // is gone some 7 s after death.
      p.y -= dt / 3;
      transform().setPosition(p);
      if (p.y < _StartPosyDeath - 1) {
        gameObject().setActive(false);
        gameObject().destroy();
        return;
      }
      break;
    }
    case 5:
      SetAnimate("idleWeapon");
      // While there is a target its position is noted every frame. Once the manager clears it, the
      // soldier walks to the last noted position if a path exists, and otherwise goes back to
      // standing.
      if (data) {
        if (Bots* target = data->_TargetShoot.get()) {
          data->_positionTarget = target->transform().position();
        } else if (_CheckPath(data->_positionTarget)) {
          walkTo(data->_positionTarget);
        } else {
          _State = 0;
        }
      } else {
        _State = 0;
      }
      break;
    default:
      break;
  }

  Bots* target = data ? data->_TargetShoot.get() : nullptr;
  if (target && _StateBot == StateBotConst::_Norm) {
    shoot(*target);
    // Read again because shoot drops the target when the shot ends in a wall.
    if (Bots* still = data->_TargetShoot.get()) {
      engine::Vec3 d = still->transform().position() - position();
      // Height is left out so the soldier turns without tilting. The length test below keeps a
      // target straight above or below from normalizing a zero vector. At 60 frames per second dt
      // * 14 is about 0.23, so roughly a quarter of the remaining turn is made each frame.
      d.y = 0;
      if (glm::length(d) > 1e-5f)
        transform().setRotation(engine::slerpClamped(transform().rotation(), engine::lookRotation(glm::normalize(d)), dt * 14));
    }
  } else {
    _CheckShootForMe();
  }

  // Runs once, since _StateBot leaves _Norm here. The agent is removed so that it no longer steers
  // the body that state 4 lowers, and disabled hit boxes stop catching shots. Payment comes from
  // _WhoMeKill, which _CheckShootForMe leaves alone once the lives are gone.
  if (_valueLifes < 1 && _StateBot == StateBotConst::_Norm) {
    _StateBot = StateBotConst::_Death;
    _StartPosyDeath = position().y;
    _TeleporteT(position());
    _State = 3;
    startRoutine(__ActivateDeath());
    if (engine::NavAgent* a = _NavigationAgent.get()) {
      gameObject().removeComponent(a);
      _NavigationAgent.reset();
    }
    // "class" is needed because the method SolderBot::Damage hides the type of the same name.
    if (class Damage* own = getComponent<class Damage>()) gameObject().removeComponent(own);
    for (const auto& b : _BoxColliders)
      if (engine::BoxCollider* box = b.get()) box->setEnabled(false);
    _GivePlayerMoney();
  }
  // Half a unit per second: full volume 1 is silent after 2 s, before the body starts to sink.
  if (_StateBot == StateBotConst::_Death)
    if (engine::AudioSource* audio = _AudioSource.get()) audio->volume = std::max(0.f, audio->volume - dt * 0.5f);
}

engine::Vec3 SolderBot::aimPoint(Bots& target) {
  const engine::Vec3 at = target.transform().position();
  if (isSide(target, "Bot") || isSide(target, "BotEnemy")) {
    const engine::NavAgent* agent = target._NavigationAgent.get();
    return {at.x, (agent ? agent->height : 1.8f) / 1.1f, at.z};
  }
  if (isSide(target, "Player")) return {at.x, at.y + 1, at.z};
  return engine::Vec3(0);
}

// Fires one shot if more than _speedShoot seconds have passed since the last and the target still
// lives; otherwise nothing changes, state included. The ray runs from the eye, while the tracer is
// drawn from the muzzle to the point the ray struck.
void SolderBot::shoot(Bots& target) {
  BotShootData* data = _BotShootData.get();
  const float now = float(world().time().time);
  if (!(now - data->_lastShootTime > _speedShoot && target.GetLifes() > 0)) return;
  _TeleporteT(position());
  _State = 5;
  data->_lastShootTime = now;
  if (engine::GameObject* muzzle = _PointFire.get()) {
    if (auto t = load(world(), "Engine/FX/GunSpark"))
      if (engine::GameObject* fx = world().instantiate(*t, muzzle)) fx->transform().setLocalPosition(engine::Vec3(0));
  }
  _SoundShoot();

  const engine::Vec3 aim = aimPoint(target);
  const engine::Vec3 eye = eyePosition();
  const engine::Vec3 dir = aim - eye;
  const float len = glm::length(dir);
  std::optional<engine::RaycastHit> hit;
  // The ray has no length limit, so a shot that passes the aim point strikes whatever lies behind
  // it. With the aim point on the eye there is no direction and no ray, and the tracer ends at the
  // aim point.
  if (len > 1e-5f) hit = engine::physicsRay(world(), eye, dir / len, engine::physics::kUnlimited, layerMask);
  const engine::Vec3 muzzleAt = _PointFire ? _PointFire->transform().position() : eye;
  showTracer(muzzleAt, hit ? hit->point : aim);
  if (hit) {
    engine::GameObject* struck = hit->gameObject();
    class Damage* box = struck ? struck->getComponent<class Damage>() : nullptr;
    // A base of 10 gives a whole number from 8 to 11.
    const float amount = float(world().random().rangeInclusive(_DamageShot - 2, _DamageShot + 1));
    if (box) {
      // The name "Bot" matters for the coins: _GivePlayerMoney pays nothing when the killer
      // carries it.
      box->WhoKill("Bot", position());
      box->_SetDamage(amount, hit->point);
      spawnAt(world(), box->_FX, hit->point);
      if (!box->_FXSound.empty()) spawnAt(world(), box->_FXSound, hit->point);
    } else if (IDamageable* body = damageableOn(struck)) {
      // A body without a hit box of its own (the player's mover) is hurt
      // directly rather than taken for a wall.
      body->WhoKill("Bot", position());
      body->Damage(amount, "");
    } else {
      // A wall in the way: go round to where the target stood.
      _WhoMeKill.clear();
      // With _WhoMeKill cleared above, the next frame's _CheckShootForMe cannot replace this goal
      // by the place an earlier hit came from.
      walkTo(target.transform().position());
      data->_TargetShoot.reset();
    }
  }
  // Sent for every shot, whatever the ray struck. The shooter hears its own alarm too, and heard
  // drops it.
  FriendBotShoot alarm{engine::Ref<Bots>(this), aim};
  if (gameObject().compareTag("BotEnemy")) EventManager::TriggerEvent("BotEnemyNearShoot", EventPayload::of(alarm));
  if (gameObject().compareTag("Bot")) EventManager::TriggerEvent("BotNearShoot", EventPayload::of(alarm));
}

void SolderBot::showTracer(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 d = to - from;
  const float len = glm::length(d);
  // Also keeps the division by len below away from zero.
  if (len < 0.05f) return;
  auto t = load(world(), _Tracer);
  if (!t) return;
  if (engine::GameObject* fx = world().instantiate(*t, from, engine::lookRotation(d / len))) {
    // The template's streak is 1 m long along +z from its origin.
    if (engine::Transform* streak = fx->transform().find("Streak")) {
      streak->setLocalScale({1, 1, len});
      streak->setLocalPosition({0, 0, len / 2});
    }
  }
}

// The ammo type is the file name: "assaults" plays Sounds/Standart/Weapons/assaults.
void SolderBot::_SoundShoot() { spawnAt(world(), "Sounds/Standart/Weapons/" + _typeAmmo, position()); }

// Answers a hit by walking to where it came from. Clearing the name makes one hit count once.
// onUpdate calls this only without a target, so a soldier in a fight is not drawn away.
void SolderBot::_CheckShootForMe() {
  // A soldier whose lives are gone dies this frame: it keeps the name of its
  // killer, which decides the coins.
  if (_WhoMeKill.empty() || _StateBot != StateBotConst::_Norm || _valueLifes < 1) return;
  _WhoMeKill.clear();
  walkTo(_WhoMeKillPosition);
}

// Draws waypoints at random and discards unreachable ones until one has a path. The waypoint equal
// to _GoTo is left out, so the soldier does not pick the place it last headed for; with that as
// its only waypoint the result is false. Setting _State is left to the caller.
bool SolderBot::SetNextWaypoint() {
  if (_Waypoints.empty()) return false;
  std::vector<engine::GameObject*> candidates;
  for (const auto& w : _Waypoints) {
    engine::GameObject* o = w.get();
    if (!o) continue;
    const engine::Vec3 d = o->transform().position() - _GoTo;
    if (glm::dot(d, d) >= 1e-10f) candidates.push_back(o);
  }
  while (!candidates.empty()) {
    const int i = world().random().range(0, int(candidates.size()));
    const engine::Vec3 p = candidates[size_t(i)]->transform().position();
    if (_CheckPath(p)) {
      _GoTo = p;
      goTo(_GoTo);
      return true;
    }
    candidates.erase(candidates.begin() + i);
  }
  engine::log::warn(gameObject().path(), "No reachable waypoints available.");
  return false;
}

// Sending the agent to its own position ends the walk. The stay countdown is not reset here: it
// was refilled when the last wait ran out, and a wait cut short by a noise goes on with what was
// left.
void SolderBot::_SetState0() {
  SetAnimate("idleWeapon");
  goTo(position());
  _State = 0;
}

engine::Routine SolderBot::__ActivateDeath() {
  co_await engine::WaitSeconds{4};
  _State = 4;
}

void SolderBot::Damage(float damageTmp, std::string weaponName) { NavBot::Damage(damageTmp, std::move(weaponName)); }

void SolderBot::PlayerShoot() {
  // Only standing or walking soldiers react, so a noise does not pull one out of a fight or out of
  // dying.
  if (_StateBot != StateBotConst::_Norm || (_State != 0 && _State != 1)) return;
  if (gameObject().compareTag("Bot")) return;
  FPSController* player = Vostrel::_FPSController.get();
  if (!player) return;
  const engine::Vec3 at = player->transform().position();
  if (distanceTo(at) < _HearShoot) walkTo(at);
}

void SolderBot::heard(const FriendBotShoot& shot) {
  if (_StateBot != StateBotConst::_Norm || (_State != 0 && _State != 1)) return;
  Bots* me = shot._Me.get();
  if (!me || me == this) return;
  // Distance is measured to the shooter, but the walk goes to the point it aimed at, so helpers
  // close in on the enemy.
  if (distanceTo(me->transform().position()) < _HearShoot) walkTo(shot._TargetPos);
}

void SolderBot::BotEnemyNearShoot(const FriendBotShoot& shot) { heard(shot); }
void SolderBot::BotNearShoot(const FriendBotShoot& shot) { heard(shot); }

void SolderBot::_GivePlayerMoney() {
  if (gameObject().compareTag("Bot") || _WhoMeKill == "Bot" || _Coins == 0) return;
  std::int32_t coins = _Coins;
  const std::int32_t money = Vostrel::_Money;
  // The cuts add up and use whole-number division. With _Coins 100, money 6000 pays 50, 12000 pays
  // 16 (100 / 2 / 3) and 16000 pays 3. Above 20000 the sum is a flat 10, whatever _Coins says.
  if (money > 5000) coins /= 2;
  if (money > 10000) coins /= 3;
  if (money > 15000) coins /= 5;
  if (money > 20000) coins = 10;
  Vostrel::_Money += coins;
  EventManager::TriggerEvent("changeMoney");
}

// ---- ManagerBotsShooting ----------------------------------------------------

engine::Ref<ManagerBotsShooting> ManagerBotsShooting::instance = startValue(ManagerBotsShooting::instance);

void ManagerBotsShooting::registerType(engine::ClassBuilder<ManagerBotsShooting>& c) {
  c.field("init", &ManagerBotsShooting::init).field("currentBotIndex", &ManagerBotsShooting::currentBotIndex);
}

void ManagerBotsShooting::onStart() {
  // Keeps a single manager: a second one destroys itself before setting init, so its onDestroy
  // leaves the registered instance in place.
  if (instance && instance.get() != this) {
    gameObject().setActive(false);
    gameObject().destroy();
    return;
  }
  instance = engine::Ref<ManagerBotsShooting>(this);
  init = true;
}

void ManagerBotsShooting::onDestroy() {
  if (init && instance.get() == this) instance.reset();
}

// One list entry is served per frame to spread the cost: with 12 bots each gets a new target every
// 12 frames, about 0.2 s at 60 frames per second. Entries that are gone or cannot shoot still use
// up their frame.
void ManagerBotsShooting::onUpdate() {
  auto& bots = Vostrel::_BotsOnScene;
  if (bots.empty()) return;
  // The list can shrink between frames, so the index is checked before use.
  if (currentBotIndex < 0 || currentBotIndex >= std::int32_t(bots.size())) currentBotIndex = 0;
  Bots* bot = bots[size_t(currentBotIndex)].get();
  if (bot && bot->_BotShootData) _CheckShoot(bot);
  currentBotIndex = (currentBotIndex + 1) % std::int32_t(bots.size());
}

// Tests distance and angle, not sight: a target behind a wall can be chosen, and the ray in shoot
// finds the wall. The player is found only through its entry in the same bot list.
void ManagerBotsShooting::_CheckShoot(Bots* currentBot) {
  if (!currentBot) return;
  BotShootData* data = currentBot->_BotShootData.get();
  if (!data) return;
  const bool friendly = currentBot->gameObject().compareTag("Bot");
  const bool hostile = currentBot->gameObject().compareTag("BotEnemy");
  if (!friendly && !hostile) return;
  const engine::Vec3 from = currentBot->transform().position();
  const engine::Vec3 forward = currentBot->transform().forward();
  Bots* best = nullptr;
  // Also caps the range: a target 999 or farther is not chosen, even with a larger _shootDistance.
  float bestDistance = 999;
  for (const auto& ref : Vostrel::_BotsOnScene) {
    Bots* other = ref.get();
    if (!other || other == currentBot) continue;
    const bool target = friendly ? isSide(*other, "BotEnemy") : (isSide(*other, "Bot") || isSide(*other, "Player"));
    if (!target || other->GetLifes() <= 0) continue;
    const engine::Vec3 to = other->transform().position() - from;
    const float distance = glm::length(to);
    if (distance >= data->_shootDistance) continue;
    const float lengths = glm::length(forward) * distance;
    // A target at the very same spot counts as straight ahead instead of dividing by zero. The
    // clamp is needed because rounding can push the cosine just past 1, where acos gives NaN.
    const float angle = lengths < 1e-15f ? 0.f
                                         : glm::degrees(std::acos(std::clamp(glm::dot(forward, to) / lengths, -1.f, 1.f)));
    if (angle < data->_shootAngle && distance < bestDistance) {
      bestDistance = distance;
      best = other;
    }
  }
  // Written even when nothing was found: the empty reference is what ends a fight in the soldier's
  // state 5.
  data->_TargetShoot = engine::Ref<Bots>(best);
}

}  // namespace game
