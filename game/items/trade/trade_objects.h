#pragma once
// A trade stand: one item shown on a plinth with its price floating above;
// a tap buys it straight into the backpack, as often as the player pays
// (or once while the player owns one, for a one-copy stand). And the
// floating price label itself ("UI3D/text3Dprice").
#include <cstdint>
#include <string>

#include "engine/ui/ui.h"
#include "game/items/objects.h"

namespace game {

class TradeObjects : public Objects {
  HL_COMPONENT(TradeObjects, Objects)
 public:
  static constexpr const char* kPriceLabel = "UI3D/text3Dprice";

  std::int32_t _Price = 0;            ///< coins; the shown item's price once it is known
  std::string _nameObject;            ///< the item sold here
  bool _oneCopy = false;              ///< refuses while the player owns one; shows a gift after a sale
  engine::Ref<engine::GameObject> _PositionPlace;  ///< where the shown item stands (the stand itself when none)
  engine::Ref<engine::GameObject> _message;        ///< the last notice shown
  engine::Quat _tmpRotation{1, 0, 0, 0};
  engine::Ref<engine::GameObject> _Display;        ///< the shown item, once loaded

  /// A tap or the action key: buys after a short guard.
  void _Action() override;
  /// The purchase.
  void _ActionC();
  /// Shows the bought item in the gift window.
  void _ShowGiftWindow();

  static void registerType(engine::ClassBuilder<TradeObjects>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine _LoadItem();
  engine::Routine tap();
};

/// The price label: a 3D text that turns to face the camera.
class text3Dprice : public engine::Behaviour {
  HL_COMPONENT(text3Dprice, engine::Behaviour)
 public:
  engine::Ref<engine::Text3D> _RichText;

  static void registerType(engine::ClassBuilder<text3Dprice>& c);

 protected:
  void onLateUpdate() override;
};

}  // namespace game
