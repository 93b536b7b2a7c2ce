#pragma once
// The typed front of the encrypted save store (engine::SaveStore): get and
// set of 32-bit integers, floats and texts by key, every failure turning
// into the caller's default. The store is opened at the first access of the
// process: the folder given by configure() (the --save-dir option), else
// the player's data folder; the password is the save password setting.
// Every set writes the store through at once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace game {

struct SPlayerPrefs {
  struct Settings {
    std::filesystem::path folder;  ///< where the store file lives
    std::string password;          ///< the key is derived from it once per process
  };
  static Settings settings;     ///< built by _Setup
  static bool initialization;   ///< _Setup has run

  /// Opens the store once: the configured folder and password.
  static void _Setup();

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  /// Chooses the store for _Setup: `folder` (empty: the player's data
  /// folder) and `password` (empty: the save password setting). A store
  /// already open is closed, so the next access opens the new one.
  static void configure(std::filesystem::path folder, std::string password = {});
  /// The open store (opening it first).
  static engine::SaveStore& store();

 private:
  static std::filesystem::path configuredFolder_;
  static std::string configuredPassword_;
  static std::unique_ptr<engine::SaveStore> store_;
};

}  // namespace game
