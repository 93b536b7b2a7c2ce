#pragma once
// A hit box: a collision volume that forwards hits to its owner (a bot's
// root, the player, a window), multiplied by its own factor, and names the
// effect and sound of a hit. Weapons never talk to a target directly; they
// find the Damage on what they hit.
#include <string>

#include "engine/scene/scene.h"
#include "game/bots/base/bots.h"

namespace game {

class Damage : public engine::Behaviour {
  HL_COMPONENT(Damage, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _OwnerObject;  ///< carries the IDamageable
  engine::Ref<Bots> _Bot;                        ///< the owner's bot, or none
  std::string _FX;       ///< hit effect template, "" none
  std::string _FXSound;  ///< hit sound template, "" none
  engine::Color _Color;  ///< colour of the damage number
  float _Mnojitel = 1;   ///< damage multiplier of this box
  /// The owner's damage interface (a bot that hands itself over sets it again).
  engine::Ref<engine::Component> _IDamageableOwner;

  /// Takes the owner's damage interface and bot from _OwnerObject.
  void _SetLinks();
  /// Passes `_Mnojitel` x `_damageTmp` to the owner and, when there is a
  /// player to see it, floats that number at `_pointDamage` in `_Color`.
  void _SetDamage(float _damageTmp, engine::Vec3 _pointDamage);
  /// Plays this box's hit effect and sound (those named) at `at`.
  void showHitEffects(engine::Vec3 at) const;
  void WhoKill(std::string _name, engine::Vec3 _position);
  std::int32_t _GetLifes();
  /// Makes `bot` the owner's damage receiver (a bot that replaced another).
  void relink(Bots* bot);
  /// The owner's damage interface, or none.
  IDamageable* owner() const;

  static void registerType(engine::ClassBuilder<Damage>& c);

 protected:
  void onStart() override;
};

}  // namespace game
