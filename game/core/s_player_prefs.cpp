/*
 * Reads and writes typed player settings through one save store shared by the whole process. The
 * getters and setters go through store(), which runs _Setup on first use; configure only records
 * its choices and drops the open store.
 */
#include "game/core/s_player_prefs.h"

#include "game/core/identity.h"

namespace game {

SPlayerPrefs::Settings SPlayerPrefs::settings;
bool SPlayerPrefs::initialization = false;
std::filesystem::path SPlayerPrefs::configuredFolder_;
std::string SPlayerPrefs::configuredPassword_;
std::unique_ptr<engine::SaveStore> SPlayerPrefs::store_;

void SPlayerPrefs::_Setup() {
  if (initialization) return;
  initialization = true;
  // Folder and password fall back separately, so a configured folder can go with the default
  // password setting.
  settings.folder = configuredFolder_.empty() ? engine::defaultSaveFolder(storeIdentity()) : configuredFolder_;
  settings.password = configuredPassword_.empty() ? engine::savePasswordSetting(storeIdentity()) : configuredPassword_;
  store_ = std::make_unique<engine::SaveStore>(settings.folder, settings.password);
}

engine::SaveStore& SPlayerPrefs::store() {
  _Setup();
  // The reference lasts only until the next configure, which destroys the store, so callers should
  // not keep it.
  return *store_;
}

void SPlayerPrefs::configure(std::filesystem::path folder, std::string password) {
  configuredFolder_ = std::move(folder);
  configuredPassword_ = std::move(password);
  // Both resets are needed: with the flag still set, _Setup would return early and store() would
  // dereference a null pointer.
  store_.reset();
  initialization = false;
}

std::int32_t SPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return store().getInt(key, defaultValue);
}

float SPlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }

std::string SPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return store().getText(key, defaultValue);
}

void SPlayerPrefs::SetInt(std::string_view key, std::int32_t value) { store().setInt(key, value); }
void SPlayerPrefs::SetFloat(std::string_view key, float value) { store().setFloat(key, value); }
void SPlayerPrefs::SetString(std::string_view key, std::string_view value) { store().setText(key, value); }

}  // namespace game
