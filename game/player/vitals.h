#pragma once
// Food and water, for whoever feeds the player or makes it hungry (food,
// drinks, fruit trees, hunger and thirst prompts, rewards).
//
// The values are Vostrel::_Food and Vostrel::_Water, each 0..100 (100 is
// full, and what a new game starts with; they are saved with the rest). The
// HUD shows them and listens to "changeFood" and "changeWater"; code that
// writes the values itself raises the event after. These two calls do both.
#include <cstdint>

namespace game {

/// Adds `points` to the food (a negative number takes some away), held
/// within 0..100, and raises "changeFood". Returns the food now.
std::int32_t changeFood(std::int32_t points);
/// The same for the water ("changeWater").
std::int32_t changeWater(std::int32_t points);

}  // namespace game
