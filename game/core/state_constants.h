/*
 * Holds the state names of the player, bots and game mode as text constants. Player and bot
 * spellings differ ("dead" and "death", "normal" and "norm"), so compare a state only with its own
 * struct's constants.
 */
#pragma once
// The state texts, compared by value everywhere (player, bot, game mode).
#include <string_view>

namespace game {

struct StatePlayerConst {
  static constexpr std::string_view _Norm = "normal";
  static constexpr std::string_view _Death = "dead";
  static constexpr std::string_view _Win = "win";
  static constexpr std::string_view _Hide = "hide";
};

struct StateBotConst {
  static constexpr std::string_view _Norm = "norm";
  static constexpr std::string_view _Death = "death";
};

struct GameModeStates {
  static constexpr std::string_view _Ghost = "ghost";
  static constexpr std::string_view _Easy = "easy";
  static constexpr std::string_view _Norm = "norm";
  static constexpr std::string_view _Hard = "hard";
};

}  // namespace game
