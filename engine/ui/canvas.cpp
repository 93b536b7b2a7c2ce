/*
 * Works out how many screen pixels one canvas unit covers and lays the object of a root canvas
 * over the screen at that scale. Both size() and place() build on screenSize() and
 * effectiveScale(). The object is placed as soon as it is created, while enabling and disabling
 * only add it to and take it from the widget system's canvases.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/render/render_scene.h"
#include "engine/ui/ui.h"

namespace engine {

void Canvas::registerType(ClassBuilder<Canvas>& c) {
  c.field("sortingOrder", &Canvas::sortingOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("scaleFactor", &Canvas::scaleFactor)
      .field("raycaster", &Canvas::raycaster);
}

void CanvasGroup::registerType(ClassBuilder<CanvasGroup>& c) {
  c.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

Canvas::Canvas() : system_(&ui::UiSystem::canvases_) {}

void Canvas::onCreate() { place(); }
void Canvas::onEnable() { system_.join(*this); }
void Canvas::onDisable() { system_.leave(*this); }

glm::ivec2 Canvas::screenSize() const {
  // The window's size is set once, on the render system, when there is one.
  if (const RenderSystem* r = world().subsystem<RenderSystem>()) return r->screenSize();
  if (const ui::UiSystem* s = ui::system(world())) return s->screenSize();
  return {1280, 720};
}

float Canvas::effectiveScale() const {
  const glm::ivec2 screen = screenSize();
  // A zero or negative side has no usable logarithm, so such a reference or screen falls through
  // to scaleFactor.
  if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
    // Blending in log space keeps a screen twice as wide and half as tall at
    // scale 1 for a half-way match.
    const float w = std::log2(float(screen.x) / referenceResolution.x);
    const float h = std::log2(float(screen.y) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With a 1920 x 1080 reference on a 3840 x 1080 screen, w is 1 and h is 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m);
  }
  return scaleFactor > 0 ? scaleFactor : 1.f;
}

Vec2 Canvas::size() const {
  const glm::ivec2 s = screenSize();
  return Vec2{float(s.x), float(s.y)} / effectiveScale();
}

bool Canvas::isRoot() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

void Canvas::place() {
  if (!isRoot()) return;
  const glm::ivec2 s = screenSize();
  const float f = effectiveScale();
  Transform& t = transform();
  const Vec3 centre{float(s.x) * 0.5f, float(s.y) * 0.5f, 0};
  if (t.position() != centre) t.setPosition(centre);
  if (t.rotation() != Quat(1, 0, 0, 0)) t.setRotation(Quat(1, 0, 0, 0));
  Vec3 scale{f};
  if (const Transform* p = t.parent()) {
    const Vec3 ps = p->lossyScale();
    // The parent's scale is divided out so the world scale comes to f: with f = 2 under a parent
    // scaled by 4, the local scale is 0.5. A near-zero parent axis cannot be divided out and gets
    // f itself.
    for (int i = 0; i < 3; ++i) scale[i] = std::fabs(ps[i]) > 1e-12f ? f / ps[i] : f;
  }
  if (t.localScale() != scale) t.setLocalScale(scale);
}

}  // namespace engine
