#pragma once
// The sandbox with its yard (assets/Sandbox/Yard): the player, the hunter
// Freddy (asleep until woken), Noah and Emma, the hiding wall, the fence and
// the deadly patch, stepped at 1/64 s with a fresh process state. Stand-ins
// under tests/game/bots/data give the green key, the life-lost screen and
// the game-over scene a template to be found by.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/game_state.h"
#include "engine/nav/nav_scene.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "game/all/game.h"
#include "game/bots/bot_away_from_enemy.h"
#include "game/bots/peace_bots.h"
#include "game/bots/sn_maniac.h"
#include "game/core/language.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"
#include "../player/scene_wiring.h"

namespace test {

struct Yard : ::testing::Test {
  static constexpr float kFrame = 1.f / 64.f;

  engine::World world;
  engine::InputState input;
  std::vector<std::string> problems;
  std::optional<FreshGame> fresh;  ///< made after the classes are registered

  void SetUp() override {
    test::registerTypes();
    fresh.emplace("bots", &problems);
    world.setResources(std::make_shared<engine::Resources>(
        std::vector<std::string>{HL_SOURCE_DIR "/tests/game/bots/data", HL_SOURCE_DIR "/assets"}));
    world.setService(&input);
    test::addSceneSystems(world);
    ASSERT_TRUE(world.loadSceneNow("Sandbox"));
    frames(48);
    ASSERT_NE(player(), nullptr);
  }

  void TearDown() override {
    fresh.reset();
  }

  void frames(int n) { stepFrames(world, input, n, kFrame); }
  void seconds(float s) { frames(int(s / kFrame + 0.5f)); }

  game::FPSController* player() const { return game::Vostrel::_FPSController.get(); }

  /// The first object of that name, active or not.
  engine::GameObject* object(const std::string& name) const {
    for (const auto& o : world.objects())
      if (o->name() == name && !o->isDestroyed()) return o.get();
    return nullptr;
  }
  template <class T>
  T* behaviourOn(const std::string& name) const {
    engine::GameObject* o = object(name);
    return o ? o->getComponent<T>() : nullptr;
  }

  /// Wakes Freddy at `at` facing `yaw` degrees and freezes his AI (state 666,
  /// which no state acts on) so that a test can call his sight tests itself.
  game::SnManiac0* frozenHunter(engine::Vec3 at, float yaw) {
    engine::GameObject* o = object("Freddy");
    o->transform().setPositionAndRotation(at, engine::fromEuler({0, yaw, 0}));
    o->setActive(true);
    frames(1);
    auto* h = o->getComponent<game::SnManiac0>();
    h->stopAllRoutines();
    h->_State = 666;
    h->_TeleporteT(at);
    frames(2);
    return h;
  }
  /// How far (across the floor) the player stands from the spawn point at the origin.
  float atSpawn() const {
    const engine::Vec3 p = player()->transform().position();
    return glm::length(engine::Vec2(p.x, p.z));
  }
  /// Puts the player at a floor point facing `yaw` and lets the physics see it.
  void playerAt(engine::Vec3 p) {
    player()->_SetPosition(p);
    player()->moveDirection = engine::Vec3(0);
    frames(2);
  }
};

}  // namespace test
