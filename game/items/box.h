#pragma once
// The breakable crate: only the axe in hand breaks it, each blow taking the
// player's strength off its lives; it is never kept in the backpack.
#include <cstdint>
#include <string>

#include "game/items/objects.h"

namespace game {

class box : public Objects {
  HL_COMPONENT(box, Objects)
 public:
  std::int32_t _Lifes = 50;  ///< blows' worth of strength left
  std::int32_t _damage = 0;  ///< the last blow

  void _Action() override;
  /// Floats `_text` over the crate ("UI3D/text3Ddamage").
  void _textDamage(const std::string& _text);

  static void registerType(engine::ClassBuilder<box>& c);
};

}  // namespace game
