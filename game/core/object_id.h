#pragma once
// The scene-wide table of numbered objects that level scripts look up.
// Each numbered object registers on its first frame; the table is replaced
// by an empty one at every scene boot.
#include <cstdint>
#include <map>

#include "engine/scene/scene.h"

namespace game {

class ObjectId : public engine::Behaviour {
  HL_COMPONENT(ObjectId, engine::Behaviour)
 public:
  std::int32_t _id = 0;  ///< designer-set, unique within the scene

  static std::map<std::int32_t, engine::Ref<engine::GameObject>> _ObjectIdDict;
  static std::int32_t _maxId;  ///< the highest number seen in the process

  /// The object registered under `id`, or none (with a log line).
  static engine::GameObject* GetObjectById(std::int32_t id);
  /// Removes `id` from the table, or logs that it is not there.
  static void RemoveObjectById(std::int32_t id);
  /// A number no object has used yet in this process.
  static std::int32_t GetFreeId();

  static void registerType(engine::ClassBuilder<ObjectId>& c);

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  bool registered_ = false;
};

}  // namespace game
