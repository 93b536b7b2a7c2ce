#pragma once
// On-screen sticks of touch devices. Both report a direction of length at
// most 1 and can be released in code, which zeroes the direction and puts
// the knob back; a finger that is still down keeps steering them with its
// next drag (so a controller may release the look pad every frame and still
// turn while the finger moves).
//
// WalkStick: fixed. Its base is its own rectangle; the direction is the
// finger's offset from the rectangle's centre divided by the radius.
// LookPad: dynamic. Its rectangle is the area that takes the finger; the
// base appears where the finger lands and is dragged along once the finger
// goes further than `moveThreshold` radii from it; the direction is the
// finger's offset from the base divided by the radius. It also counts how
// far the finger has travelled (in radii, since the last takeTravel()), which
// is what a view that should follow the finger turns by: the same drag gives
// the same travel however many events or frames it arrives in.
#include <functional>
#include <vector>

#include "engine/ui/controls.h"

namespace engine {

class OnScreenStick : public Control {
  HL_COMPONENT(OnScreenStick, Control)
 public:
  enum class Event { Pressed, Dragged, Released };

  float radius = 0;              ///< canvas units; 0: half the base's width
  float deadZone = 0;            ///< shorter directions read as zero
  Ref<RectTransform> handle;     ///< the knob, moved with the finger (optional)

  /// x right, y up; length <= 1.
  Vec2 direction() const { return direction_; }
  /// A finger (or the mouse) holds the stick.
  bool held() const { return held_; }
  /// Zeroes the direction and centres the knob, as if the finger lifted.
  void release();
  /// Called on every press, processed drag and release (also a release in code).
  void addListener(std::function<void(Event)> f) { listeners_.push_back(std::move(f)); }

  void pointerDown(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  bool dragsItself() const override { return true; }
  bool takesRaysItself() const override { return true; }

  static void registerType(ClassBuilder<OnScreenStick>& c);

 protected:
  /// The base's centre in this widget's own space.
  Vec2 baseCentre_{0, 0};
  float effectiveRadius() const;
  /// The rectangle whose width sets the radius and which carries the knob.
  virtual RectTransform* baseRect() const;
  /// Moves to follow `local` (own space); returns the raw offset in radii.
  virtual Vec2 follow(Vec2 local);
  void setDirection(Vec2 raw);
  void notify(Event e);
  void placeHandle();

 private:
  Vec2 direction_{0, 0};
  bool held_ = false;
  std::vector<std::function<void(Event)>> listeners_;
};

class WalkStick : public OnScreenStick {
  HL_COMPONENT(WalkStick, OnScreenStick)
 public:
  void pointerDown(const PointerEvent& e) override;
};

class LookPad : public OnScreenStick {
  HL_COMPONENT(LookPad, OnScreenStick)
 public:
  Ref<RectTransform> base;       ///< the base picture; shown while a finger is down
  float moveThreshold = 1;       ///< radii the finger may go before the base follows
  bool hideBaseWhenIdle = true;

  /// The finger's travel since the last call, in radii (x right, y up);
  /// the count starts again at zero. A release in code keeps counting from
  /// where the finger is, so nothing of a drag is lost or counted twice.
  Vec2 takeTravel();

  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  static void registerType(ClassBuilder<LookPad>& c);

 protected:
  void onCreate() override;
  RectTransform* baseRect() const override;
  Vec2 follow(Vec2 local) override;

 private:
  Vec2 finger_{0, 0};  // where the finger was at the last press or drag, own space
  Vec2 travel_{0, 0};  // radii, since the last takeTravel()
};

}  // namespace engine
