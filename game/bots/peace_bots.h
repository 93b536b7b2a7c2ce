#pragma once
// The level's peaceful characters. Until the hunt starts they walk between
// their points (PeaceBot0 between two, PeaceBot1/3/4/5 among several) or
// turn to watch the player (PeaceBot2). At "StartEnemyGame" each replaces
// itself, on the same object, by a fleeing bot that takes over its model,
// lives, speed, hit boxes and observers.
#include <vector>

#include "game/bots/nav_bot.h"

namespace engine {
class Animator;
}

namespace game {

/// What every peaceful bot shares: its first frame and the hand-over.
class PeaceBot : public NavBot {
  HL_COMPONENT(PeaceBot, NavBot)
 public:
  std::vector<engine::Ref<engine::BoxCollider>> _BoxColliders;

  /// The hunt started: a fleeing bot takes this one's place.
  void StartEnemyGame();

  static void registerType(engine::ClassBuilder<PeaceBot>& c) {
    c.field("_BoxColliders", &PeaceBot::_BoxColliders);
  }

 protected:
  void onStart() override;
  /// Holds still during a pause (destination its own position, "idle", state 0).
  bool pausedStep();
  /// Walks toward `point`; true within 1 m, where the agent stops.
  bool walkTo(engine::Vec3 point);
  virtual void beforeHandOver() {}
};

class PeaceBot0 : public PeaceBot {
  HL_COMPONENT(PeaceBot0, PeaceBot)
 public:
  engine::Ref<engine::GameObject> _point0, _point1;
  float _timerState1 = 3, _timerState3 = 3;
  static void registerType(engine::ClassBuilder<PeaceBot0>& c);

 protected:
  void onUpdate() override;
};

/// PeaceBot1, 3, 4 and 5 behave alike; level data tells them apart.
class PeaceBotPoints : public PeaceBot {
  HL_COMPONENT(PeaceBotPoints, PeaceBot)
 public:
  std::vector<engine::Ref<engine::GameObject>> _points;
  float _timerState2 = 3;
  std::int32_t _lastPointIndex = -1;
  static void registerType(engine::ClassBuilder<PeaceBotPoints>& c);

 protected:
  void onUpdate() override;
};

#define HL_PEACE_POINTS(Name)                                  \
  class Name : public PeaceBotPoints {                         \
    HL_COMPONENT(Name, PeaceBotPoints)                         \
   public:                                                     \
    static void registerType(engine::ClassBuilder<Name>&) {}   \
  };
HL_PEACE_POINTS(PeaceBot1)
HL_PEACE_POINTS(PeaceBot3)
HL_PEACE_POINTS(PeaceBot4)
HL_PEACE_POINTS(PeaceBot5)
#undef HL_PEACE_POINTS

class PeaceBot2 : public PeaceBot {
  HL_COMPONENT(PeaceBot2, PeaceBot)
 public:
  std::string _HuntAnimationController;  ///< controller resource for the hunt
  engine::Vec3 target{0};
  static void registerType(engine::ClassBuilder<PeaceBot2>& c);

 protected:
  void onUpdate() override;
  void beforeHandOver() override;
};

}  // namespace game
