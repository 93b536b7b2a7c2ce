/*
 * Turns presses and drags into a direction of at most length 1 and moves the knob to match. The
 * base class maps the pointer into the widget's own space, passes it through the virtual follow()
 * and setDirection(), places the knob and then notifies listeners. WalkStick measures from its
 * rectangle's centre, while LookPad sets the centre at each press, drags it after the finger and
 * sums up the travel.
 */
#include "engine/ui/sticks.h"

#include <cmath>

namespace engine {

void OnScreenStick::registerType(ClassBuilder<OnScreenStick>& c) {
  c.field("radius", &OnScreenStick::radius).field("deadZone", &OnScreenStick::deadZone).field("handle", &OnScreenStick::handle);
}

void LookPad::registerType(ClassBuilder<LookPad>& c) {
  c.field("base", &LookPad::base)
      .field("moveThreshold", &LookPad::moveThreshold)
      .field("hideBaseWhenIdle", &LookPad::hideBaseWhenIdle);
}

RectTransform* OnScreenStick::baseRect() const { return getComponent<RectTransform>(); }

float OnScreenStick::effectiveRadius() const {
  if (radius > 0) return radius;
  const RectTransform* b = baseRect();
  const float r = b ? b->size().x * 0.5f : 0.f;
  // Falls back to 1 because follow() divides by this value.
  return r > 0 ? r : 1.f;
}

void OnScreenStick::setDirection(Vec2 raw) {
  const float len = glm::length(raw);
  if (len > 1) raw /= len;
  // The dead zone tests the length before clamping and does not rescale: with 0.2, a length of
  // 0.19 reads as zero and 0.2 stays 0.2. A raw (3, 4) becomes (0.6, 0.8).
  direction_ = len < deadZone ? Vec2{0, 0} : raw;
}

void OnScreenStick::notify(Event e) {
  // Iterates over a copy, since a listener may add another and so reallocate the vector.
  const auto listeners = listeners_;
  for (const auto& f : listeners)
    if (f) f(e);
}

void OnScreenStick::placeHandle() {
  // The knob is a child of the base, anchored at its centre.
  if (RectTransform* h = handle.get()) h->setAnchoredPosition(direction_ * effectiveRadius());
}

Vec2 OnScreenStick::follow(Vec2 local) { return (local - baseCentre_) / effectiveRadius(); }

// Leaves held_ alone, which is why a drag after a release in code still steers.
void OnScreenStick::release() {
  direction_ = {0, 0};
  placeHandle();
  notify(Event::Released);
}

void OnScreenStick::pointerDown(const PointerEvent&) {
  held_ = true;
  direction_ = {0, 0};
  placeHandle();
  notify(Event::Pressed);
}

void OnScreenStick::pointerDrag(const PointerEvent& e) {
  if (!held_) return;
  const RectTransform* rt = getComponent<RectTransform>();
  const auto local = rt ? rt->screenToLocal(e.position) : std::nullopt;
  if (!local) return;
  setDirection(follow(*local));
  placeHandle();
  notify(Event::Dragged);
}

void OnScreenStick::pointerUp(const PointerEvent&) {
  // Cleared first, so that listeners to Released already see held() as false.
  held_ = false;
  release();
}

void WalkStick::pointerDown(const PointerEvent& e) {
  // Taken at each press because it depends on the current size and pivot: a 200 x 200 base with
  // pivot (0, 0) has its centre at (100, 100).
  if (const RectTransform* rt = getComponent<RectTransform>()) baseCentre_ = rt->rect().centre();
  OnScreenStick::pointerDown(e);
  // A fixed stick steers from the first touch: where the finger lands counts.
  const RectTransform* rt = getComponent<RectTransform>();
  if (const auto local = rt ? rt->screenToLocal(e.position) : std::nullopt) {
    setDirection(follow(*local));
    placeHandle();
  }
}

void LookPad::onCreate() {
  if (hideBaseWhenIdle && base) base->gameObject().setActive(false);
}

RectTransform* LookPad::baseRect() const { return base ? base.get() : getComponent<RectTransform>(); }

namespace {

// Puts `moved`'s pivot on a point of `pad`'s own space (whatever its parent).
void moveTo(RectTransform& moved, const RectTransform& pad, Vec2 padLocal) {
  const Transform* parent = moved.transform().parent();
  const RectTransform* pr = parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
  if (pr == &pad) {
    moved.setLocalPosition(padLocal);
  } else if (pr) {
    // Under another parent the point goes through screen pixels into that parent's space. If that
    // cannot be solved, the widget stays where it is.
    if (const auto p = pr->screenToLocal(pad.localToScreen(padLocal))) moved.setLocalPosition(*p);
  }
}

}  // namespace

Vec2 LookPad::takeTravel() {
  const Vec2 t = travel_;
  travel_ = {0, 0};
  return t;
}

Vec2 LookPad::follow(Vec2 local) {
  const float r = effectiveRadius();
  // Sums finger differences, not offsets from the base, so dragging the base does not alter the
  // travel.
  travel_ += (local - finger_) / r;
  finger_ = local;
  const Vec2 offset = (local - baseCentre_) / r;
  const float len = glm::length(offset);
  // With a radius of 100 and a threshold of 1, a finger 150 from the base has an offset of 1.5 and
  // pulls the base 50 along. The offset returned is still 1.5, which setDirection() clamps to 1.
  if (len > moveThreshold && len > 0) {
    // Drag the base along so that the finger stays `moveThreshold` radii away.
    baseCentre_ += offset / len * (len - moveThreshold) * r;
    if (RectTransform* b = base.get())
      if (const RectTransform* rt = getComponent<RectTransform>()) moveTo(*b, *rt, baseCentre_);
  }
  return offset;
}

void LookPad::pointerDown(const PointerEvent& e) {
  const RectTransform* rt = getComponent<RectTransform>();
  if (const auto local = rt ? rt->screenToLocal(e.position) : std::nullopt) {
    baseCentre_ = *local;
    finger_ = *local;
    travel_ = {0, 0};
    if (RectTransform* b = base.get()) {
      b->gameObject().setActive(true);
      moveTo(*b, *rt, baseCentre_);
    }
  }
  // Comes last, so that Pressed listeners find the base in place and the travel at zero.
  OnScreenStick::pointerDown(e);
}

void LookPad::pointerUp(const PointerEvent& e) {
  // Travel not yet taken survives the lift and can still be read by takeTravel().
  OnScreenStick::pointerUp(e);
  if (hideBaseWhenIdle && base) base->gameObject().setActive(false);
}

}  // namespace engine
