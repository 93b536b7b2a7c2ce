#include "game/ui/interface_service.h"

#include "engine/ui/ui.h"
#include "game/core/destroy_object.h"
#include "game/ui/ui_common.h"

namespace game::ui {

namespace {

// The one notice on screen: a new one replaces it.
engine::Ref<engine::GameObject> current;

engine::World* world() { return engine::World::current(); }

}  // namespace

engine::GameObject* showNotice(engine::World& w, const std::string& text, float seconds, const std::string& iconPath) {
  if (engine::GameObject* old = current.get()) {
    old->setActive(false);
    old->destroy();
  }
  engine::GameObject* root = w.createObject("Notice");
  auto* canvas = root->addComponent<engine::Canvas>();
  canvas->sortingOrder = 60;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0;
  root->addComponent<engine::RectTransform>();

  engine::GameObject* panel = w.createObject("Panel", root);
  auto* rect = panel->addComponent<engine::RectTransform>();
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->setPivot({0.5f, 1});
  rect->setAnchoredPosition({0, 330});
  rect->setSizeDelta({820, 84});
  auto* bg = panel->addComponent<engine::Image>();
  bg->color = {0.06f, 0.07f, 0.09f, 1};
  bg->raycastTarget = false;

  const bool icon = !iconPath.empty();
  if (icon) {
    engine::GameObject* pic = w.createObject("Icon", panel);
    auto* r = pic->addComponent<engine::RectTransform>();
    r->setAnchors({0, 0.5f}, {0, 0.5f});
    r->setPivot({0, 0.5f});
    r->setAnchoredPosition({14, 0});
    r->setSizeDelta({60, 60});
    auto* image = pic->addComponent<engine::Image>();
    image->setPicture(iconPath);
    image->raycastTarget = false;
  }
  engine::GameObject* label = w.createObject("Text", panel);
  auto* r = label->addComponent<engine::RectTransform>();
  r->setAnchors({0, 0}, {1, 1});
  r->setPivot({0.5f, 0.5f});
  r->setAnchoredPosition({icon ? 40.f : 0.f, 0});
  r->setSizeDelta({icon ? -110.f : -30.f, -10});
  auto* t = label->addComponent<engine::Text>();
  t->text = text;
  t->fontSize = 28;
  t->bestFit = true;
  t->minSize = 12;
  t->maxSize = 28;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = {0.95f, 0.85f, 0.65f, 1};
  t->raycastTarget = false;

  root->addComponent<DestroyObject>()->_TimeLeft = seconds;
  current = root;
  return root;
}

engine::GameObject* InterfaceService::message(const std::string& text, float seconds, const std::string& iconPath) {
  engine::World* w = world();
  return w ? showNotice(*w, text, seconds, iconPath) : nullptr;
}

engine::GameObject* InterfaceService::messageGiftReward(const std::string& text, const std::string& iconPath) {
  return message(text, 3, iconPath);
}

void InterfaceService::messageDialogLeft(const std::string& text, float seconds) { message(text, seconds, ""); }

void InterfaceService::messageDialogRight(const std::string& text, float seconds) { message(text, seconds, ""); }

engine::GameObject* InterfaceService::createLoading() {
  engine::World* w = world();
  return w ? createBlackOverlay(*w, "LoadingCanvas") : nullptr;
}

}  // namespace game::ui
