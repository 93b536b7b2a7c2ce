#include "engine/render/internal/scene_codecs.h"
#include "engine/render/render_scene.h"

namespace engine {

void Light::registerType(ClassBuilder<Light>& c) {
  c.field("type", &Light::kind)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle)
      .field("shadows", &Light::shadows)
      .field("flicker", &Light::flicker)
      .field("halo", &Light::halo)
      .field("rooms", &Light::rooms);
}

void Light::onEnable() {
  if (!system_.join(*this)) return;
  id_ = system_->rw_.createLight();
  sync();
}

void Light::onDisable() {
  if (RenderSystem* s = system_.leave(*this)) s->rw_.destroyLight(id_);
  id_ = {};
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
  l->flicker = flicker;
  l->halo = halo;
  l->rooms = rooms;
  // Lamps placed apart waver apart; the same lamp wavers the same way every run.
  const Vec3 p = l->position;
  // Unsigned products: the hash wraps by design (signed ones would overflow).
  const auto cell = [](float v) { return uint32_t(int32_t(v * 7.f)); };
  l->seed = cell(p.x) * 73856093u ^ cell(p.y) * 19349663u ^ cell(p.z) * 83492791u;
}

void Flashlight::registerType(ClassBuilder<Flashlight>& c) {
  c.field("on", &Flashlight::on)
      .field("color", &Flashlight::color)
      .field("intensity", &Flashlight::intensity)
      .field("range", &Flashlight::range)
      .field("spotAngle", &Flashlight::spotAngle)
      .field("shadows", &Flashlight::shadows)
      .field("offset", &Flashlight::offset);
}

void Flashlight::onEnable() {
  if (!system_.join(*this)) return;
  id_ = system_->rw_.createLight();
  sync();
}

void Flashlight::onDisable() {
  if (RenderSystem* s = system_.leave(*this)) s->rw_.destroyLight(id_);
  id_ = {};
}

void Flashlight::sync() {
  render::Light* l = system_->rw_.light(id_);
  if (!l) return;
  const Quat rotation = transform().rotation();
  l->kind = render::LightKind::Spot;
  l->enabled = on;
  l->position = transform().position() + rotation * offset;
  // Aimed at what the camera centres on a few metres ahead, so the beam's
  // middle meets the crosshair although the torch is held to one side.
  l->rotation = lookRotation(rotation * (Vec3{0, 0, 6} - offset), rotation * kUp);
  l->color = color;
  l->intensity = intensity;
  l->range = range;
  l->spotAngle = spotAngle;
  l->shadows = shadows;
}

}  // namespace engine
