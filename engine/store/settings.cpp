// Where the store lives and which password opens it.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/store/store.h"

namespace engine {
namespace {

// A settings file is a few lines; anything near this is not one.
constexpr std::size_t kMaxSettingsSize = std::size_t(1) << 20;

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
  FileRead read = readRegularFile(file, kMaxSettingsSize);
  if (read.status == FileReadStatus::Missing) return app.defaultPassword;
  std::string error = read.problem;
  std::optional<nlohmann::json> parsed;
  if (read.status == FileReadStatus::Ok) parsed = json::parse(read.bytes, error);
  if (parsed && !parsed->is_object()) error = "not a JSON object";
  if (!parsed || !parsed->is_object()) {
    log::warn(file.string(), error + "; using the default save password");
    return app.defaultPassword;
  }
  const nlohmann::json& settings = *parsed;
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
