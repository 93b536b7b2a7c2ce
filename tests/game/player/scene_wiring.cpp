/*
 * Builds the state the player tests start from and reads results back from it. Class registration
 * runs before the systems are added, so one call wires a world. A probe interactable reports
 * through a counter that outlives the worlds, and held items are set up by writing records
 * straight onto the player's object.
 */
#include "scene_wiring.h"

#include "engine/anim/animator.h"
#include "engine/systems/systems.h"
#include "game/all/game.h"
#include "game/core/held_items.h"
#include "game/items/interactable_object.h"
#include "game/player/fps_controller.h"

namespace test {

namespace {

// An interactable whose action only counts.
class CountingInteractable : public game::interactableObject {
  HL_COMPONENT(CountingInteractable, game::interactableObject)
 public:
  void _Action() override { ++actionCalls(); }
};

}  // namespace

int& actionCalls() {
  // One count for the whole process, starting at 0. Nothing here resets it, so a test must zero it
  // through the reference or compare differences.
  static int calls = 0;
  return calls;
}

void addCountingInteractable(engine::GameObject& object) { object.addComponent<CountingInteractable>(); }

void registerTypes() {
  game::registerAll();
  engine::registerClass<CountingInteractable>();
}

void addSceneSystems(engine::World& world, engine::render::RenderWorld* renderWorld) {
  registerTypes();
  engine::addWorldSystems(world, {.renderWorld = renderWorld});
}

void holdItems(game::FPSController& player, bool tool, bool weapon) {
  engine::GameObject& o = player.gameObject();
  // Records already on the object are reused, so a later call rewrites them: (true, false) after
  // (false, true) leaves "axe" and an empty weapon reference.
  auto* t = o.getComponent<game::valueTool>();
  if (!t) t = o.addComponent<game::valueTool>();
  auto* w = o.getComponent<game::valueWeapon>();
  if (!w) w = o.addComponent<game::valueWeapon>();
  t->_name = tool ? "axe" : "";
  w->_weapon = weapon ? engine::Ref<engine::GameObject>(player._pointWeapon.get()) : engine::Ref<engine::GameObject>();
  player._valueTool = engine::Ref<game::valueTool>(t);
  player._valueWeapon = engine::Ref<game::valueWeapon>(w);
}

std::vector<std::string> animationsOn(game::FPSController& player) {
  std::vector<std::string> on;
  engine::Animator* a = player._AnimationController.get();
  if (!a) return on;
  for (const auto& p : a->parameters())
    if (p.type == engine::AnimatorParameterType::Bool && a->getBool(p.name)) on.push_back(p.name);
  return on;
}

}  // namespace test
