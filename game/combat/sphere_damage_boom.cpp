#include "game/combat/sphere_damage_boom.h"

#include "game/combat/player_view.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {
constexpr float kFuse = 0.1f;      // s before the blast
constexpr float kBlastLive = 0.2f; // s the blast volume hurts
constexpr float kLinger = 4.f;     // s the smoke is left before the object goes
const engine::Vec3 kAbove{0, 1, 0};
}  // namespace

void SphereDamageBoom::registerType(engine::ClassBuilder<SphereDamageBoom>& c) {
  c.field("_BlastVolume", &SphereDamageBoom::_BlastVolume)
      .field("_DamageToPlayer", &SphereDamageBoom::_DamageToPlayer)
      .field("_SoundBoom", &SphereDamageBoom::_SoundBoom)
      .field("_Radius", &SphereDamageBoom::_Radius)
      .field("_objectParent", &SphereDamageBoom::_objectParent)
      .field("_State", &SphereDamageBoom::_State);
}

void SphereDamageBoom::onStart() {
  if (engine::SphereCollider* volume = _BlastVolume.get()) {
    volume->setEnabled(false);
    volume->setRadius(_Radius);
  }
  startRoutine(blast());
}

engine::Routine SphereDamageBoom::blast() {
  co_await engine::WaitSeconds{kFuse};
  const engine::Vec3 at = transform().position() + kAbove;
  if (auto smoke = world().resources().load<engine::Template>("Engine/FX/Smoke"))
    world().instantiate(*smoke, at, engine::Quat(1, 0, 0, 0));
  if (engine::SphereCollider* volume = _BlastVolume.get()) volume->setEnabled(true);
  if (engine::GameObject* parent = _objectParent.get()) {
    parent->setActive(false);
    parent->destroy();
    if (!_SoundBoom.empty()) spawnCached(_SoundBoom, at);
  }
  co_await engine::WaitSeconds{kBlastLive};
  if (engine::SphereCollider* volume = _BlastVolume.get()) volume->setEnabled(false);
  co_await engine::WaitSeconds{kLinger};
  gameObject().setActive(false);
  gameObject().destroy();
}

void SphereDamageBoom::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player") || _State != 0 || Vostrel::_StatePlayer != StatePlayerConst::_Norm)
    return;
  _State = 1;
  // The player takes the blast the way it takes every hit: its own damage
  // path shows the blood, counts the life and opens the lost-life window.
  if (FPSController* player = other.gameObject().getComponent<FPSController>())
    player->Damage(float(_DamageToPlayer), "");
}

}  // namespace game
