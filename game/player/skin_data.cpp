/*
 * Binds the character record's fields to their designer names and loads a record through the
 * shared loadRecord template.
 */
#include "game/player/skin_data.h"

#include "engine/core/log.h"

namespace game {

void SkinData::registerType(engine::ClassBuilder<SkinData>& c) {
  c.field("nameSkin", &SkinData::nameSkin)
      .field("description", &SkinData::description)
      .field("lifes", &SkinData::lifes)
      .field("speed", &SkinData::speed)
      .field("power", &SkinData::power)
      .field("coolDown", &SkinData::coolDown)
      .field("jumpHeight", &SkinData::jumpHeight)
      .field("moneyToUnlock", &SkinData::moneyToUnlock)
      .field("stateUnlock", &SkinData::stateUnlock)
      .field("minLevel", &SkinData::minLevel)
      .field("hair", &SkinData::hair)
      .field("isMan", &SkinData::isMan);
}

// Nothing is cached here: each successful call fills a new object from the template, so keep the
// result rather than loading it every frame.
std::shared_ptr<const SkinData> SkinData::load(const std::string& path) { return loadRecord<SkinData>(path); }

}  // namespace game
