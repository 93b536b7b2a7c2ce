#include "engine/render/internal/scene_codecs.h"
#include "engine/render/render_scene.h"

namespace engine {

void Light::registerType(ClassBuilder<Light>& c) {
  c.field("type", &Light::kind)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle)
      .field("shadows", &Light::shadows);
}

void Light::onEnable() {
  system_ = RenderSystem::of(*this);
  if (!system_) return;
  system_->lights_.push_back(this);
  id_ = system_->rw_.createLight();
  sync();
}

void Light::onDisable() {
  if (!system_) return;
  RenderSystem::remove(system_->lights_, this);
  system_->rw_.destroyLight(id_);
  id_ = {};
  system_ = nullptr;
}

void Light::sync() {
  render::Light* l = system_->rw_.light(id_);
  if (!l) return;
  l->kind = kind;
  l->position = transform().position();
  l->rotation = transform().rotation();
  l->color = color;
  l->intensity = intensity;
  l->range = range;
  l->spotAngle = spotAngle;
  l->shadows = shadows;
}

}  // namespace engine
