#pragma once
// The level scripts of the mansion: on their first frame they put the
// mission items on random markers or into containers; later they bring in
// the enemies after fixed delays.
#include <cstdint>

#include "engine/scene/scene.h"

namespace game {

/// Olivia's mansion: fuel, wheel and blue key on their markers; Freddy
/// from the hut after 25 s.
class ScNeLevel0 : public engine::Behaviour {
  HL_COMPONENT(ScNeLevel0, engine::Behaviour)
 public:
  static constexpr float kManiacDelay = 25;
  static void registerType(engine::ClassBuilder<ScNeLevel0>&) {}

 protected:
  void onStart() override;

 private:
  engine::Routine enemies();
};

/// Liam's mansion: the spawn moves to `_NewSpawn`; the blue key and twelve
/// shotgun shells go into containers. At 35 s the captive (object 20) dies
/// and Freddy comes, 90 s later Jason. Jason runs at 5 m/s once the player
/// has had shells and spent them all.
class ScNeLevel02 : public engine::Behaviour {
  HL_COMPONENT(ScNeLevel02, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _NewSpawn;
  std::int32_t _StateAmmo = -1;  ///< -1 no shells yet, 1 had shells, 2 Jason sped up

  static constexpr float kVictimDelay = 35;
  static constexpr float kSecondManiacDelay = 90;
  static constexpr float kVictimDamage = 1000;
  static constexpr float kFastSpeed = 5;
  static void registerType(engine::ClassBuilder<ScNeLevel02>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine enemies();
};

/// Moves the scene's SpawnPlayer marker to `to` and has the player take it, facing its way.
void moveSpawnTo(engine::World& world, engine::GameObject& to);

}  // namespace game
