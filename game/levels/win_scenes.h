#pragma once
// The win scenes: a staged ending with its own camera and animation. The
// scene behaviour silences the level for the player, fades and hides the
// controls and the HUD on its first frame; the camera behaviour's _LoadWin (an event at
// the end of the ending's animation) loads the scene "Win".
#include <string>

#include "engine/scene/scene.h"

namespace game {

/// The first frame shared by every win scene.
class WinScene : public engine::Behaviour {
  HL_COMPONENT(WinScene, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<WinScene>&) {}

 protected:
  void onStart() override;
};

/// The minivan bursts through the main gate: the boards nailed across it
/// (objects 5 and 6) come loose and fall.
class _ScNeWin0 : public WinScene {
  HL_COMPONENT(_ScNeWin0, WinScene)
 public:
  static void registerType(engine::ClassBuilder<_ScNeWin0>&) {}

 protected:
  void onStart() override;
};

class _ScNeWin1 : public WinScene {
  HL_COMPONENT(_ScNeWin1, WinScene)
 public:
  static void registerType(engine::ClassBuilder<_ScNeWin1>&) {}
};

class _ScNeWin2 : public WinScene {
  HL_COMPONENT(_ScNeWin2, WinScene)
 public:
  static void registerType(engine::ClassBuilder<_ScNeWin2>&) {}
};

class _ScNeWin4 : public WinScene {
  HL_COMPONENT(_ScNeWin4, WinScene)
 public:
  static void registerType(engine::ClassBuilder<_ScNeWin4>&) {}
};

/// The camera of a win scene; its animation ends with _LoadWin.
class WinCamera : public engine::Behaviour {
  HL_COMPONENT(WinCamera, engine::Behaviour)
 public:
  static constexpr float kLoadDelay = 0.1f;
  void _LoadWin();
  engine::Routine _LoadScene(std::string _name);
  static void registerType(engine::ClassBuilder<WinCamera>& c);

 private:
  bool loading_ = false;
};

class _ScNeCamWin0 : public WinCamera {
  HL_COMPONENT(_ScNeCamWin0, WinCamera)
 public:
  static void registerType(engine::ClassBuilder<_ScNeCamWin0>&) {}
};

class _ScNeCamWin1 : public WinCamera {
  HL_COMPONENT(_ScNeCamWin1, WinCamera)
 public:
  static void registerType(engine::ClassBuilder<_ScNeCamWin1>&) {}
};

class _ScNeCamWin2 : public WinCamera {
  HL_COMPONENT(_ScNeCamWin2, WinCamera)
 public:
  static void registerType(engine::ClassBuilder<_ScNeCamWin2>&) {}
};

class _ScNeCamWin4 : public WinCamera {
  HL_COMPONENT(_ScNeCamWin4, WinCamera)
 public:
  static void registerType(engine::ClassBuilder<_ScNeCamWin4>&) {}
};

}  // namespace game
