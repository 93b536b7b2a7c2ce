/*
 * Keeps one process-wide list of windows and asks each live one, at the moment of the query,
 * whether it blocks looking. A closed window can therefore stay listed and simply answer false.
 */
#include "game/player/look_blocker.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace game {

namespace {

std::vector<engine::Ref<engine::Component>>& blockers() {
  static std::vector<engine::Ref<engine::Component>> list;
  return list;
}

}  // namespace

void addLookBlocker(engine::Component& window) {
  if (!engine::GameObject::castTo<ILookBlocker>(&window)) {
    engine::log::warn(window.gameObject().path(), "addLookBlocker: the class does not implement ILookBlocker");
    return;
  }
  auto& list = blockers();
  // Dead references are purged only here; lookBlocked() just skips them, so the list stays short
  // across reopened windows.
  std::erase_if(list, [](const engine::Ref<engine::Component>& r) { return !r; });
  for (const auto& r : list)
    if (r == &window) return;
  list.emplace_back(&window);
}

bool lookBlocked() {
  for (const auto& r : blockers())
    if (engine::Component* c = r.get())
      if (const ILookBlocker* b = engine::GameObject::castTo<ILookBlocker>(c); b && b->blocksLook()) return true;
  return false;
}

void clearLookBlockers() { blockers().clear(); }

}  // namespace game
