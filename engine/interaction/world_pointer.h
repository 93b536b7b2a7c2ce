#pragma once
// Presses on world objects: a pointer (the left mouse button, or a finger)
// that goes down over a collider calls onPointerDown on the behaviours of the
// collider's object, and its release calls onPointerUp on that same object,
// wherever the pointer is by then. Widgets do not block these presses; the
// game's own rules decide whether to act on them.
#include <vector>

#include "engine/scene/world.h"

namespace engine {

class WorldPointerSystem : public Subsystem {
 public:
  void pointerPhase(World& world) override;
  void sceneUnloading(World& world) override;

  /// The object under a screen pixel (through the main camera), or none.
  static GameObject* objectAt(World& world, Vec2 pixel);

 private:
  struct Press {
    bool mouse = false;
    int touchId = 0;
    Ref<GameObject> target;
  };
  void begin(World& world, bool mouse, int touchId, Vec2 pixel);
  void end(bool mouse, int touchId);
  std::vector<Press> presses_;
};

/// Calls onPointerDown (down = true) or onPointerUp on the active, enabled
/// behaviours of an object.
void deliverPointer(GameObject& object, bool down);

}  // namespace engine
