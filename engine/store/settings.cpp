// Where the store lives and which password opens it.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "hollow-lanterns";

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

// An XDG base folder: the variable when it holds an absolute path (relative
// ones are invalid by the XDG rules), else the fallback under the home folder.
std::filesystem::path xdgFolder(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  return homeFolder() / underHome;
}

}  // namespace

// The game's shipped password. It only obfuscates the store (anyone with the
// game has it), which is why a setting can replace it.
const std::string_view kDefaultSavePassword = "Kelpmaw947";

std::string savePasswordSetting() {
  const char* env = std::getenv("HOLLOW_SAVE_PASSWORD");
  if (env && *env) return env;

  std::filesystem::path file = xdgFolder("XDG_CONFIG_HOME", ".config") / kAppFolder / "settings.json";
  std::ifstream in(file);
  if (!in) return std::string(kDefaultSavePassword);
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (settings.is_discarded() || !settings.is_object()) {
    log::warn(file.string(), "not a JSON object; using the built-in save password");
    return std::string(kDefaultSavePassword);
  }
  auto it = settings.find("savePassword");
  if (it == settings.end()) return std::string(kDefaultSavePassword);
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    log::warn(file.string(), "\"savePassword\" is not a non-empty text; using the built-in one");
    return std::string(kDefaultSavePassword);
  }
  return it->get<std::string>();
}

std::filesystem::path defaultSaveFolder() {
  return xdgFolder("XDG_DATA_HOME", ".local/share") / kAppFolder;
}

}  // namespace engine
