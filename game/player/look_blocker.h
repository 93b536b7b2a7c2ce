#pragma once
// Windows that stop the player looking around while they are open (the
// backpack, the reward offer). The window's behaviour implements
// ILookBlocker and announces itself with addLookBlocker() when it opens; a
// destroyed window drops out by itself.
#include "engine/scene/scene.h"

namespace game {

struct ILookBlocker {
  HL_INTERFACE(ILookBlocker)
  virtual ~ILookBlocker() = default;
  /// True while the window stops looking (an open window: true).
  virtual bool blocksLook() const = 0;
};

/// Lists `window` (a component implementing ILookBlocker) until it is destroyed.
void addLookBlocker(engine::Component& window);
/// A listed window that is alive blocks looking now.
bool lookBlocked();
/// Forgets every listed window (process reset).
void clearLookBlockers();

}  // namespace game
