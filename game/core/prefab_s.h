#pragma once
// The template cache of one scene: each path is loaded from the resource
// store once (a miss is remembered too), so sounds and effects used many
// times per scene cost one load. `_LoadAsync` loads in the background and
// creates the instance when the load is done, at once for a cached path.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace game {

class PrefabS : public engine::Behaviour {
  HL_COMPONENT(PrefabS, engine::Behaviour)
 public:
  struct poolObjects {
    std::string name;                                          ///< the path as requested
    std::shared_ptr<const engine::Template> _templateObject;  ///< none when the path names no template
  };

  static engine::Ref<PrefabS> instance;  ///< the cache of the current scene
  std::vector<poolObjects> _poolObjects;  ///< in the order first loaded

  /// Registers this cache unless one is registered already.
  void _Initialization();
  /// The cached template at `path`, loading it on first use; none when the
  /// store has no template there. The caller creates the instance.
  std::shared_ptr<const engine::Template> _Load(const std::string& path);
  /// Creates an instance of the template at `path` (no parent), loading it
  /// in the background first unless it is cached; nothing for a missing path.
  void _LoadAsync(const std::string& path, engine::Vec3 position, engine::Quat rotation);

  static void registerType(engine::ClassBuilder<PrefabS>& c);

 protected:
  void onDestroy() override;

 private:
  engine::Routine AsyncLoadResources(std::string path, engine::Vec3 position, engine::Quat rotation);
  const poolObjects* cached(const std::string& path) const;
};

}  // namespace game
