#pragma once
// A flat yard (tests/game/levels/data) with the scene boot and the player,
// stepped at 1/64 s with a fresh process state. The loaders find fixture
// levels of the mansion there, and stand-ins give the life-lost screen, the
// blood, the game-over and the win scene something to be found by.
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
#include "game/bots/base/bots.h"
#include "game/core/language.h"
#include "game/core/shared_statics.h"
#include "game/core/vostrel.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"
#include "../player/scene_wiring.h"

namespace test {

/// The captive of the fixture level: it only counts the damage it takes.
class CaptiveStandIn : public engine::Behaviour, public game::IDamageable {
  HL_COMPONENT(CaptiveStandIn, engine::Behaviour)
 public:
  float taken = 0;
  void Damage(float damageTmp, std::string) override { taken += damageTmp; }
  void WhoKill(std::string, engine::Vec3) override {}
  std::int32_t GetLifes() override { return 100 - std::int32_t(taken); }
  static void registerType(engine::ClassBuilder<CaptiveStandIn>& c) { c.implements<game::IDamageable>(); }
};

struct LevelsYard : ::testing::Test {
  static constexpr float kFrame = 1.f / 64.f;

  engine::render::RenderWorld renderWorld;  // outlives the world; kept only when `drawn`
  bool drawn = false;  ///< set before SetUp: cameras, meshes and lights go to a render world (nothing is drawn)
  engine::World world;
  engine::InputState input;
  std::vector<std::string> problems;
  std::optional<FreshGame> fresh;  ///< made after the classes are registered

  void SetUp() override {
    test::registerTypes();
    engine::registerClass<CaptiveStandIn>();
    fresh.emplace("levels", &problems);
    world.setResources(std::make_shared<engine::Resources>(
        std::vector<std::string>{HL_SOURCE_DIR "/tests/game/levels/data", HL_SOURCE_DIR "/assets"}));
    world.setService(&input);
    test::addSceneSystems(world, drawn ? &renderWorld : nullptr);
  }

  /// Loads the yard (with a loader for `character`, or none) and steps
  /// until the player stands.
  void load(int character = -1, const char* loader = nullptr) {
    game::SelectCharacterCStatics::_SelectIdCharacter = character;
    ASSERT_TRUE(world.loadSceneNow("LevelsYard"));
    if (loader) world.createObject("Loader")->addComponent(std::string(loader));
    frames(2);
    ASSERT_NE(player(), nullptr);
  }

  void TearDown() override {
    // Whatever the staged templates name must be there: a field, a class, a
    // template or a material that is not is a fault of the templates.
    for (const std::string& p : problems)
      for (const char* sign : {"has no field", "no class", "unknown class", "no template", "no material", "not found"})
        EXPECT_EQ(p.find(sign), std::string::npos) << p;
    fresh.reset();
  }

  /// The location scenes with their levels already in (tests/e2e/assets),
  /// and the five achievement records the endings complete.
  void withLocationLevels() {
    world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{
        HL_SOURCE_DIR "/tests/game/levels/data", HL_SOURCE_DIR "/tests/e2e/assets", HL_SOURCE_DIR "/assets"}));
    game::Vostrel::_Achivments.clear();
    for (int id = 0; id < 5; ++id) {
      auto a = std::make_shared<game::Achivments>();
      a->_IDtask = id;
      game::Vostrel::_Achivments.push_back(a);
    }
  }

  void frames(int n) { stepFrames(world, input, n, kFrame); }
  void seconds(float s) { frames(int(s / kFrame + 0.5f)); }

  game::FPSController* player() const { return game::Vostrel::_FPSController.get(); }
  bool controlsShown() const {
    return game::CanvasControll::instance && game::CanvasControll::instance->gameObject().activeSelf();
  }

  /// The first live object of that name, active or not.
  engine::GameObject* object(const std::string& name) const {
    for (const auto& o : world.objects())
      if (o->name() == name && !o->isDestroyed()) return o.get();
    return nullptr;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& o : world.objects())
      if (o->name() == name && !o->isDestroyed() && o->activeInHierarchy()) ++n;
    return n;
  }
  /// An instance of the template at `path`.
  engine::GameObject* spawn(const std::string& path, engine::Vec3 at = engine::Vec3(0)) {
    auto t = world.resources().load<engine::Template>(path);
    EXPECT_TRUE(t) << path;
    return t ? world.instantiate(*t, at, engine::Quat(1, 0, 0, 0)) : nullptr;
  }
  /// A trigger box at `at` with the behaviour `cls` on it.
  engine::GameObject* volume(const std::string& cls, engine::Vec3 at, engine::Vec3 size = engine::Vec3(2)) {
    engine::GameObject* o = world.createObject(cls);
    o->transform().setPosition(at);
    auto* box = o->addComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    o->addComponent(cls);
    frames(1);
    return o;
  }
  void playerAt(engine::Vec3 p) {
    player()->_SetPosition(p);
    player()->moveDirection = engine::Vec3(0);
    frames(2);
  }
  void give(const std::string& item, int count) {
    auto e = std::make_shared<game::BackPacks>();
    e->_NameItem = item;
    e->_Count = count;
    game::Vostrel::_BackPack.push_back(e);
  }
  int inBackpack(const std::string& item) const {
    int n = 0;
    for (const auto& e : game::Vostrel::_BackPack)
      if (e && e->_NameItem == item) n += e->_Count;
    return n;
  }
  /// Puts `item` in the player's hand as the held tool.
  void hold(const std::string& item) {
    test::holdItems(*player(), true, false);
    player()->_valueTool->_name = item;
  }
};

}  // namespace test
