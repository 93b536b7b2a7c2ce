#pragma once
// Soldiers: armed bots of two sides, told by their tag. "BotEnemy" soldiers
// shoot the player and the friendly bots; "Bot" soldiers shoot the hostile
// ones. A soldier walks between its waypoints (BotsPoint fills them), stands
// at each, and stops to fire at the target the shooting manager chose for
// it; it walks to shots it hears and to where a shot that hurt it came from.
// A hostile soldier's coins go to the player when it dies.
//
// States (_State): 0 standing at a waypoint, 1 walking to _GoTo, 3 dying,
// 4 sinking into the ground, 5 shooting.
//
// ManagerBotsShooting chooses one shooting bot's target per frame: the
// nearest living bot of the other side within its range and cone.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"
#include "game/bots/nav_bot.h"

namespace engine {
class AudioSource;
}

namespace game {

/// What an alarm tells the soldiers of the shooter's side.
struct FriendBotShoot {
  engine::Ref<Bots> _Me;         ///< the shooter
  engine::Vec3 _TargetPos{0};    ///< the point it aimed at
};

class SolderBot : public NavBot {
  HL_COMPONENT(SolderBot, NavBot)
 public:
  engine::Ref<engine::GameObject> _WeaponPosition;  ///< the weapon's mount
  // The soldier's firearm.
  float _speedShoot = 1;                      ///< least seconds between shots
  std::string _typeAmmo = "assaults";         ///< names the shot sound
  std::int32_t _DamageShot = 10;              ///< base damage of a shot
  engine::Ref<engine::GameObject> _PointFire;  ///< the muzzle
  float _shootDistance = 4;    ///< targets are chosen within this range
  float _shootAngle = 30;      ///< ... and this half-angle (degrees)
  float _HearShoot = 20;       ///< shots are heard within this distance
  std::uint32_t layerMask = 0;  ///< layers that stop bullets
  std::int32_t _Coins = 0;     ///< paid to the player at death
  std::vector<engine::Ref<engine::BoxCollider>> _BoxColliders;  ///< hit boxes
  float _StayTimePoint = 3;    ///< seconds to stand at a waypoint
  engine::Ref<engine::AudioSource> _AudioSource;  ///< faded out after death, or none
  float _StartPosyDeath = 0;
  float _StayTimePointT = 0;
  engine::Vec3 _SpawnPosition{0};
  std::string _Tracer = "Engine/FX/BotTracer";  ///< the streak of a shot, "" none

  void PlayerShoot();
  void BotEnemyNearShoot(const FriendBotShoot& shot);
  void BotNearShoot(const FriendBotShoot& shot);
  bool SetNextWaypoint();
  void _SetState0();
  void _CheckShootForMe();
  void _SoundShoot();
  void _GivePlayerMoney();
  engine::Routine __ActivateDeath();
  void Damage(float damageTmp, std::string weaponName) override;

  static void registerType(engine::ClassBuilder<SolderBot>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void shoot(Bots& target);
  /// Where a shot at `target` aims: its x and z at chest height.
  static engine::Vec3 aimPoint(Bots& target);
  void heard(const FriendBotShoot& shot);
  void walkTo(engine::Vec3 goal);
  void showTracer(engine::Vec3 from, engine::Vec3 to);
  engine::Vec3 eyePosition() const;
};

class ManagerBotsShooting : public engine::Behaviour {
  HL_COMPONENT(ManagerBotsShooting, engine::Behaviour)
 public:
  static engine::Ref<ManagerBotsShooting> instance;
  bool init = false;              ///< this is the registered manager
  std::int32_t currentBotIndex = 0;  ///< the next entry of the bot list to serve

  /// Chooses `currentBot`'s target: the nearest living bot of the other side
  /// within its range and cone, or none.
  void _CheckShoot(Bots* currentBot);

  static void registerType(engine::ClassBuilder<ManagerBotsShooting>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;
};

}  // namespace game
