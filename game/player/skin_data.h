#pragma once
// The record of one playable character, carried by its template
// ("Skins/Players/0", ...). The same path also holds the body material.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/scene.h"

namespace game {

class SkinData : public engine::Behaviour {
  HL_COMPONENT(SkinData, engine::Behaviour)
 public:
  std::string nameSkin;          ///< shown in the shop
  std::string description;       ///< shown in the shop
  std::int32_t lifes = 3;        ///< lives of a game with this character
  float speed = 4.f;             ///< walking speed, m/s
  float power = 10.f;            ///< strength (crate damage is drawn around it)
  float coolDown = 4.f;          ///< the character's cooldown value, s
  float jumpHeight = 7.f;        ///< upward speed a jump gives, m/s
  std::int32_t moneyToUnlock = 0;
  bool stateUnlock = false;
  std::int32_t minLevel = 0;
  bool hair = false;             ///< a hair model lies at path + "_Hair"
  bool isMan = false;            ///< male head, else female head

  /// The record on the template at `path` as plain values (no instance is
  /// made); none when the store has no template there or it carries no record.
  static std::shared_ptr<const SkinData> load(const std::string& path);

  static void registerType(engine::ClassBuilder<SkinData>& c);
};

}  // namespace game
