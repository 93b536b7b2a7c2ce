#pragma once
// The shooting record beside a bot that fires (the soldiers): the target the
// shooting manager chose for it, where that target was last, when it last
// fired, and the range and cone it chooses targets in (copied from the
// soldier on its first frame). It sits with the bot base so that weapon
// upgrades and the life bar can read it without knowing the soldier.
#include "engine/scene/scene.h"

namespace game {

class Bots;

class BotShootData : public engine::Behaviour {
  HL_COMPONENT(BotShootData, engine::Behaviour)
 public:
  engine::Ref<Bots> _TargetShoot;   ///< the chosen target, or none
  engine::Vec3 _positionTarget{0};  ///< the target's last position
  float _lastShootTime = -1000;     ///< game time of the last shot
  float _shootDistance = 4;         ///< targets are chosen closer than this
  float _shootAngle = 30;           ///< ... and within this half-angle (degrees)

  static void registerType(engine::ClassBuilder<BotShootData>& c) {
    c.field("_TargetShoot", &BotShootData::_TargetShoot)
        .field("_positionTarget", &BotShootData::_positionTarget)
        .field("_lastShootTime", &BotShootData::_lastShootTime)
        .field("_shootDistance", &BotShootData::_shootDistance)
        .field("_shootAngle", &BotShootData::_shootAngle);
  }
};

}  // namespace game
