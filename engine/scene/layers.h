#pragma once
// The 32 named layers. The engine names the built-in ones; the game names
// its own at registration ("Player", "Skins", "BotEnemy", "FX", ...).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::layers {

constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
constexpr int kUI = 5;

/// Index of a named layer, or -1.
int fromName(std::string_view name);
/// Name of a layer ("" when unnamed or out of range).
const std::string& name(int layer);
void setName(int layer, std::string name);
/// A mask with the named layers set (unknown names are ignored).
uint32_t mask(std::initializer_list<std::string_view> names);
constexpr uint32_t kAll = 0xFFFFFFFFu;

}  // namespace engine::layers
