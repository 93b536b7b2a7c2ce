/*
 * Checks where a store's password and its default save folder come from. The password and save
 * folder tests are tables: each row sets the environment, the password rows may also put a
 * settings.json into a fresh config folder, and the result of the lookup is compared with the
 * expected one. The variables and folders are scoped objects made inside the loop, so each row
 * sets up its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "tests/engine/store/test_folder.h"

namespace engine {
namespace {

// The engine knows no application: every name comes from the identity.
const StoreIdentity kApp{.folderName = "test-app", .passwordVariable = "TEST_APP_PASSWORD", .defaultPassword = "built in"};

TEST(SavePasswordSetting, EnvironmentOverConfigFileOverBuiltInDefault) {
  struct Case {
    const char* name;
    std::optional<std::string> env;
    std::optional<std::string> settingsJson;
    std::string expected;
  };
  const std::string builtIn = kApp.defaultPassword;
  const Case cases[] = {
      {"nothing set", std::nullopt, std::nullopt, builtIn},
      {"config file", std::nullopt, R"({"savePassword": "from file", "other": 1})", "from file"},
      {"environment wins", "from env", R"({"savePassword": "from file"})", "from env"},
      {"empty environment counts as unset", "", R"({"savePassword": "from file"})", "from file"},
      {"config without the key", std::nullopt, R"({"other": 1})", builtIn},
      {"config value not a text", std::nullopt, R"({"savePassword": 5})", builtIn},
      {"config value empty", std::nullopt, R"({"savePassword": ""})", builtIn},
      {"config not JSON", std::nullopt, "{savePassword", builtIn},
      {"config not an object", std::nullopt, R"(["savePassword"])", builtIn},
  };
  // Rows with malformed settings may log; an empty sink keeps that out of the test output until
  // the reset after the loop.
  log::setSink([](log::Level, std::string_view, std::string_view) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder config;
    testing::ScopedEnv xdg("XDG_CONFIG_HOME", config.path().string());
    testing::ScopedEnv env("TEST_APP_PASSWORD", c.env);
    // A row without JSON leaves the config folder empty, so the lookup meets a missing file, not
    // an empty one.
    if (c.settingsJson) {
      std::filesystem::create_directories(config.path() / "test-app");
      // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
      // file before savePasswordSetting reads it.
      std::ofstream(config.path() / "test-app" / "settings.json") << *c.settingsJson;
    }
    EXPECT_EQ(savePasswordSetting(kApp), c.expected);
  }
  log::setSink({});
}

TEST(SavePasswordSetting, ConfigFolderFallsBackToHome) {
  testing::TempFolder home;
  testing::ScopedEnv homeEnv("HOME", home.path().string());
  // Must be unset here: a value inherited from the caller's environment would win over HOME and
  // hide the fallback.
  testing::ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  testing::ScopedEnv env("TEST_APP_PASSWORD", std::nullopt);
  std::filesystem::create_directories(home.path() / ".config" / "test-app");
  std::ofstream(home.path() / ".config" / "test-app" / "settings.json")
      << R"({"savePassword": "home"})";
  EXPECT_EQ(savePasswordSetting(kApp), "home");
}

TEST(DefaultSaveFolder, FollowsXdgDataHome) {
  struct Case {
    std::optional<std::string> xdgDataHome;
    std::filesystem::path expected;
  };
  // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values all end under HOME.
  // Only paths are compared, so none of these folders has to exist.
  const Case cases[] = {
      {"/data", "/data/test-app"},
      {std::nullopt, "/home/ann/.local/share/test-app"},
      {"", "/home/ann/.local/share/test-app"},
      {"relative/data", "/home/ann/.local/share/test-app"},  // XDG: relative is invalid
  };
  testing::ScopedEnv home("HOME", "/home/ann");
  for (const auto& c : cases) {
    testing::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(defaultSaveFolder(kApp), c.expected) << c.xdgDataHome.value_or("(unset)");
  }
}

}  // namespace
}  // namespace engine
