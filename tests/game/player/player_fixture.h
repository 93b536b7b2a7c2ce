#pragma once
// The sandbox scene with its player, stepped at a frame time of 1/64 s (sums
// of frame times are exact, so "a fall of 1.5 s" is 96 frames), with a fresh
// process state, a private save folder and captured log lines.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/language.h"
#include "game/core/s_player_prefs.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "scene_wiring.h"

namespace test {

struct Sandbox : ::testing::Test {
  static constexpr float kFrame = 1.f / 64.f;

  /// Set by a fixture that wants cameras, meshes and lights kept (nothing is drawn).
  bool withRendering = false;
  engine::render::RenderWorld renderWorld;  // outlives the world's components
  engine::World world;
  engine::InputState input;
  std::filesystem::path saveDir;
  std::vector<std::string> problems;

  void SetUp() override {
    test::registerTypes();
    game::resetAll();
    static std::atomic<int> serial{0};
    saveDir = std::filesystem::temp_directory_path() /
              ("hl-player-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(saveDir);
    game::SPlayerPrefs::configure(saveDir, "test password");
    game::setDeviceLanguage("English");
    game::Vostrel::_Device = "desktop";
    engine::log::setSink([this](engine::log::Level level, std::string_view where, std::string_view message) {
      if (level >= engine::log::Level::Warning) problems.push_back(std::string(where) + ": " + std::string(message));
    });
    world.setResources(std::make_shared<engine::Resources>(
        std::vector<std::string>{HL_SOURCE_DIR "/tests/game/player/data", HL_SOURCE_DIR "/assets"}));
    world.setService(&input);
    test::addSceneSystems(world, withRendering ? &renderWorld : nullptr);
    ASSERT_TRUE(world.loadSceneNow("Sandbox"));
    // Boot, player placement and the first fall onto the floor.
    frames(48);
    ASSERT_NE(player(), nullptr);
  }

  void TearDown() override {
    engine::log::setSink({});
    game::SPlayerPrefs::configure({});
    std::filesystem::remove_all(saveDir);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.step(kFrame);
      input.endFrame();
    }
  }
  void seconds(float s) { frames(int(s / kFrame + 0.5f)); }

  game::FPSController* player() const { return game::Vostrel::_FPSController.get(); }
  engine::Vec3 position() const { return player()->transform().position(); }

  /// Puts the player at a floor point, standing still, and lets it settle.
  void standAt(engine::Vec3 p) {
    player()->_SetPosition(p);
    player()->moveDirection = engine::Vec3(0);
    player()->airTime = 0;
    frames(16);
  }
  void key(const char* name, bool down) { input.setKey(name, down); }
};

}  // namespace test
