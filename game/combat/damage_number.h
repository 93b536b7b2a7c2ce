#pragma once
// The floating damage number ("UI3D/text3Ddamage"): a 3D text that turns to
// read well from the player, rises and drifts aside, and is gone within
// two seconds.
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class text3Ddamage : public engine::Behaviour {
  HL_COMPONENT(text3Ddamage, engine::Behaviour)
 public:
  engine::Ref<engine::Text3D> _Text3D;  ///< the number
  float _TimeLife = 10;                 ///< seconds left before it goes

  /// Shows `text` in `color`.
  void show(const std::string& text, engine::Color color);

  static void registerType(engine::ClassBuilder<text3Ddamage>& c);

 protected:
  void onUpdate() override;
};

/// The sideways drift of a damage number; it takes the number away two
/// seconds after its first frame.
class moveDamage : public engine::Behaviour {
  HL_COMPONENT(moveDamage, engine::Behaviour)
 public:
  float moveSpeed = 2;        ///< kept for the designer, not used
  float rotateSpeed = 100;    ///< kept for the designer, not used
  engine::Vec3 randomDirection{0};

  static void registerType(engine::ClassBuilder<moveDamage>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  float age_ = 0;
};

/// Floats `text` in `color` at `at` when there is a player to read it;
/// returns the number's object (none without a player or a template).
engine::GameObject* showDamageNumber(const std::string& text, engine::Color color, engine::Vec3 at);

}  // namespace game
