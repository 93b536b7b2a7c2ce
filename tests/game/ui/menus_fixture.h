#pragma once
// The menu scenes as the game runs them: every class of the game, the
// engine systems of a scene, a scripted input, a fresh process state, a
// private save folder, captured log lines, and a fixed frame of 1/64 s.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/game_state.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/all/game.h"
#include "game/core/language.h"
#include "game/core/vostrel.h"
#include "engine/systems/systems.h"

namespace test {

struct Menus : ::testing::Test {
  static constexpr float kFrame = 1.f / 64.f;

  engine::World world;
  engine::InputState input;
  std::vector<std::string> problems;
  std::optional<FreshGame> fresh;  ///< made after the classes are registered

  void SetUp() override {
    game::registerAll();
    fresh.emplace("menus", &problems);
    world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{HL_SOURCE_DIR "/assets"}));
    world.setService(&input);
    engine::addWorldSystems(world);
  }

  void TearDown() override {
    fresh.reset();
  }

  void frames(int n) { stepFrames(world, input, n, kFrame); }
  void seconds(float s) { frames(int(std::ceil(s / kFrame))); }

  /// Loads `scene` and runs until its screen is up (the main menu holds its
  /// menu back 5 s the first time).
  void open(const std::string& scene) {
    ASSERT_TRUE(world.loadSceneNow(scene)) << scene;
    seconds(scene == "Main" ? 5.2f : scene == "GameOver" || scene == "Win" ? 2.2f : 0.1f);
  }

  engine::GameObject* find(const std::string& name) { return world.find(name); }

  /// Presses the widget named `name`; fails the test when it is missing.
  void press(const std::string& name) {
    engine::GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << "no widget " << name << " in " << world.sceneName();
    ASSERT_TRUE(engine::ui::press(*o)) << name;
    frames(1);
  }

  /// Seconds until the scene changes (at most `limit`), -1 when it stays;
  /// `loadingBefore` tells whether the loading screen covered the last frame
  /// of the old scene.
  float secondsUntilSceneChange(float limit, bool* loadingBefore = nullptr) {
    // The scene's first object goes with it, also when the same scene loads again.
    engine::Ref<engine::GameObject> marker;
    if (!world.objects().empty()) marker = world.objects().front().get();
    const double start = world.time().time;
    for (int i = 0; i < int(limit / kFrame) + 2; ++i) {
      const bool loading = world.find("LoadingCanvas") != nullptr;
      frames(1);
      if (!marker) {
        if (loadingBefore) *loadingBefore = loading;
        return float(world.time().time - start);
      }
    }
    return -1;
  }

  bool showsText(const std::string& text) {
    for (const std::string& t : engine::ui::visibleTexts(world))
      if (t == text) return true;
    return false;
  }

  bool logged(const std::string& text) const {
    for (const std::string& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }

  /// Runs the process's first start-up (the save is read) in a scene of
  /// its own, so that values set afterwards are not read over.
  void bootProcess() {
    ASSERT_TRUE(world.loadSceneNow("Empty"));
    world.createObject("Boot")->addComponent<game::Vostrel>()->startUp();
  }

  /// A new run of the game on a new, empty store.
  void freshStore() { fresh->newStore(); }

  /// Drops the process state and reopens the same store, as a new run would.
  void restartProcess() { fresh->restart(); }
};

}  // namespace test
