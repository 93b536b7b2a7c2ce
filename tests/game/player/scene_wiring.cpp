#include "scene_wiring.h"

#include <memory>

#include "engine/anim/anim.h"
#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "engine/ui/ui.h"
#include "game/player/fps_controller.h"

namespace test {

namespace {

// Held-item records as the weapon and item subsystems keep them, under names
// of their own: the controller reads them by field name.
class HeldToolRecord : public engine::Behaviour {
  HL_COMPONENT(HeldToolRecord, engine::Behaviour)
 public:
  std::string _name;
  static void registerType(engine::ClassBuilder<HeldToolRecord>& c) { c.field("_name", &HeldToolRecord::_name); }
};

class HeldWeaponRecord : public engine::Behaviour {
  HL_COMPONENT(HeldWeaponRecord, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _weapon;
  static void registerType(engine::ClassBuilder<HeldWeaponRecord>& c) {
    c.field("_weapon", &HeldWeaponRecord::_weapon);
  }
};

// Stands in for the item subsystem's interactable base, which the controller
// finds by its class name.
class interactableObject : public engine::Behaviour {
  HL_COMPONENT(interactableObject, engine::Behaviour)
 public:
  void _Action() { ++actionCalls(); }
  static void registerType(engine::ClassBuilder<interactableObject>& c) {
    c.method("_Action", &interactableObject::_Action);
  }
};

}  // namespace

int& actionCalls() {
  static int calls = 0;
  return calls;
}

void registerEngineTypes() {
  engine::registerSceneTypes();
  engine::registerAudioTypes();
  engine::registerPhysicsTypes();
  engine::registerNavTypes();
  engine::registerAnimTypes();
  engine::registerRenderTypes();
  engine::ui::registerUiTypes();
  engine::registerClass<HeldToolRecord>();
  engine::registerClass<HeldWeaponRecord>();
  engine::registerClass<interactableObject>();
}

void addSceneSystems(engine::World& world, engine::render::RenderWorld* renderWorld) {
  registerEngineTypes();
  world.addSubsystem(std::make_unique<engine::PhysicsSystem>());
  world.addSubsystem(std::make_unique<engine::NavigationSystem>());
  world.addSubsystem(std::make_unique<engine::ui::UiSystem>());
  world.addSubsystem(std::make_unique<engine::AnimSystem>());
  world.addSubsystem(std::make_unique<engine::AudioSystem>(
      engine::audio::AudioServer::Options{.backend = engine::audio::AudioServer::Backend::Null}));
  if (renderWorld) {
    world.setService<engine::render::RenderWorld>(renderWorld);
    world.addSubsystem(std::make_unique<engine::RenderSystem>(*renderWorld, nullptr));
  }
}

void holdItems(game::FPSController& player, bool tool, bool weapon) {
  engine::GameObject& o = player.gameObject();
  auto* t = o.getComponent<HeldToolRecord>();
  if (!t) t = o.addComponent<HeldToolRecord>();
  auto* w = o.getComponent<HeldWeaponRecord>();
  if (!w) w = o.addComponent<HeldWeaponRecord>();
  t->_name = tool ? "axe" : "";
  w->_weapon = weapon ? engine::Ref<engine::GameObject>(player._pointWeapon.get()) : engine::Ref<engine::GameObject>();
  player._valueTool = engine::Ref<engine::Behaviour>(t);
  player._valueWeapon = engine::Ref<engine::Behaviour>(w);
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
