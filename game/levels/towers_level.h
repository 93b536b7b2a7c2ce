#pragma once
// The military towers' own scripts: the opening bubble over the player, the
// level script that places the quest items and lets the wolves out in
// waves, and the gate apron that calls three wolves at once.
#include <cstdint>

#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "game/levels/intro_scripts.h"

namespace game {

/// An opening with the controls hidden for `length()` seconds, during which
/// a bubble over `_Player` says one story line, as `_Camera` sees it.
class BubbleIntro : public IntroScript {
  HL_COMPONENT(BubbleIntro, IntroScript)
 public:
  engine::Ref<engine::GameObject> _Player;  ///< what the bubble floats over
  engine::Ref<engine::Camera> _Camera;      ///< the camera the bubble faces

  static void registerType(engine::ClassBuilder<BubbleIntro>& c);

 protected:
  void onStart() override;
  virtual float bubbleDelay() const { return 0; }
  virtual float bubbleSeconds() const { return 0; }
  virtual int line() const { return -1; }

 private:
  engine::Routine bubble();
};

/// The towers' opening (14 s): 1.3 s in, the bubble says story line 43 for 10 s.
class StartGameHorror1 : public BubbleIntro {
  HL_COMPONENT(StartGameHorror1, BubbleIntro)
 public:
  static constexpr float kLength = 14;
  static constexpr float kBubbleDelay = 1.3f;
  static constexpr float kBubbleSeconds = 10;
  static constexpr int kLine = 43;

  static void registerType(engine::ClassBuilder<StartGameHorror1>&) {}

 protected:
  float length() const override { return kLength; }
  float bubbleDelay() const override { return kBubbleDelay; }
  float bubbleSeconds() const override { return kBubbleSeconds; }
  int line() const override { return kLine; }
};

/// The towers' level script: the yellow card, the wire, the tape, the green
/// key and the red card on their markers; 25 s in the first wolf, then, one
/// at a time, a wolf 25 s after the last one died, until `_MaxWolf` is spent.
class ScNeLevel1 : public engine::Behaviour {
  HL_COMPONENT(ScNeLevel1, engine::Behaviour)
 public:
  std::int32_t _StateManiac = 0;  ///< 1 once the first wolf is out
  float _TimerInterval = 0;       ///< seconds without a living wolf
  std::int32_t _MaxWolf = 10;     ///< wolves of the waves, the first one counted

  static constexpr float kFirstWolf = 25;
  static constexpr float kInterval = 25;
  static constexpr const char* kWolf = "_HollowLanterns/Bots/Wolf";

  static void registerType(engine::ClassBuilder<ScNeLevel1>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine firstWolf();
};

/// The gate apron: the first time the player steps on it, three wolves come
/// out of the kennel 2, 4 and 6 s later.
class ShLvl1TriggerCallEnemy : public engine::Behaviour {
  HL_COMPONENT(ShLvl1TriggerCallEnemy, engine::Behaviour)
 public:
  std::int32_t _State = 0;  ///< 1 once fired

  static void registerType(engine::ClassBuilder<ShLvl1TriggerCallEnemy>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine wolfAfter(float seconds);
};

}  // namespace game
