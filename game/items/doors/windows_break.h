#pragma once
// A breakable window pane: every hit (through the pane's Damage hit box,
// whose owner is this object) takes its damage off _Lifes; at 0 or below
// the pane is removed and the broken glass "Objects/WindowsBreak" falls
// from _pointBreakWindow.
#include <cstdint>
#include <string>

#include "game/bots/base/bots.h"

namespace game {

class windowsBreak : public engine::Behaviour, public IDamageable {
  HL_COMPONENT(windowsBreak, engine::Behaviour)
 public:
  static constexpr const char* kBrokenGlass = "Objects/WindowsBreak";

  engine::Ref<engine::GameObject> _pointBreakWindow;  ///< where the broken glass appears
  std::int32_t _Lifes = 10;                           ///< damage the pane takes before it breaks

  void Damage(float damage, std::string weaponName) override;
  std::int32_t GetLifes() override { return _Lifes; }
  /// The window does not care who broke it.
  void WhoKill(std::string, engine::Vec3) override {}

  static void registerType(engine::ClassBuilder<windowsBreak>& c);
};

}  // namespace game
