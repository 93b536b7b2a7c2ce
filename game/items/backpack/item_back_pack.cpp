/*
 * Binds a backpack cell's fields and click to the engine, and passes a press on to the window's
 * select with the cell itself; without a window the press does nothing.
 */
#include "game/items/backpack/item_back_pack.h"

#include "game/items/backpack/back_pack.h"

namespace game {

void ItemBackPack::registerType(engine::ClassBuilder<ItemBackPack>& c) {
  c.field("_Count", &ItemBackPack::_Count)
      .field("_Ico", &ItemBackPack::_Ico)
      .field("_Frame", &ItemBackPack::_Frame)
      .field("_BackPack", &ItemBackPack::_BackPack)
      .field("_Desc", &ItemBackPack::_Desc)
      .field("_TypeObject", &ItemBackPack::_TypeObject)
      .method("_Click", &ItemBackPack::_Click);
}

void ItemBackPack::_Click() {
  if (BackPack* window = _BackPack.get()) window->select(*this);
}

}  // namespace game
