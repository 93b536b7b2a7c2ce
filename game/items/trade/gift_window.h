#pragma once
// The gift window ("UI/ImageGift") as the trade stands open it: the interface
// module's window implements this, so a stand can show the bought item's
// icon without knowing the window's class.
#include <string>

#include "engine/scene/scene.h"

namespace game {

struct IGiftWindow {
  HL_INTERFACE(IGiftWindow)
  virtual ~IGiftWindow() = default;
  /// Shows a picture (an item's icon) before the window's first frame.
  virtual void showPicture(const std::string& picture) = 0;
};

/// Opens "UI/ImageGift" showing `picture`; none when the template is missing.
engine::GameObject* openGiftWindow(engine::World& world, const std::string& picture);

}  // namespace game
