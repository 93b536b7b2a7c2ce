/*
 * Keeps one draw item in the render world in step with a component. onEnable creates the item,
 * sync rewrites all its fields and onDisable destroys it. A custom mesh and the materials owned by
 * this renderer are not tied to the item: they stay through disabling and are released in
 * onDestroy.
 */
#include <algorithm>
#include <array>

#include "engine/render/internal/scene_codecs.h"
#include "engine/render/render_scene.h"

namespace engine {

void MeshRenderer::registerType(ClassBuilder<MeshRenderer>& c) {
  c.field("mesh", &MeshRenderer::mesh)
      .field("model", &MeshRenderer::model)
      .field("materials", &MeshRenderer::materials)
      .field("shadowCastingMode", &MeshRenderer::shadowCastingMode)
      .field("outline", &MeshRenderer::outline)
      .field("outlineColor", &MeshRenderer::outlineColor)
      .field("rooms", &MeshRenderer::rooms);
}

void MeshRenderer::onEnable() {
  if (!system_.join(*this)) return;
  item_ = system_->rw_.createItem();
  sync();  // placed at once, so a snapshot in the same frame sees it
}

void MeshRenderer::onDisable() {
  if (RenderSystem* s = system_.leave(*this)) s->rw_.destroyItem(item_);
  item_ = {};
}

// Finds the system through RenderSystem::of, as material and setMeshData do, instead of the joined
// system_ that sync relies on.
void MeshRenderer::onDestroy() {
  RenderSystem* s = RenderSystem::of(*this);
  if (!s) return;
  for (render::MaterialId m : own_) s->rw_.destroyMaterial(m);
  own_.clear();
  s->rw_.destroyMesh(custom_);
  custom_ = {};
  s->sweepShared_ = true;
}

// A custom mesh wins over the model, and the model over the primitive. Needs system_ to be joined.
render::MeshId MeshRenderer::meshId() {
  if (custom_) return custom_;
  if (auto m = model.get()) return system_->modelMesh(m);
  return system_->rw_.primitive(mesh);
}

void MeshRenderer::sync() {
  render::DrawItem* d = system_->rw_.item(item_);
  if (!d) return;
  d->mesh = meshId();
  d->transform = transform().localToWorld();
  d->layer = gameObject().layer();
  d->shadows = shadowCastingMode;
  d->outline = outline;
  d->outlineColor = outlineColor;
  d->rooms = rooms;
  // A custom mesh takes no materials from the model, whose list matches the model's own submeshes.
  const ModelAsset* m = custom_ ? nullptr : model.get().get();
  const size_t fromModel = m ? m->materials.size() : 0;
  const size_t n = std::max({materials.size(), own_.size(), fromModel});
  d->materials.resize(n);
  // Each slot takes the first source that covers it: owned, then listed, then the model's. With
  // own_ {none, X}, materials {A} and model materials {P, Q, R}, the item gets A, X, R.
  for (size_t i = 0; i < n; ++i)
    d->materials[i] = i < own_.size() && own_[i] ? own_[i]
                      : i < materials.size()     ? system_->sharedMaterial(materials[i].get())
                      : i < fromModel            ? system_->sharedMaterial(m->materials[i])
                                                 : render::MaterialId{};
}

// Gives this renderer its own copy on the first call for an index; later calls return that copy,
// so edits leave the shared asset alone.
render::Material* MeshRenderer::material(int index) {
  RenderSystem* s = RenderSystem::of(*this);
  const auto m = model.get();
  const int count = std::max(int(materials.size()), m ? int(m->materials.size()) : 0);
  // Index 0 is accepted even when count is 0, so a plain primitive can still get a material.
  if (!s || index < 0 || (index >= count && index > 0)) return nullptr;
  const auto i = size_t(index);
  if (own_.size() <= i) own_.resize(i + 1);
  if (!own_[i]) {
    const auto shared = sharedMaterial(index);
    own_[i] = s->rw_.createMaterial(shared ? s->resolve(*shared) : render::Material{});
  }
  return s->rw_.material(own_[i]);
}

std::shared_ptr<const MaterialAsset> MeshRenderer::sharedMaterial(int index) const {
  if (index < 0) return nullptr;
  if (index < int(materials.size())) return materials[size_t(index)].get();
  const auto m = model.get();
  return m && index < int(m->materials.size()) ? m->materials[size_t(index)] : nullptr;
}

void MeshRenderer::setMaterial(int index, std::shared_ptr<const MaterialAsset> m) {
  if (index < 0) return;
  const auto i = size_t(index);
  if (materials.size() <= i) materials.resize(i + 1);
  materials[i] = MaterialSlot{{}, std::move(m)};
  // An owned copy would keep winning over the new material in sync, so it is dropped.
  if (i < own_.size() && own_[i]) {
    if (RenderSystem* s = RenderSystem::of(*this)) s->rw_.destroyMaterial(own_[i]);
    own_[i] = {};
  }
}

void MeshRenderer::setMeshData(std::optional<MeshData> data) {
  RenderSystem* s = RenderSystem::of(*this);
  if (!s) return;
  // Without data the custom mesh goes, and meshId falls back to the model or primitive.
  if (!data) {
    s->rw_.destroyMesh(custom_);
    custom_ = {};
  } else if (custom_) {
    s->rw_.updateMesh(custom_, std::move(*data));  // bad data is logged and the old mesh stays
  } else {
    custom_ = s->rw_.createMesh(std::move(*data), gameObject().path());
  }
}

std::optional<Aabb> MeshRenderer::bounds() const {
  std::optional<Aabb> local;
  if (const RenderSystem* s = RenderSystem::of(*this); s && custom_) {
    local = s->rw_.meshBounds(custom_);
  } else if (auto m = model.get()) {
    local = engine::meshBounds(m->mesh);
  } else {
    // Worked out once and indexed by the Primitive value, so the 6 must match the enum.
    static const auto primitiveBounds = [] {
      std::array<Aabb, 6> b;
      for (int p = 0; p < 6; ++p) b[size_t(p)] = meshBounds(makePrimitive(Primitive(p)));
      return b;
    }();
    local = primitiveBounds[size_t(mesh)];
  }
  if (!local) return std::nullopt;
  return transformBounds(*local, transform().localToWorld());
}

}  // namespace engine
