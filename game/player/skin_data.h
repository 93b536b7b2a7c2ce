#pragma once
// The record of one playable character, carried by its template
// ("Skins/Players/0", ...). The same path also holds the body material.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace game {

/// The designer values of the first behaviour of type T on the template at
/// `path`, read as plain values (no instance is made); none when the store
/// has no template there or it carries no such behaviour.
template <class T>
std::shared_ptr<const T> loadRecord(const std::string& path);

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

template <class T>
std::shared_ptr<const T> loadRecord(const std::string& path) {
  if (!engine::resources().exists<engine::Template>(path)) return nullptr;
  auto tpl = engine::resources().load<engine::Template>(path);
  if (!tpl) return nullptr;
  // Reading the designer values straight from the template spares an
  // instance (and its first frame) for every look-up.
  for (const auto& component : tpl->root().components) {
    if (!component.cls || !component.cls->type || !component.cls->type->isA(T::staticType())) continue;
    auto record = std::make_shared<T>();
    engine::RefContext ctx;
    ctx.where = path;
    for (const auto& [field, value] : component.fields)
      if (field && !field->read(*record, value, ctx))
        engine::log::warn(path, "a field of the record has a value of the wrong kind; default kept");
    return record;
  }
  return nullptr;
}

}  // namespace game
