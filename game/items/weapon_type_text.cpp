/*
 * Turns a weapon family name into its translated interface text by searching a small table, so
 * that "shotguns", for example, gives slot 53.
 */
#include "game/items/weapon_type_text.h"

#include <array>
#include <utility>

#include "game/core/vostrel_translate_conts.h"

namespace game {

std::string weaponTypeText(const std::string& type) {
  static constexpr std::array<std::pair<const char*, int>, 5> kSlots{
      {{"pistols", 51}, {"assaults", 52}, {"shotguns", 53}, {"smgs", 54}, {"snipers", 105}}};
  for (const auto& [name, slot] : kSlots)
    if (type == name) return VostrelTranslateConts::text(slot);
  return {};
}

}  // namespace game
