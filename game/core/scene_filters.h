#pragma once
// First-frame filters that level designers put on objects: each keeps or
// removes (or hides) its object by the chosen character, an achievement or
// the player's level.
#include <cstdint>

#include "engine/scene/scene.h"

namespace game {

/// Removes its object when `_CharacterId` is the chosen character.
class IfCharacterDelete : public engine::Behaviour {
  HL_COMPONENT(IfCharacterDelete, engine::Behaviour)
 public:
  std::int32_t _CharacterId = 0;

  static void registerType(engine::ClassBuilder<IfCharacterDelete>& c);

 protected:
  void onStart() override;
};

/// Removes its object by the state of achievement `IdAchievement`: when it
/// should show only once completed and is not, or hide once completed and is.
class IfAchivComplete : public engine::Behaviour {
  HL_COMPONENT(IfAchivComplete, engine::Behaviour)
 public:
  std::int32_t IdAchievement = 0;  ///< 0..4
  bool showIfComplete = false;
  bool hideIfComplete = false;

  static void registerType(engine::ClassBuilder<IfAchivComplete>& c);

 protected:
  void onStart() override;
};

/// Deactivates its object (without destroying it) unless the player's level
/// lies in the chosen range. -1 leaves a bound unset.
class LevelDestroy : public engine::Behaviour {
  HL_COMPONENT(LevelDestroy, engine::Behaviour)
 public:
  std::int32_t _LevelStart = -1, _LevelFinish = -1;  ///< both set: shown for start..finish
  std::int32_t _LevelAfter = -1;                     ///< shown from this level on
  std::int32_t _LevelTo = -1;                        ///< shown up to this level
  bool _Show = false;                                ///< the decision of the first frame

  /// Whether an object with these bounds shows at level `level`.
  bool decide(std::int32_t level) const;

  static void registerType(engine::ClassBuilder<LevelDestroy>& c);

 protected:
  void onStart() override;
};

}  // namespace game
