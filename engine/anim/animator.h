#pragma once
// The Animator plays a controller on its object: it evaluates transitions
// from the parameters, advances the current state's clip (scaled by `speed`
// and the state's own speed), cross-fades between states, writes the keyed
// child transforms and switches, and fires the clip's events, which call a
// registered method on the behaviours of the animated object.
//
// Frame: the AnimSystem updates every active animator once a frame after the
// late steps (before drawing). Within an update: transitions are checked,
// then time advances, the pose is written, then the events that the time
// passed are fired (a handler may change parameters or states for the next
// frame). While a cross-fade runs no automatic transition starts; play() and
// crossFade() from code always take effect. Events of the state that fades
// out do not fire. Properties keyed by one of the two states blend with the
// value the object had when the animator first touched it (its rest pose),
// and a property no state keys any more goes back to that rest value.
#include <memory>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

namespace engine {

class Animator : public Component {
  HL_COMPONENT(Animator, Component)
 public:
  std::string controller;                 ///< resource path of a ".ctrl.json"
  float speed = 1;                        ///< playback speed of every state

  // --- parameters (unknown names and wrong types log and do nothing) ------
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  /// The controller's parameters with their types, in file order.
  std::vector<AnimatorParameter> parameters() const;

  // --- states ------------------------------------------------------------
  /// Jumps to a state at a normalised time (0 start, 1 end).
  void play(std::string_view state, float normalizedTime = 0);
  /// Fades from the current pose to a state over `seconds` (restarts a state
  /// that is already playing).
  void crossFade(std::string_view state, float seconds, float normalizedTime = 0);
  /// The state playing (during a cross-fade, the one faded in); "" without a controller.
  std::string currentStateName() const;
  /// Time in the current state over its clip length; loops count on past 1.
  float normalizedTime() const;
  bool inTransition() const { return fading_; }

  /// Replaces the controller: parameters go back to their defaults and the
  /// default state starts.
  void setController(std::string_view path);
  void setController(const Asset<AnimatorController>& c) { setController(std::string_view(c.path)); }
  void setController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* controllerData() const;

  /// Advances `dt` seconds (before `speed`) and writes the pose (the
  /// AnimSystem calls it; tests may too).
  void update(float dt);

  static void registerType(ClassBuilder<Animator>& c);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0;       // seconds since the state started (not wrapped)
    float eventsFrom = 0; // events after this time fire next
    bool fresh = true;    // events at exactly eventsFrom fire too
  };
  struct PropValue {
    Vec3 vector{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    bool on = true;
  };
  struct Binding {
    std::string path;
    AnimationClip::Property property;
    Ref<GameObject> target;
    bool reported = false;  // a missing target was logged
    bool hasRest = false;
    PropValue rest;
  };
  struct ClipBinding {
    const AnimationClip* clip;
    std::vector<int> props;  // binding index per curve
  };

  void bind(std::shared_ptr<const AnimatorController> c);
  void ensureBound() const;
  int parameterIndex(std::string_view name, AnimatorParameterType wanted, const char* op) const;
  void start(int state, float normalizedTime, float fade);
  void checkTransitions();
  bool holds(const AnimatorController::Condition& c) const;
  const AnimationClip* clipOf(int state) const;
  float lengthOf(int state) const;
  void advance(Playing& p, float dt, std::vector<const AnimationClip::Event*>* events);
  const std::vector<int>& propsOf(const AnimationClip* clip);
  GameObject* targetOf(Binding& b);
  PropValue read(Binding& b);
  void write(Binding& b, const PropValue& v);
  static PropValue sample(const AnimationClip::Curve& c, float t);
  void applyPose();
  void fire(const AnimationClip::Event& e);

  std::shared_ptr<const AnimatorController> data_;
  std::string boundPath_;      // the asset path data_ came from
  bool triedLoad_ = false;
  std::vector<float> values_;  // per parameter
  Playing current_;
  Playing previous_;           // the state fading out
  bool fading_ = false;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  std::vector<Binding> bindings_;
  std::deque<ClipBinding> clipBindings_;  // a deque: propsOf hands out references that later bindings must not move
  std::vector<char> drivenNow_, drivenBefore_;
  std::vector<PropValue> fromValues_, toValues_;
};

}  // namespace engine
