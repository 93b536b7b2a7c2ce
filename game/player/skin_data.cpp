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

std::shared_ptr<const SkinData> SkinData::load(const std::string& path) {
  auto tpl = engine::resources().load<engine::Template>(path);
  if (!tpl) return nullptr;
  // Reading the designer values straight from the template spares an
  // instance (and its first frame) for every look-up.
  for (const auto& spec : tpl->root().components) {
    if (!spec.cls || !spec.cls->type || !spec.cls->type->isA(staticType())) continue;
    auto record = std::make_shared<SkinData>();
    engine::RefContext ctx;
    ctx.where = path;
    for (const auto& [field, value] : spec.fields)
      if (field && !field->read(*record, value, ctx))
        engine::log::warn(path, "SkinData: field " + field->name + " has a value of the wrong kind; default kept");
    return record;
  }
  return nullptr;
}

}  // namespace game
