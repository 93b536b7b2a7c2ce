#pragma once
// One cell of the backpack list ("Engine/Backpack/ItemBackPack"): the
// item's icon and count; pressing it selects the item.
#include <string>

#include "engine/ui/ui.h"
#include "game/items/objects.h"

namespace game {

class BackPack;

class ItemBackPack : public engine::Behaviour {
  HL_COMPONENT(ItemBackPack, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _Count;    ///< shows the count
  engine::Ref<engine::Image> _Ico;     ///< shows the icon
  engine::Ref<engine::GameObject> _Frame;  ///< shown while the cell is selected
  engine::Strong<Objects> _Object;     ///< the item's data (its instance is gone)
  engine::Ref<BackPack> _BackPack;     ///< the window
  std::string _Desc;                   ///< the item's description
  std::string _TypeObject;             ///< "Weapons" for a firearm

  /// The cell's button: selects it in the window.
  void _Click();

  static void registerType(engine::ClassBuilder<ItemBackPack>& c);
};

}  // namespace game
