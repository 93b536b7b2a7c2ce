/*
 * Fills the game's links and ad units from a JSON text. Each key is matched against a table of
 * names and pointers to the static fields, so a new setting needs a row there as well as a field.
 * Bad entries are skipped one at a time, and good ones beside them still apply.
 */
#include "game/core/setup_main.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace game {

std::string SetupMain::_linkYotube;
std::string SetupMain::_linkDiscrod;
std::string SetupMain::_linkTelegram;
std::string SetupMain::_linkPolicy;
std::string SetupMain::_BannerUnit;
std::string SetupMain::_InterUnit;
std::string SetupMain::_RewardUnit;

bool SetupMain::applyConfig(std::string_view json, std::string_view where) {
  std::string error = "not a JSON object";
  const auto parsed = engine::json::parse(json, error);
  if (!parsed || !parsed->is_object()) {
    engine::log::warn(where, error + "; the links and ad units stay empty");
    return false;
  }
  const nlohmann::json& doc = *parsed;
  const std::pair<const char*, std::string*> settings[] = {
      {"_linkYotube", &_linkYotube}, {"_linkDiscrod", &_linkDiscrod}, {"_linkTelegram", &_linkTelegram},
      {"_linkPolicy", &_linkPolicy}, {"_BannerUnit", &_BannerUnit},   {"_InterUnit", &_InterUnit},
      {"_RewardUnit", &_RewardUnit}};
  for (const auto& [key, value] : doc.items()) {
    // Stays null when no table row has this key, which is how an unknown setting is told from a
    // known one.
    std::string* target = nullptr;
    for (const auto& [name, field] : settings)
      if (key == name) target = field;
    if (!target) {
      engine::log::warn(where, "unknown setting \"" + key + "\" skipped");
    } else if (!value.is_string()) {
      engine::log::warn(where, "setting \"" + key + "\" is not a text; skipped");
    } else {
      *target = value.get<std::string>();
    }
  }
  // True even when every key was skipped; a field whose key is absent keeps its earlier value.
  return true;
}

}  // namespace game
