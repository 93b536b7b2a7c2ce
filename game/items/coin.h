#pragma once
// A coin in the level: picking it up adds 50 money at once; nothing goes
// into the backpack.
#include "game/items/objects.h"

namespace game {

class coin : public Objects {
  HL_COMPONENT(coin, Objects)
 public:
  static constexpr std::int32_t kValue = 50;  ///< money one coin gives
  void _Action() override;
};

}  // namespace game
