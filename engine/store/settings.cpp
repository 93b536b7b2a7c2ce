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

std::string savePasswordSetting(const StoreIdentity& app) {
  const char* env = app.passwordVariable.empty() ? nullptr : std::getenv(app.passwordVariable.c_str());
  if (env && *env) return env;

  std::filesystem::path file = xdgFolder("XDG_CONFIG_HOME", ".config") / app.folderName / "settings.json";
  std::ifstream in(file);
  if (!in) return app.defaultPassword;
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (settings.is_discarded() || !settings.is_object()) {
    log::warn(file.string(), "not a JSON object; using the default save password");
    return app.defaultPassword;
  }
  auto it = settings.find("savePassword");
  if (it == settings.end()) return app.defaultPassword;
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    log::warn(file.string(), "\"savePassword\" is not a non-empty text; using the default one");
    return app.defaultPassword;
  }
  return it->get<std::string>();
}

std::filesystem::path defaultSaveFolder(const StoreIdentity& app) {
  return xdgFolder("XDG_DATA_HOME", ".local/share") / app.folderName;
}

}  // namespace engine
