/*
 * Picks the language name from the player's choice first and the device second, with the device's
 * name held in one slot that is filled on first read or replaced by an explicit set.
 */
#include "game/core/language.h"

#include <optional>

#include "engine/platform/device.h"
#include "game/core/vostrel.h"

namespace game {
namespace {

std::optional<std::string>& deviceLanguageSlot() {
  static std::optional<std::string> language;
  return language;
}

}  // namespace

const std::string& deviceLanguage() {
  std::optional<std::string>& slot = deviceLanguageSlot();
  // Detected once and then kept, so a later change of the environment goes unnoticed until
  // setDeviceLanguage runs.
  if (!slot) slot = engine::Device().languageName();
  return *slot;
}

void setDeviceLanguage(const std::string& language) {
  engine::DeviceConfig config;
  config.language = language;
  deviceLanguageSlot() = engine::Device(config).languageName();
}

std::string effectiveLanguage() {
  if (!Vostrel::_Language.empty()) return Vostrel::_Language;
  const std::string& device = deviceLanguage();
  if (device == "Chinese" || device == "ChineseSimplified" || device == "ChineseTraditional") return "Chinese";
  return device;
}

}  // namespace game
