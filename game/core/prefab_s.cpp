/*
 * Caches templates by path for the registered scene-wide instance, with a linear search over a
 * small list. The direct load returns the template to the caller, while the background load runs
 * as a routine and creates the instance itself.
 */
#include "game/core/prefab_s.h"

#include "game/core/start_values.h"

namespace game {

engine::Ref<PrefabS> PrefabS::instance = startValue(PrefabS::instance);

void PrefabS::_Initialization() {
  // The first cache to register stays; a later one leaves both the registration and its own list
  // alone.
  if (instance) return;
  instance = this;
  _poolObjects.clear();
}

const PrefabS::poolObjects* PrefabS::cached(const std::string& path) const {
  for (const poolObjects& p : _poolObjects)
    if (p.name == path) return &p;
  return nullptr;
}

std::shared_ptr<const engine::Template> PrefabS::_Load(const std::string& path) {
  if (const poolObjects* p = cached(path)) return p->_templateObject;
  auto t = engine::resources().load<engine::Template>(path);
  _poolObjects.push_back({path, t});
  return t;
}

void PrefabS::_LoadAsync(const std::string& path, engine::Vec3 position, engine::Quat rotation) {
  startRoutine(AsyncLoadResources(path, position, rotation));
}

// The path is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine PrefabS::AsyncLoadResources(std::string path, engine::Vec3 position, engine::Quat rotation) {
  std::shared_ptr<const engine::Template> t;
  if (const poolObjects* p = cached(path)) {
    // Copies the shared handle, since the pointer from cached() goes stale once the list grows.
    t = p->_templateObject;
  } else {
    auto request = engine::resources().loadAsync<engine::Template>(path);
    while (!request.done()) co_await engine::NextFrame{};
    t = request.result();
    // Two overlapping loads of one path both append; lookups take the first.
    _poolObjects.push_back({path, t});
  }
  if (t) world().instantiate(*t, position, rotation);
}

void PrefabS::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void PrefabS::registerType(engine::ClassBuilder<PrefabS>&) {}

}  // namespace game
