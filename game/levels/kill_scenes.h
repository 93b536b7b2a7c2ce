#pragma once
// The kill cutscenes and the volumes that start one.
//
// A cutscene template is instantiated where the kill happens. On its first
// frame the player's world falls silent, the screen fades from black and
// white, the controls go, one life is lost and the player is put back at
// the spawn point; the scene itself moves down onto the floor. At the blow
// (an event of its animation) blood covers the screen and its camera falls;
// 4 s later the life-lost screen opens (or, with no lives left, the game
// over scene loads) and the cutscene removes itself.
#include <cstdint>
#include <string>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"

namespace game {

/// The first frame of every kill cutscene (the wolf's too): silence, fade,
/// no controls, state "dead", a life gone ("changeLifes"), the player at the
/// spawn, and `scene` moved onto the floor below it.
void beginKillScene(engine::GameObject& scene);
/// The end of a kill cutscene: the game-over scene with no lives left, else
/// the life-lost screen, the controls and the sound back, and `remove` gone.
/// `owner` runs the routine of the game-over load.
void endKillScene(engine::Behaviour& owner, engine::GameObject* remove);

class Maniac0kill0 : public engine::Behaviour {
  HL_COMPONENT(Maniac0kill0, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<Maniac0kill0>&) {}

 protected:
  void onStart() override;
};

/// The second maniac's cutscene: the same steps.
class Maniac1kill0 : public Maniac0kill0 {
  HL_COMPONENT(Maniac1kill0, Maniac0kill0)
 public:
  static void registerType(engine::ClassBuilder<Maniac1kill0>&) {}
};

/// The camera side of a maniac's cutscene.
class ShManiac0Camera0 : public engine::Behaviour {
  HL_COMPONENT(ShManiac0Camera0, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _Camera;      ///< the cutscene's camera
  engine::Ref<engine::GameObject> _MainObject;  ///< the cutscene's root, removed at the end

  static constexpr float kEndDelay = 4;  ///< s from the blow to the end

  /// The blow (an animation event): blood, the camera falls, the end starts.
  void _SetCamera();
  engine::Routine _showEnd();
  engine::Routine _LoadScene(std::string _name);
  static void registerType(engine::ClassBuilder<ShManiac0Camera0>& c);

 private:
  bool struck_ = false;
};

class ShManiac1Camera0 : public ShManiac0Camera0 {
  HL_COMPONENT(ShManiac1Camera0, ShManiac0Camera0)
 public:
  static void registerType(engine::ClassBuilder<ShManiac1Camera0>&) {}
};

/// A forbidden zone: the player walking in is killed by a maniac's cutscene.
class KillTrigger : public engine::Behaviour {
  HL_COMPONENT(KillTrigger, engine::Behaviour)
 public:
  std::int32_t _State = 0;  ///< 1 while a kill of this volume is under way
  static constexpr const char* kCutscene0 = "_HollowLanterns/Scenes/GameHorror/Kills/Maniac0/0/Maniac0kill0";
  static constexpr const char* kCutscene1 = "_HollowLanterns/Scenes/GameHorror/Kills/Maniac1/0/Maniac1kill0";

  engine::Routine _reset();
  static void registerType(engine::ClassBuilder<KillTrigger>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
  /// The cutscene for this entry, "" when the volume is harmless now.
  virtual std::string cutscene() const { return kCutscene0; }
};

/// Deadly only while an enemy lives; Jason's cutscene when he is first in
/// the list of the living.
class TriggerKillSh : public KillTrigger {
  HL_COMPONENT(TriggerKillSh, KillTrigger)
 public:
  static void registerType(engine::ClassBuilder<TriggerKillSh>&) {}

 protected:
  std::string cutscene() const override;
};

/// Always deadly, with the first maniac's cutscene.
class TriggerKillShAlways : public KillTrigger {
  HL_COMPONENT(TriggerKillShAlways, KillTrigger)
 public:
  static void registerType(engine::ClassBuilder<TriggerKillShAlways>&) {}
};

/// The lodge: the first entry plays the disarming scene and lets another
/// Freddy out of the hut.
class TriggerDeathSnHome3 : public engine::Behaviour {
  HL_COMPONENT(TriggerDeathSnHome3, engine::Behaviour)
 public:
  std::int32_t _State = 0;  ///< 1 once fired
  static constexpr const char* kScene = "_HollowLanterns/Levels/0/Achiv2/PromoHomeWeaponOut/PromoHomeWeaponOut";
  static void registerType(engine::ClassBuilder<TriggerDeathSnHome3>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
