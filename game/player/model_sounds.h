#pragma once
// Footsteps and blows of every walking model. ModelSounds sits on a model
// (the player's body; any bot's) and plays what its animation events ask
// for: a step on the surface under it, a punch, its attack sound.
// DetectModelsSteps, attached by every scene's start-up step, probes the
// floor under one registered model a frame, in turn, and tells it the
// object and the surface it stands on.
//
// Surfaces: the floor's material names its kind ("planks", "floorboards"
// sound as wood; "metal", "rust" as metal; "grass", "dirt", "gravel" as
// grass; any other as cement). A floor without a material keeps the old
// rule by its name: an object named "Wood" sounds as cement, anything else
// (and a model not probed yet) as grass.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/vostrel.h"

namespace game {

class ModelSounds : public engine::Behaviour {
  HL_COMPONENT(ModelSounds, engine::Behaviour)
 public:
  std::string _NameFloor;    ///< name of the object under the model
  std::string _SoundAttack;  ///< template of the model's attack sound
  std::int32_t _nextStep = 0;  ///< 0..3, the step sound last played
  std::string _Surface;      ///< the step set of the floor: "Cement", "Grass", "Metal", "Wood"; "" before a probe

  /// An animation event of a walk: the next step sound, unless a window is open.
  void _Step();
  /// An animation event of a blow.
  void _Kick();
  /// An animation event of an attack: the model's own sound.
  void _KickValue();
  /// The step set this model plays now.
  std::string stepSet() const;

  static void registerType(engine::ClassBuilder<ModelSounds>& c);

 protected:
  void onStart() override;
  void onDestroy() override;
};

class DetectModelsSteps : public engine::Behaviour, public ISceneService {
  HL_COMPONENT(DetectModelsSteps, engine::Behaviour)
 public:
  static constexpr float kRayRise = 0.3f;    ///< the probe starts this far above the model, m
  static constexpr float kRayLength = 3.f;   ///< m

  static engine::Ref<DetectModelsSteps> instance;
  std::vector<engine::Ref<ModelSounds>> modelsSounds;
  std::int32_t currentModelIndex = 0;
  std::uint32_t layerMask = 0;  ///< every layer but Player, Ignore Raycast, Skins, BotEnemy, FX

  void _Initialization() override;
  /// The step set of a floor object (see the header comment).
  static std::string surfaceOf(const engine::GameObject& floor);

  static void registerType(engine::ClassBuilder<DetectModelsSteps>& c);

 protected:
  void onUpdate() override;
};

}  // namespace game
