#pragma once
// The backpack window ("Engine/Backpack/BackPack"): one cell per entry of
// Vostrel._BackPack with a count above 0, the selected item's picture and
// description, and its Use button. While open it pauses the game, frees the
// cursor and stands in Vostrel._openedWindows; closing it saves.
//
// Controls: the mouse or a finger on the cells and buttons; the arrow keys
// or the gamepad's pad and left stick move the selection, Return, E or the
// pad's South button use the selected item, Escape, I or the pad's East
// button close the window. The list scrolls (drag, wheel) when it is longer
// than the window, and follows a selection moved by keys.
#include <cstdint>
#include <string>

#include "engine/ui/ui.h"
#include "game/items/objects.h"

namespace game {

class ItemBackPack;

class BackPack : public engine::Behaviour {
  HL_COMPONENT(BackPack, engine::Behaviour)
 public:
  static engine::Ref<BackPack> instance;  ///< the open window, or none

  // --- designer-set ---------------------------------------------------------
  engine::Ref<engine::GameObject> _Content;  ///< receives one cell per entry
  engine::Ref<engine::Image> _ImageSelect;   ///< large picture of the selected item
  engine::Ref<engine::GameObject> _ButtonSelect;  ///< the Use button
  engine::Ref<engine::Text> _InfoItem;       ///< the selected item's description
  engine::Ref<engine::GameObject> _UpdateButton;  ///< the weapon-upgrade button
  // Labels written from the interface table when the window opens.
  engine::Ref<engine::Text> _TitleText;
  engine::Ref<engine::Text> _UseText;
  engine::Ref<engine::Text> _UpdateText;
  engine::Ref<engine::ScrollView> _Scroll;   ///< the list's scroll view (follows a key selection)

  // --- run time ---------------------------------------------------------------
  engine::Strong<Objects> _SelectObject;         ///< the selected item's data
  engine::Ref<ItemBackPack> _SelectItemBackPack;  ///< the selected cell

  /// Builds the list: a cell for each entry with a count above 0, in list order.
  void _ShowBackPack();
  /// Saves, closes and announces "updateBackPack".
  void _Close();
  /// Uses the selected item, writes the count it returns into its cell, closes.
  void _SelectUse();
  /// Opens the weapon-upgrade screen for the selected item.
  void _UpgradeWeapon();
  /// Lowers the first entry named `_Name` by `_Count` (to 0 with `_deleteAll`);
  /// the entry stays in the list. Neither saves nor announces.
  static void _DeleteItem(const std::string& _Name, std::int32_t _Count, bool _deleteAll);

  /// Selects a cell (its _Click does the same).
  void select(ItemBackPack& cell);
  /// Shows the upgrade button for a selected firearm, when the upgrade screen is in the build.
  bool showsUpgradeFor(const ItemBackPack& cell) const;

  static void registerType(engine::ClassBuilder<BackPack>& c);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void moveSelection(int dx, int dy);
  float stickRepeat_ = 0;  // seconds until a held stick moves the selection again
};

}  // namespace game
