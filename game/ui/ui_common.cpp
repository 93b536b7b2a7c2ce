/*
 * Gives the screens their common actions, which quietly do nothing when the object, cache or input
 * service they need is absent. A scene switch runs in a fixed order: check that the store has the
 * scene, raise the changing flag and the loading screen, wait, then load. switchScene checks at
 * the call, switchSceneAfter only once its first delay is over.
 */
#include "game/ui/ui_common.h"

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/ui/ui.h"
#include "game/core/prefab_s.h"
#include "game/core/vostrel.h"
#include "game/core/scene_helpers.h"
#include "game/ui/close_window.h"
#include "game/ui/loading_spinner.h"

namespace game::ui {

void CloseWindow::_Close() {
  removeObject(gameObject());
  // playClick reads nothing from this window, so it can follow the removal.
  playClick();
}

void playClick() {
  if (PrefabS* cache = PrefabS::instance.get())
    cache->_LoadAsync("Sounds/Standart/click", engine::Vec3(0), engine::Quat(1, 0, 0, 0));
}

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->setActive(on);
}

void freeCursor(engine::World& world) {
  if (auto* input = world.service<engine::InputState>()) {
    input->setCursorLocked(false);
    input->setCursorVisible(true);
  }
}

engine::GameObject* createBlackOverlay(engine::World& world, const std::string& name) {
  engine::GameObject* root = world.createObject(name);
  auto* canvas = root->addComponent<engine::Canvas>();
  canvas->sortingOrder = 99;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  root->addComponent<engine::RectTransform>();
  auto* black = root->addComponent<engine::Image>();
  black->color = {0, 0, 0, 1};
  black->raycastTarget = true;  // the overlay swallows every press

  engine::GameObject* picture = world.createObject("LoadingImage", root);
  auto* rect = picture->addComponent<engine::RectTransform>();
  // Anchors that meet in the middle make the size delta the plain size, 100 x 100, whatever the
  // screen measures.
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->setPivot({0.5f, 0.5f});
  rect->setAnchoredPosition({0, 0});
  rect->setSizeDelta({100, 100});
  auto* image = picture->addComponent<engine::Image>();
  image->setPicture("Textures/UI/loading");
  image->color = {1, 1, 1, 1};
  // Only the black image behind has to catch presses.
  image->raycastTarget = false;
  picture->addComponent<LoadingSpinner>();
  return root;
}

engine::GameObject* instantiatePath(engine::World& world, std::string_view path, engine::GameObject* parent) {
  auto t = engine::resources().load<engine::Template>(path);
  return t ? world.instantiate(*t, parent) : nullptr;
}

bool sceneExists(std::string_view name) {
  return !name.empty() && engine::resources().findFile("scene", name).has_value();
}

// The name is taken by value because the routine outlives the call that creates it; a view could
// dangle during the wait. There is no check for a missing scene here, so callers do it first.
engine::Routine loadingThenLoad(std::string scene, float wait) {
  Vostrel::_ChangingScene = true;
  Vostrel::_CreateLoading();
  co_await engine::WaitSeconds{wait};
  // The world is looked up after the wait rather than held across it; with none current, nothing
  // is loaded.
  if (engine::World* world = engine::World::current()) world->loadScene(scene);
}

namespace {

// True means refused, so callers stop on true.
bool refuseMissing(std::string_view where, std::string_view scene) {
  if (sceneExists(scene)) return false;
  engine::log::warn(where, "no scene \"" + std::string(scene) + "\" to switch to; staying here");
  return true;
}

}  // namespace

engine::Routine switchSceneAfter(std::string where, float before, std::string scene, float wait) {
  co_await engine::WaitSeconds{before};
  if (refuseMissing(where, scene)) co_return;
  co_await loadingThenLoad(std::move(scene), wait);
}

bool switchScene(engine::Behaviour& owner, std::string_view scene, float wait) {
  if (refuseMissing(owner.gameObject().path(), scene)) return false;
  owner.startRoutine(loadingThenLoad(std::string(scene), wait));
  return true;
}

}  // namespace game::ui
