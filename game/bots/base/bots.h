#pragma once
// The bot base: the record every navigation-mesh character shares (model,
// animation, state, lives), the player controller included, and the damage
// interface through which weapons hurt anything. It sits below the player so
// that the controller can be a bot; the hunters and walkers of game/bots
// grow it with their agents, paths and observers.
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"

namespace engine {
class Animator;
}

namespace game {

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

class Bots : public engine::Behaviour, public IDamageable {
  HL_COMPONENT(Bots, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _Model;  ///< the model carrying the animation controller
  std::int32_t _State = 0;                 ///< the AI state number of the subclass
  std::string AnimT2;                      ///< the animation parameter last switched on
  engine::Ref<engine::Animator> _AnimationController;  ///< on _Model; taken on the first frame
  std::string _WhoMeKill;                  ///< "Player" or "Bot"
  engine::Vec3 _WhoMeKillPosition{0};
  std::string _StateBot = "norm";          ///< "norm" or "death"
  bool isJumping = false;                  ///< used by the player controller only
  std::int32_t _valueLifes = 0;            ///< current lives
  float _ValueSpeed = 0;                   ///< navigation speed, m/s

  /// Switches on the one boolean animation parameter `AnimT`, all others
  /// off; repeating the last name does nothing.
  virtual void SetAnimate(std::string AnimT);
  void Damage(float damageTmp, std::string weaponName) override;
  std::int32_t GetLifes() override { return _valueLifes; }
  void WhoKill(std::string _name, engine::Vec3 _position) override;

  static void registerType(engine::ClassBuilder<Bots>& c);

 protected:
  /// Sets every parameter of the controller false, then `name` true.
  void setOnlyParameter(const std::string& name);
};

}  // namespace game
