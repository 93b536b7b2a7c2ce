#pragma once
// What every bot of this module shares on top of the bot base: its first
// frame links the hit box (the Damage whose owner is the bot) and the name
// tag, and finds the parts a figure template carries by name when the level
// data left them unset (the "Model" child, the look-at on it, the hit
// boxes); the base reaction to a hit shows the enemy life bar. Small helpers
// the state machines share sit here too.
#include <string>
#include <vector>

#include "engine/physics/physics_scene.h"
#include "game/bots/base/bots.h"

namespace engine {
class LookAt;
}

namespace game {

class NavBot : public Bots {
  HL_COMPONENT(NavBot, Bots)
 public:
  /// The base reaction to a hit: lives down, observers told and, unless
  /// another bot struck, the enemy life bar (Part of the bot base).
  void Damage(float damageTmp, std::string weaponName) override;

  /// The hit boxes of this bot: its designer list, or every box collider
  /// under it that carries a Damage owned by it.
  std::vector<engine::Ref<engine::BoxCollider>> ownHitBoxes() const;
  /// Every Damage under this object whose owner is this object.
  std::vector<class Damage*> ownDamages() const;

  static void registerType(engine::ClassBuilder<NavBot>&) {}

 protected:
  void onStart() override;

  // ---- helpers of the state machines ------------------------------------
  /// Degrees between two directions (0 when either is too short to tell).
  static float degreesBetween(engine::Vec3 a, engine::Vec3 b);
  engine::Vec3 position() const { return transform().position(); }
  float distanceTo(engine::Vec3 p) const;
  /// Turns toward `point` in the horizontal plane by the spherical factor `t`.
  void turnTowards(engine::Vec3 point, float t);
  /// Shows the hit effect of this bot's Damage at (0, 1.3, 0) on it.
  void showHitEffect();
  /// Switches the agent, the listed hit boxes and the body's own colliders off (death).
  void switchOffBody(const std::vector<engine::Ref<engine::BoxCollider>>& boxes);
  /// The look-at of the model, or none.
  engine::LookAt* findLookAt() const;
  /// Logs once per bot and topic (no spin of log lines from a frame step).
  void logOnce(const std::string& topic, const std::string& message);

 private:
  std::vector<std::string> logged_;
};

}  // namespace game
