#pragma once
// The bot base: the record every navigation-mesh character shares (agent,
// model, animation, state, lives, the last attacker, observers of the
// lives), the player controller included, and the damage interface through
// which weapons hurt anything. It sits below the player so that the
// controller can be a bot; the hunters and walkers of game/bots build on it
// (game/bots/nav_bot.h links the hit box and the name tag, which live above).
//
// A bot's first-frame step takes its animation controller, its agent (and
// gives it the bot's speed), registers it in Vostrel::_BotsOnScene and notes
// its full lives; destruction takes it off that list again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/nav.h"
#include "engine/scene/scene.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace game {

class Bots;
class Damage;
class BotsName;
class BotShootData;

/// Stops `agent` (when it is on), clears its path, warps it to `position` and
/// makes that its destination; puts `object` there in any case.
void teleportAgent(engine::NavAgent* agent, engine::Transform& object, engine::Vec3 position);

/// A hit as the game counts it: the damage truncated toward zero (held
/// within the int range).
std::int32_t truncatedDamage(float damage);

/// Anything that can be hurt: bots, the player, breakable windows.
struct IDamageable {
  HL_INTERFACE(IDamageable)
  virtual ~IDamageable() = default;
  /// Takes `damageTmp` from the weapon named `weaponName` ("" through a hit box).
  virtual void Damage(float damageTmp, std::string weaponName) = 0;
  /// Records the last attacker: "Player" or "Bot", and where it struck from.
  virtual void WhoKill(std::string _name, engine::Vec3 _position) = 0;
  /// Remaining lives (health).
  virtual std::int32_t GetLifes() = 0;
};

/// An observer of a bot's lives (the key a companion carries, a life bar).
class ChangeLifesEvent : public engine::Behaviour {
  HL_COMPONENT(ChangeLifesEvent, engine::Behaviour)
 public:
  engine::Ref<Bots> _Bot;  ///< the bot it watches

  /// The watched bot's lives changed to `_Lifes`.
  virtual void _ChangeLifes(std::int32_t _Lifes);
  /// Another bot took over (a peaceful bot turned into a fleeing one).
  virtual void _ReLinkBot(Bots* _BotRe);

  static void registerType(engine::ClassBuilder<ChangeLifesEvent>& c);
};

class Bots : public engine::Behaviour, public IDamageable {
  HL_COMPONENT(Bots, engine::Behaviour)
 public:
  engine::Ref<engine::NavAgent> _NavigationAgent;  ///< on the bot's own object; taken on the first frame
  engine::Ref<engine::GameObject> _Model;  ///< the model carrying the animation controller
  std::int32_t _State = 0;                 ///< the AI state number of the subclass
  engine::Ref<engine::GameObject> _Eye;    ///< where sight rays start
  std::string AnimT2;                      ///< the animation parameter last switched on
  engine::Vec3 _PointGo{0};                ///< walk target of the walkers and peaceful bots
  engine::nav::Path navigationPath;        ///< scratch path of _CheckPath
  engine::Ref<engine::Animator> _AnimationController;  ///< on _Model; taken on the first frame
  engine::Ref<BotShootData> _BotShootData;  ///< a soldier's shooting record, or none
  std::string _WhoMeKill;                  ///< "Player" or "Bot"
  engine::Vec3 _WhoMeKillPosition{0};
  std::string _StateBot = "norm";          ///< "norm" or "death"
  engine::Vec3 _GoTo{0};                   ///< the soldiers' goal
  std::vector<engine::Ref<engine::GameObject>> _Waypoints;  ///< patrol points (BotsPoint fills them)
  float _TimeStuck = 0;                    ///< seconds a soldier has not moved
  engine::Ref<engine::GameObject> _MarkFx;  ///< the binocular mark over the bot, or none
  std::int32_t _SaveState = -1;            ///< the AI state saved during a pause; -1 none
  engine::Vec3 _SaveGoTo{0};
  std::int32_t _maxLifes = 0;              ///< lives at the first frame (the full life bar)
  std::vector<engine::Ref<ChangeLifesEvent>> _ChangeLifesEvents;  ///< observers of the lives
  bool isJumping = false;                  ///< used by the player controller only
  engine::Ref<game::Damage> _Damage;             ///< the hit box of the bot (linked by game/bots)
  std::int32_t _valueLifes = 0;            ///< current lives
  float _ValueSpeed = 0;                   ///< navigation speed, m/s
  engine::Ref<BotsName> _BotsName;         ///< the name tag, or none (linked by game/bots)

  /// Switches on the one boolean animation parameter `AnimT`, all others
  /// off; repeating the last name does nothing.
  virtual void SetAnimate(std::string AnimT);
  /// True only when the agent finds a complete path to the position.
  virtual bool _CheckPath(engine::Vec3 _tmpPosition);
  /// Stops the agent, clears its path, warps it there and makes the position
  /// its destination (when it is enabled); puts the bot there in any case.
  virtual void _TeleporteT(engine::Vec3 PosTeleport);
  void Damage(float damageTmp, std::string weaponName) override;
  std::int32_t GetLifes() override { return _valueLifes; }
  void WhoKill(std::string _name, engine::Vec3 _position) override;
  /// Tells every observer the current lives, in list order.
  virtual void _EventsChangeLifes();
  /// Points every observer at `_BotRe`.
  virtual void _RelinkEventsChangeLifes(Bots* _BotRe);
  virtual void _AddEventsChangeLifes(ChangeLifesEvent* _ChangeLifesEvent);

  /// Sends the agent to `point`, when it has an agent that is on (a bot
  /// without one stands where it is). A goal within 0.25 m of the one it is
  /// already walking to keeps the planned path.
  void goTo(engine::Vec3 point);
  /// Sets the model's animation speed (the controller's multiplier).
  void setAnimationSpeed(float speed);

  static void registerType(engine::ClassBuilder<Bots>& c);

 protected:
  /// The base first-frame step (subclasses run it from theirs).
  void onStart() override;
  void onDestroy() override;
  /// Sets every parameter of the controller false, then `name` true.
  void setOnlyParameter(const std::string& name);
};

}  // namespace game
