#pragma once
// How an item is taken in hand. The held-items side (game/combat) puts a
// copy of the tool, binoculars or firearm under the player's mount points
// and creates the firing panels; it installs its ItemHolder from its
// register function. Until one is installed, a stand-in holds nothing and
// says so in the log, once per run.
#include <cstdint>

namespace game {

class Objects;

class ItemHolder {
 public:
  virtual ~ItemHolder() = default;
  /// Puts `item` in the hand as a tool or melee weapon doing `damage`.
  virtual void setTool(Objects& item, std::int32_t damage) = 0;
  /// Puts `item` in the hand as binoculars (a copy for each view).
  virtual void setToolViewFirst(Objects& item) = 0;
  /// Puts `item` in the hand as a firearm.
  virtual void setWeapon(Objects& item) = 0;
  /// The firing panel of the firearm in hand.
  virtual void createShootCanvas(Objects& item) = 0;
  /// The zoom panel of a sniper rifle in hand.
  virtual void createShootCanvasSnipers(Objects& item) = 0;
  /// Clears away the firearm in hand and its panels.
  virtual void destroyShootObject() = 0;
  /// Clears away the first-view copy of a tool.
  virtual void destroyToolFirst() = 0;
  /// Clears away the tool in hand and its panel.
  virtual void destroyToolObject() = 0;
};

/// The installed holder, or the stand-in.
ItemHolder& itemHolder();
/// Installs `holder` (it must outlive its use); none puts the stand-in back.
void provideItemHolder(ItemHolder* holder);

}  // namespace game
