#pragma once
// A fresh process state, a world whose resource store is the game's assets
// under this folder's test data, a private save folder and captured log lines.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/core/language.h"
#include "game/core/register.h"
#include "game/core/s_player_prefs.h"
#include "game/core/vostrel.h"

// Stand-ins for the player's controller and the bot base, which the core
// only names; these tests link no player or bot subsystem.
namespace game {
class FPSController : public engine::Behaviour {
  HL_COMPONENT(FPSController, engine::Behaviour)
};
class Bots : public engine::Behaviour {
  HL_COMPONENT(Bots, engine::Behaviour)
};
}  // namespace game

namespace test {

inline std::vector<std::string>& callLog() {
  static std::vector<std::string> log;
  return log;
}

// Stand-ins for the per-scene services and the player of later subsystems,
// registered under their game names.
class SetupTrader : public engine::Behaviour, public game::ISceneService {
  HL_COMPONENT(SetupTrader, engine::Behaviour)
 public:
  void _Initialization() override { callLog().push_back("SetupTrader._Initialization"); }
};

class DetectModelsSteps : public engine::Behaviour, public game::ISceneService {
  HL_COMPONENT(DetectModelsSteps, engine::Behaviour)
 public:
  void _Initialization() override { callLog().push_back("DetectModelsSteps._Initialization"); }
};

struct Core : ::testing::Test {
  engine::World world;
  std::filesystem::path saveDir;
  std::vector<std::string> problems;  ///< warning and error lines, "where: message"

  void SetUp() override {
    game::core::registerTypes();
    engine::registerClass<SetupTrader>();
    engine::registerClass<DetectModelsSteps>();
    game::Vostrel::provideStartUpService<SetupTrader>(game::Vostrel::StartUpService::SetupTrader);
    game::Vostrel::provideStartUpService<DetectModelsSteps>(game::Vostrel::StartUpService::DetectModelsSteps);
    engine::registerClass<game::FPSController>();
    engine::registerClass<game::Bots>();
    game::core::resetProcessState();
    callLog().clear();
    world.setResources(std::make_shared<engine::Resources>(
        std::vector<std::string>{HL_SOURCE_DIR "/tests/game/core/data", HL_SOURCE_DIR "/assets"}));
    static std::atomic<int> serial{0};
    saveDir = std::filesystem::temp_directory_path() /
              ("hl-core-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(saveDir);
    game::SPlayerPrefs::configure(saveDir, "test password");
    game::setDeviceLanguage("English");
    engine::log::setSink([this](engine::log::Level level, std::string_view where, std::string_view message) {
      if (level >= engine::log::Level::Warning) problems.push_back(std::string(where) + ": " + std::string(message));
    });
  }

  void TearDown() override {
    engine::log::setSink({});
    game::SPlayerPrefs::configure({});
    std::filesystem::remove_all(saveDir);
  }

  /// True when some captured problem line contains `text`.
  bool logged(const std::string& text) const {
    for (const std::string& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }

  /// Drops the process state and reopens the same store, as a new run of the game would.
  void restartProcess() {
    game::core::resetProcessState();
    game::SPlayerPrefs::configure(saveDir, "test password");
  }
};

}  // namespace test
