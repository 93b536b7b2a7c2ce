#pragma once
// The sandbox scene with its player, stepped at a frame time of 1/64 s (sums
// of frame times are exact, so "a fall of 1.5 s" is 96 frames), with a fresh
// process state, a private save folder and captured log lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/game_state.h"
#include "engine/platform/input.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/core/language.h"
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
  std::vector<std::string> problems;
  std::optional<FreshGame> fresh;  ///< made after the classes are registered

  void SetUp() override {
    test::registerTypes();
    fresh.emplace("player", &problems);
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
    fresh.reset();
  }

  void frames(int n) { stepFrames(world, input, n, kFrame); }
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
