#pragma once
// The weapon family names in the player's language, as the ammunition boxes
// describe themselves.
#include <string>

namespace game {

/// "pistols" UI text 51, "assaults" 52, "shotguns" 53, "smgs" 54, "snipers"
/// 105; any other text (names are exact) gives the empty text.
std::string weaponTypeText(const std::string& type);

}  // namespace game
