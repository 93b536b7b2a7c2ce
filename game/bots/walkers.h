#pragma once
// Simple walkers: a random wanderer (BotAnyWalk), bots that walk once to a
// set point (BotGoTo, and BotGoToLifes, which can die and sinks away), a
// mover that slides an object toward a target (MoveToTarget), a bot that
// says a line now and then (BotAnyDialog), and the interface of the floating
// line it shows.
#include <string>

#include "engine/scene/scene.h"
#include "game/bots/nav_bot.h"

namespace game {

class BotAnyWalk : public NavBot {
  HL_COMPONENT(BotAnyWalk, NavBot)
 public:
  float _TimeWait = 0;
  std::string _animation;  ///< the pose at the goal
  engine::Vec3 _oldPosition{0};
  float _timeZastryal = 0;  ///< seconds without moving
  static void registerType(engine::ClassBuilder<BotAnyWalk>& c);

 protected:
  void onUpdate() override;
};

class BotGoTo : public NavBot {
  HL_COMPONENT(BotGoTo, NavBot)
 public:
  engine::Ref<engine::GameObject> PointGo;
  std::string _Animation;
  float _speedAnim = 1;
  static void registerType(engine::ClassBuilder<BotGoTo>& c);

 protected:
  void onStart() override;
};

class BotGoToLifes : public NavBot {
  HL_COMPONENT(BotGoToLifes, NavBot)
 public:
  engine::Ref<engine::GameObject> PointGo;
  std::string _Animation;
  std::string _StateBot = "norm";  ///< its own life state (apart from the base's)
  float _StartPosyDeath = 0;
  engine::Routine __ActivateDeath();
  static void registerType(engine::ClassBuilder<BotGoToLifes>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
};

class MoveToTarget : public engine::Behaviour {
  HL_COMPONENT(MoveToTarget, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> target;
  float speed = 5;
  static void registerType(engine::ClassBuilder<MoveToTarget>& c);

 protected:
  void onUpdate() override;
};

/// A floating line over a character ("Engine/UI3D/Message3DV2" carries one).
struct ISpeechLine3D {
  HL_INTERFACE(ISpeechLine3D)
  virtual ~ISpeechLine3D() = default;
  /// Shows `text` for `seconds`, turned toward `rotateTarget` when there is one.
  virtual void showLine(const std::string& text, float seconds, engine::GameObject* rotateTarget) = 0;
};

class BotAnyDialog : public engine::Behaviour {
  HL_COMPONENT(BotAnyDialog, engine::Behaviour)
 public:
  std::int32_t _IDtranslate = 0;
  float _Interval = -1;  ///< seconds between lines; -1 random 40..69
  float _TimerDestroy = 5;
  bool _snowOnce = false;
  engine::Ref<engine::GameObject> _rotateTarget;
  float _timer = 0;
  /// Lines said so far (for tests and the dump).
  std::int32_t spoken = 0;

  engine::Routine _ShowDialog();
  static void registerType(engine::ClassBuilder<BotAnyDialog>& c);

 protected:
  void onStart() override;

 private:
  float drawTimer();
};

}  // namespace game
