#pragma once
// Taking an item in hand: a copy of the item's template under the player's
// mounts, recorded in the player's held-item records. A tool or melee
// weapon hangs in the hand, binoculars have a copy for each view, a firearm
// one on the body (layer "Player") and one before the eyes (layer "FX") and
// its statistics raised by its upgrades. Whatever was held goes first, so
// there is never more than one held item. Installed as the items' holder.
#include <cstdint>
#include <string>

#include "game/items/item_holder.h"

namespace game {

class HandHolder final : public ItemHolder {
 public:
  void setTool(Objects& item, std::int32_t damage) override;
  void setToolViewFirst(Objects& item) override;
  void setWeapon(Objects& item) override;
  void createShootCanvas(Objects& item) override;
  void createShootCanvasSnipers(Objects& item) override;
  void destroyShootObject() override;
  void destroyToolFirst() override;
  void destroyToolObject() override;

  /// The item name of the firearm in hand, "" when none is.
  std::string weaponName() const;

 private:
  std::string weaponName_;
};

/// The holder the combat module installs.
HandHolder& handHolder();

}  // namespace game
