#pragma once
// The process state a game test or benchmark starts from, and the frame
// stepping they share.
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/language.h"
#include "game/core/s_player_prefs.h"
#include "game/core/vostrel.h"

namespace test {

/// Every game static at its start value, the save store in an empty folder
/// of its own ("hl-<tag>-<pid>-<n>" in the temporary folder), English on a
/// desktop. With `problems`, the log's warnings and errors are collected
/// there ("where: message"). Going away closes the store, removes the folder
/// and gives the log back. Make it after the classes are registered.
class FreshGame {
 public:
  explicit FreshGame(const std::string& tag, std::vector<std::string>* problems = nullptr)
      : tag_(tag), saveDir_(folder()), capturing_(problems != nullptr) {
    std::filesystem::remove_all(saveDir_);
    restart();
    game::setDeviceLanguage("English");
    game::Vostrel::_Device = "desktop";
    if (problems)
      engine::log::setSink([problems](engine::log::Level level, std::string_view where, std::string_view message) {
        if (level >= engine::log::Level::Warning) problems->push_back(std::string(where) + ": " + std::string(message));
      });
  }
  ~FreshGame() {
    if (capturing_) engine::log::setSink({});
    game::SPlayerPrefs::configure({});
    std::filesystem::remove_all(saveDir_);
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  const std::filesystem::path& saveDir() const { return saveDir_; }

  /// Drops the process state and reopens the same store, as a new run would.
  void restart() {
    game::resetAll();
    game::SPlayerPrefs::configure(saveDir_, "test password");
  }
  /// A new run on a new, empty store.
  void newStore() {
    std::filesystem::remove_all(saveDir_);
    saveDir_ = folder();
    restart();
  }

 private:
  std::filesystem::path folder() const {
    return std::filesystem::temp_directory_path() /
           ("hl-" + tag_ + "-" + std::to_string(getpid()) + "-" + std::to_string(serial()++));
  }
  static std::atomic<int>& serial() {
    static std::atomic<int> n{0};
    return n;
  }
  std::string tag_;
  std::filesystem::path saveDir_;
  bool capturing_;
};

/// Steps `world` `n` frames of `dt` seconds, ending the input's frame after each.
inline void stepFrames(engine::World& world, engine::InputState& input, int n, float dt) {
  for (int i = 0; i < n; ++i) {
    world.step(dt);
    input.endFrame();
  }
}

}  // namespace test
