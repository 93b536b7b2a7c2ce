#pragma once
// The two maniacs: they patrol from one spawn point to the next, watch for
// the player and for peaceful bots through a view cone and a sight ray,
// chase what they see over the navigation mesh, strike within 2 m, and hand
// a kill to the kill cutscene when a strike would take the player's health
// to 0 or below. They can be hurt and killed; the first drops a green key.
//
// States (_State): -1 waiting for patrol points, 0 standing at a point, 1
// walking to _GoPoint, 2 chasing _TargetPeople, 3 striking, 4 target out of
// reach (waiting at the guide agent), 6 dead. Every frame, in this order:
// pause handling, one sight candidate (states 0, 1, 2, 4), the state's
// action, the death check, the head look-at.
//
// SnManiac0 and SnManiac1 differ only in the constants of ManiacHunter's
// virtual accessors (speed, strike, cutscene, kill line, drops).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"
#include "game/bots/nav_bot.h"

namespace engine {
class LookAt;
}

namespace game {

/// The names of the maniacs alive in the level ("Freddy", "Jason"), which
/// the level scripts and kill triggers read.
struct ManiacList {
  static std::vector<std::string> ListManiacs;
  static void remove(const std::string& name);
};

class ManiacHunter : public NavBot {
  HL_COMPONENT(ManiacHunter, NavBot)
 public:
  std::vector<engine::Ref<engine::GameObject>> _pointsGo;  ///< patrol points not yet visited
  float _distanceSee = 40;           ///< length of the sight ray
  float _TimePointWait = 0;          ///< seconds to stand at a patrol point
  engine::Vec3 _spawnPosition{0};    ///< where it returns after a kill or a lost life
  engine::Vec3 _GoPoint{0};          ///< the current navigation goal
  engine::Vec3 _DirectionNormalize{0};
  std::optional<engine::RaycastHit> hit;  ///< the last sight ray's hit
  float _Angle = 0;                  ///< degrees between the sight direction and the facing
  float _AngleTmp = 70;              ///< the cone half-width of the last test
  float _EnemySeePlayer = 0;         ///< seconds the chase still follows the live position
  float __TimePointWait = 0;         ///< countdown of the wait at a point
  std::uint32_t layerMask = 0;       ///< layers that block sight
  std::int32_t _indexCheckBot = 0;
  engine::Ref<engine::GameObject> _TargetPeople;
  std::vector<engine::Ref<engine::BoxCollider>> _BoxColliders;
  float _TimerState3 = 0;
  bool _pointsRoutineRunning = false;
  engine::Ref<engine::GameObject> _Weapon;  ///< dropped at death
  engine::Ref<engine::LookAt> _HeadLookAt;
  std::string _Growl;                ///< the sound of a new sighting, "" none

  void _CanvasLifeMinusVoid();
  void _checkPlayer();
  void _checkBot(Bots* _Bot);
  void _SetTarget(engine::GameObject* _WhoTarget);
  void Damage(float damageTmp, std::string weaponName) override;
  engine::Routine _MessageKill();
  engine::Routine _LoadPoints();

  static void registerType(engine::ClassBuilder<ManiacHunter>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

  // ---- what tells the hunters apart ----------------------------------------
  virtual float speedFor(const std::string& mode, float designer) const = 0;
  /// Lives by game mode (any other mode keeps the designer's).
  virtual std::int32_t livesFor(const std::string& mode, std::int32_t designer) const;
  /// The name in the living list.
  virtual std::string maniacName() const = 0;
  virtual std::int32_t strikeDamage() const = 0;
  virtual const char* killCutscene() const = 0;
  /// The story line shown 3 s after a kill, -1 none.
  virtual int killLine() const = 0;
  /// The first maniac marks the bots it strikes as hit by a bot first.
  virtual bool marksBotStrikes() const = 0;
  /// The first maniac drops the green key and is marked dead at once.
  virtual bool dropsKey() const = 0;
  /// The standing and walking animations.
  virtual const char* idleAnimation() const { return "idleWeapon"; }
  virtual const char* walkAnimation() const { return "walkWeapon"; }
  /// The maniacs walk the safe points too; the wolf only the run points.
  virtual bool patrolsSafePoints() const { return true; }
  /// The frame the death check turns the hunter to state 6 (the maniac
  /// lets go of its target; the wolf keeps it and sinks away).
  virtual void onDeathState() { _TargetPeople.reset(); }

 private:
  /// The sight ray from the eye to `aim`; true when it first hits a body of `tag`
  /// within the cone and the player plays normally.
  bool sees(engine::Vec3 aim, const char* tag);
  void strikePlayer();
  /// False when no path was found to the point picked (the step ends there).
  bool stateStanding();
  void stateChasing();
  void stateStriking();
  void stateOutOfReach();
  engine::Vec3 eyePosition() const;
  void growl();
  /// Switches the agent's avoidance of others off while it chases a bot.
  void giveWayUnlessHuntingABot();
  bool avoidsOthers_ = true;  // the agent's own setting, from its first frame
  bool deathDone_ = false;  // the drops of a death happened
  double lastGrowl_ = -100;
};

class SnManiac0 : public ManiacHunter {
  HL_COMPONENT(SnManiac0, ManiacHunter)
 public:
  static void registerType(engine::ClassBuilder<SnManiac0>&) {}

 protected:
  float speedFor(const std::string& mode, float designer) const override;
  std::string maniacName() const override { return "Freddy"; }
  std::int32_t strikeDamage() const override { return 34; }
  const char* killCutscene() const override {
    return "_HollowLanterns/Scenes/GameHorror/Kills/Maniac0/0/Maniac0kill0";
  }
  int killLine() const override { return 24; }
  bool marksBotStrikes() const override { return true; }
  bool dropsKey() const override { return true; }
};

class SnManiac1 : public ManiacHunter {
  HL_COMPONENT(SnManiac1, ManiacHunter)
 public:
  std::int32_t _DamageManiac = 70;  ///< damage of one strike

  static void registerType(engine::ClassBuilder<SnManiac1>& c) { c.field("_DamageManiac", &SnManiac1::_DamageManiac); }

 protected:
  float speedFor(const std::string& mode, float designer) const override;
  std::string maniacName() const override { return "Jason"; }
  std::int32_t strikeDamage() const override { return _DamageManiac; }
  const char* killCutscene() const override {
    return "_HollowLanterns/Scenes/GameHorror/Kills/Maniac1/0/Maniac1kill0";
  }
  int killLine() const override { return 30; }
  bool marksBotStrikes() const override { return false; }
  bool dropsKey() const override { return false; }
};

}  // namespace game
