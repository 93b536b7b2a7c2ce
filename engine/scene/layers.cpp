/*
 * Keeps one shared table of 32 layer names, indexed directly by number and searched in order by
 * name.
 */
#include "engine/scene/layers.h"

#include <array>

namespace engine::layers {
namespace {
std::array<std::string, 32>& table() {
  static std::array<std::string, 32> t = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return t;
}
}  // namespace

int fromName(std::string_view n) {
  auto& t = table();
  // The lowest index wins when two layers share a name, and unnamed slots are skipped.
  for (int i = 0; i < 32; ++i)
    if (!t[size_t(i)].empty() && t[size_t(i)] == n) return i;
  return -1;
}

const std::string& name(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < 32 ? table()[size_t(layer)] : empty;
}

void setName(int layer, std::string n) {
  if (layer >= 0 && layer < 32) table()[size_t(layer)] = std::move(n);
}

uint32_t mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  // With the built-in names, "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
  for (auto n : names)
    if (int l = fromName(n); l >= 0) m |= 1u << l;
  return m;
}

}  // namespace engine::layers
