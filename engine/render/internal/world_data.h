#pragma once
// The render world's tables, shared by the world and the backends.
#include <optional>
#include <vector>

#include "engine/render/render.h"

namespace engine::render {

/// A table of values addressed by slot + generation; destroyed slots are reused
/// with a new generation, so old handles read as none.
template <class T, class Id>
class SlotTable {
 public:
  struct Slot {
    std::optional<T> value;
    uint32_t generation = 1;
  };

  Id add(T value) {
    uint32_t s;
    if (!free_.empty()) {
      s = free_.back();
      free_.pop_back();
    } else {
      s = uint32_t(slots_.size());
      slots_.emplace_back();
    }
    slots_[s].value.emplace(std::move(value));
    return Id{s + 1, slots_[s].generation};
  }
  T* get(Id id) {
    if (!id || id.slot > slots_.size()) return nullptr;
    Slot& s = slots_[id.slot - 1];
    return s.value && s.generation == id.generation ? &*s.value : nullptr;
  }
  const T* get(Id id) const { return const_cast<SlotTable*>(this)->get(id); }
  bool remove(Id id) {
    if (!get(id)) return false;
    Slot& s = slots_[id.slot - 1];
    s.value.reset();
    ++s.generation;
    free_.push_back(id.slot - 1);
    return true;
  }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  /// The handle of a live slot index.
  Id idAt(size_t index) const { return Id{uint32_t(index + 1), slots_[index].generation}; }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

struct MeshEntry {
  MeshData data;
  Aabb bounds;
  uint64_t version = 1;  // bumped on update: the backend re-uploads
  bool primitive = false;
};

enum class TextureFormat { Rgba8, Alpha8 };

struct TextureEntry {
  int width = 0, height = 0;
  TextureFormat format = TextureFormat::Rgba8;
  std::vector<uint8_t> pixels;  // top row first
  TextureOptions options;
  uint64_t version = 1;
  TargetId target;  // set: the colour of this render target (no pixels here)
};

struct TargetEntry {
  int width = 0, height = 0;
  TextureId colour;
};

struct RenderWorld::Internals {
  SlotTable<MeshEntry, MeshId> meshes;
  SlotTable<TextureEntry, TextureId> textures;
  SlotTable<Material, MaterialId> materials;
  SlotTable<DrawItem, ItemId> items;
  SlotTable<Camera, CameraId> cameras;
  SlotTable<Light, LightId> lights;
  SlotTable<TargetEntry, TargetId> targets;
  MeshId primitives[6];
};

}  // namespace engine::render
