#pragma once
// Moves its own object to a random marker of a named kind on its first
// frame (rotation unchanged); with no marker of that kind it stays put.
#include <string>

#include "engine/scene/scene.h"

namespace game {

class ObjectFindSpawn : public engine::Behaviour {
  HL_COMPONENT(ObjectFindSpawn, engine::Behaviour)
 public:
  std::string _nameSpawnPoint;  ///< the marker kind, for example "keyBluePoint"

  static void registerType(engine::ClassBuilder<ObjectFindSpawn>& c);

 protected:
  void onStart() override;
};

}  // namespace game
