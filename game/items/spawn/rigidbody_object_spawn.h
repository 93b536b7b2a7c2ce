#pragma once
// On an item that should drop (spawned, or let fall by a bot): the item
// falls under physics until its trigger volume touches something, then it
// stops there for good, lifted 0.3 m; one that touches nothing within its
// lifetime (it fell out of the world) is removed.
#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"

namespace game {

class RigidbodyObjectSpawn : public engine::Behaviour {
  HL_COMPONENT(RigidbodyObjectSpawn, engine::Behaviour)
 public:
  engine::Ref<engine::Rigidbody> _Rigidbody;  ///< the body it added
  float _timeLife = 5.f;                      ///< seconds until an untouched item is removed

  static constexpr float kLift = 0.3f;  ///< m the item is raised where it lands

  static void registerType(engine::ClassBuilder<RigidbodyObjectSpawn>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool landed_ = false;  // this behaviour goes at the end of the frame it landed in
};

}  // namespace game
