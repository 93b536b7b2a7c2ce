#pragma once
// The opening of a level: the touch controls are hidden from the first
// frame in which they exist until the intro's length has passed; meanwhile a
// camera scene and the opening lines play. Then the controls come back and
// the intro's object leaves the level (its cameras with it).
#include <cstdint>

#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"

namespace game {

/// What every intro does each frame: hide the controls once, count the
/// time, and end after `length()` seconds.
class IntroScript : public engine::Behaviour {
  HL_COMPONENT(IntroScript, engine::Behaviour)
 public:
  float _timer = 0;         ///< seconds since the start
  std::int32_t _State = 0;  ///< 1 once the controls were hidden
  static void registerType(engine::ClassBuilder<IntroScript>& c);

 protected:
  void onUpdate() override;
  virtual float length() const { return 0; }
};

/// An intro played by two cameras: the first from the start, the second
/// from 4 s on, with the lines of `lines()`.
class CameraIntro : public IntroScript {
  HL_COMPONENT(CameraIntro, IntroScript)
 public:
  engine::Ref<engine::Camera> _Camera0;
  engine::Ref<engine::Camera> _Camera1;
  static void registerType(engine::ClassBuilder<CameraIntro>& c);

  /// One line of the intro: story line `line` on the right or left, for
  /// `seconds`, `after` seconds after the line before it.
  struct Line {
    float after;
    bool right;
    int line;
    float seconds;
  };

 protected:
  void onStart() override;
  virtual const std::vector<Line>& lines() const;

 private:
  engine::Routine play();
};

/// Olivia at the mansion: 18 s; the car keys (story lines 35 and 36).
class StartGameHorror0 : public CameraIntro {
  HL_COMPONENT(StartGameHorror0, CameraIntro)
 public:
  static void registerType(engine::ClassBuilder<StartGameHorror0>&) {}

 protected:
  float length() const override { return 18; }
  const std::vector<Line>& lines() const override;
};

/// Liam at the mansion: 13 s; the locked doors (story line 37).
class StartGameHorror002 : public CameraIntro {
  HL_COMPONENT(StartGameHorror002, CameraIntro)
 public:
  static void registerType(engine::ClassBuilder<StartGameHorror002>&) {}

 protected:
  float length() const override { return 13; }
  const std::vector<Line>& lines() const override;
};

}  // namespace game
