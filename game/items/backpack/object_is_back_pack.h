#pragma once
// Beside an item's Objects in a level: an item the player already carries
// (a count above 0) is not offered a second time.
#include "game/items/objects.h"

namespace game {

class ObjectIsBackPack : public engine::Behaviour {
  HL_COMPONENT(ObjectIsBackPack, engine::Behaviour)
 public:
  bool _DestroyIfHave = false;
  engine::Ref<Objects> _Objects;  ///< the item on the same object

  static void registerType(engine::ClassBuilder<ObjectIsBackPack>& c);

 protected:
  void onCreate() override;
  void onStart() override;
};

}  // namespace game
