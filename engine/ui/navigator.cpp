/*
 * Steers the focus among selectable controls from keys, gamepad and mouse, and draws a frame
 * around the focused one. Each onUpdate first replaces a lost focus, then stops unless isTop()
 * holds and no field takes typing, and then handles the mouse, one direction step, and a press or
 * back, in that order. Focus changes go through setFocus, which also places the frame, so focus_
 * and frame_ stay in step. Candidates are gathered afresh by controls() and compared as screen
 * rectangles, where y grows downwards.
 */
#include "engine/ui/navigator.h"

#include <cmath>
#include <limits>

#include "engine/platform/input.h"
#include "engine/ui/ui.h"

namespace engine::ui {

namespace {

// Screen rectangle of a control in pixels (top-left origin).
UiRect screenRect(const Selectable& s) {
  const RectTransform* r = s.gameObject().getComponent<RectTransform>();
  UiRect out;
  if (!r) return out;
  const auto corners = r->screenCorners();
  // Starts from a real corner: growing the default zero rectangle would stretch the result to the
  // screen origin. Taking min and max over four corners also covers rotated controls.
  out.min = out.max = corners[0];
  for (const Vec2& c : corners) {
    out.min = glm::min(out.min, c);
    out.max = glm::max(out.max, c);
  }
  return out;
}

// The walk goes on to the root and overwrites the order at each canvas, so the outermost canvas
// decides. Without a canvas the result is the lowest int, which ranks below any other order.
int sortingOrderOf(const GameObject& o) {
  int order = std::numeric_limits<int>::min();
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().getComponent<Canvas>()) order = c->sortingOrder;
  return order;
}

// True on every frame the direction is held; onUpdate turns that into single steps. The stick
// counts only beyond 0.6 of its range, so a slight tilt does nothing, and negative LeftY means up.
bool pressedNow(const InputState& in, NavDirection d) {
  switch (d) {
    case NavDirection::Up: return in.keyHeld("Up") || in.gamepadButton(GamepadButton::DpadUp).held ||
                                  in.gamepadAxis(GamepadAxis::LeftY) < -0.6f;
    case NavDirection::Down: return in.keyHeld("Down") || in.gamepadButton(GamepadButton::DpadDown).held ||
                                    in.gamepadAxis(GamepadAxis::LeftY) > 0.6f;
    case NavDirection::Left: return in.keyHeld("Left") || in.gamepadButton(GamepadButton::DpadLeft).held ||
                                    in.gamepadAxis(GamepadAxis::LeftX) < -0.6f;
    case NavDirection::Right: return in.keyHeld("Right") || in.gamepadButton(GamepadButton::DpadRight).held ||
                                     in.gamepadAxis(GamepadAxis::LeftX) > 0.6f;
  }
  return false;
}

}  // namespace

// A RectTransform is required because move() compares screen rectangles, and screenRect() gives an
// empty one at the origin without it.
std::vector<Selectable*> Navigator::controls() const {
  std::vector<Selectable*> out;
  for (Selectable* s : gameObject().getComponentsInChildren<Selectable>())
    if (s->isActiveAndEnabled() && s->isInteractable() && s->gameObject().getComponent<RectTransform>())
      out.push_back(s);
  return out;
}

bool Navigator::isTop() const {
  if (!isActiveAndEnabled()) return false;
  const Navigator* top = nullptr;
  int topOrder = std::numeric_limits<int>::min();
  for (const Navigator* n : world().findObjectsOfType<Navigator>()) {
    if (!n->isActiveAndEnabled() && n != this) continue;
    const int order = sortingOrderOf(n->gameObject());
    // The >= lets a later navigator in the list win a tie, so of two with equal order exactly one
    // is on top.
    if (!top || order >= topOrder) {
      top = n;
      topOrder = order;
    }
  }
  return top == this;
}

void Navigator::setFocus(Selectable* control) {
  focus_ = control;
  placeFrame();
}

// Builds the frame on first use, or again when frame_ no longer refers to an object, then hangs it
// under the focused control. Without a focus the frame is kept but hidden.
void Navigator::placeFrame() {
  Selectable* f = focus_.get();
  if (!frame_) {
    GameObject* frame = world().createObject("FocusFrame");
    frame->addComponent<RectTransform>();
    // Four thin bars around the control: the control and its label stay readable.
    // anchor min, anchor max, pivot of the top, bottom, left and right bars
    const Vec2 bars[4][3] = {{{0, 1}, {1, 1}, {0.5f, 1}},
                             {{0, 0}, {1, 0}, {0.5f, 0}},
                             {{0, 0}, {0, 1}, {0, 0.5f}},
                             {{1, 0}, {1, 1}, {1, 0.5f}}};
    for (const auto& b : bars) {
      GameObject* bar = world().createObject("Bar", frame);
      auto* r = bar->addComponent<RectTransform>();
      r->setAnchors(b[0], b[1]);
      r->setPivot(b[2]);
      r->setAnchoredPosition({0, 0});
      // A bar whose anchors share one y spans the width, so only its height comes from frameWidth;
      // the side bars are the reverse. Each pivot sits on the frame's outer edge, so the bar grows
      // inwards from there.
      const bool horizontal = b[0].y == b[1].y;
      r->setSizeDelta(horizontal ? Vec2{0, frameWidth} : Vec2{frameWidth, 0});
      auto* image = bar->addComponent<Image>();
      image->color = frameColor;
      image->raycastTarget = false;
    }
    frame_ = frame;
  }
  GameObject* frame = frame_.get();
  if (!f) {
    frame->setActive(false);
    return;
  }
  if (frameOn_.get() != &f->gameObject()) {
    frame->transform().setParent(&f->gameObject().transform(), false);
    frameOn_ = &f->gameObject();
  }
  // The frame is itself one of the children, so this index makes it the last, also when the
  // control has gained children since.
  frame->transform().setSiblingIndex(f->gameObject().transform().childCount() - 1);
  auto* r = frame->getComponent<RectTransform>();
  r->setAnchors({0, 0}, {1, 1});
  r->setPivot({0.5f, 0.5f});
  r->setAnchoredPosition({0, 0});
  // With stretched anchors the size is the control's plus this delta: a width of 4 turns a 100 x
  // 40 control into a 108 x 48 frame, and the bars lie just outside the control.
  r->setSizeDelta({frameWidth * 2, frameWidth * 2});
  frame->setActive(true);
}

bool Navigator::move(NavDirection d) {
  Selectable* from = focus_.get();
  const std::vector<Selectable*> all = controls();
  // With no focus yet, any direction just picks the first control.
  if (!from) {
    if (all.empty()) return false;
    setFocus(all.front());
    return true;
  }
  const UiRect a = screenRect(*from);
  const Vec2 dir = d == NavDirection::Up     ? Vec2{0, -1}
                   : d == NavDirection::Down ? Vec2{0, 1}
                   : d == NavDirection::Left ? Vec2{-1, 0}
                                             : Vec2{1, 0};
  Selectable* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (Selectable* s : all) {
    if (s == from) continue;
    const UiRect b = screenRect(*s);
    const Vec2 delta = b.centre() - a.centre();
    const float along = glm::dot(delta, dir);
    // Compares centres: a control must lie more than one pixel ahead, so neighbours in the same
    // row are no candidates for up or down.
    if (along <= 1) continue;
    // The gap between the edges across the direction: a control in the same
    // row or column costs only its distance.
    const float across = std::fabs(dir.x) > 0 ? std::max({0.f, b.min.y - a.max.y, a.min.y - b.max.y})
                                              : std::max({0.f, b.min.x - a.max.x, a.min.x - b.max.x});
    // Sideways gaps count three times. Going right, a control 200 pixels ahead in the same row
    // costs 200, while one 100 ahead but 40 below the row costs 100 + 120 = 220 and loses. On
    // equal cost the earlier one in controls() stays.
    const float cost = along + across * 3;
    if (cost < bestCost) {
      bestCost = cost;
      best = s;
    }
  }
  if (!best) return false;
  setFocus(best);
  return true;
}

void Navigator::activate() {
  Selectable* f = focus_.get();
  if (!f || !f->isInteractable()) return;
  // A text field has to take the typing focus; the others get the same call as a click.
  if (f->is<InputField>())
    static_cast<InputField*>(f)->focus();
  else
    f->pointerClick(PointerEvent{});
}

void Navigator::goBack() {
  for (const MethodCall& call : back) call.invoke(&gameObject());
}

// Falls back to the first control when `first` is unset or carries no Selectable. A `first` that
// cannot be used now is replaced by the next onUpdate.
void Navigator::onStart() {
  if (GameObject* o = first.get())
    if (auto* s = o->getComponent<Selectable>()) {
      setFocus(s);
      return;
    }
  const auto all = controls();
  if (!all.empty()) setFocus(all.front());
}

// Hides only the frame; focus_ is kept, and onUpdate shows the frame there again once the
// component is enabled.
void Navigator::onDisable() {
  if (GameObject* frame = frame_.get()) frame->setActive(false);
}

void Navigator::onUpdate() {
  const auto* in = world().service<InputState>();
  // A focus that went away (its window closed, it was hidden) goes to the first control.
  if (Selectable* f = focus_.get(); !f || !f->isActiveAndEnabled() || !f->isInteractable()) {
    const auto all = controls();
    setFocus(all.empty() ? nullptr : all.front());
  } else if (GameObject* frame = frame_.get(); frame && !frame->activeSelf()) {
    placeFrame();
  }
  // The focus repair above runs for covered navigators too; only input is kept for the top one.
  if (!in || !isTop()) return;

  // While a field takes typing, its keys are its own (and the Return that
  // ends the edit is not a press as well).
  UiSystem* ui = system(world());
  const bool typing = ui && ui->focusedField();
  // wasTyping_ holds input back for one more frame after the typing ends.
  if (typing || wasTyping_) {
    wasTyping_ = typing;
    return;
  }

  const Vec2 mouse = in->mousePosition();
  // Only a moving mouse takes the focus, so one at rest does not undo key steps. lastMouse_ starts
  // at -1, which makes the first frame just record the position.
  if (ui && mouse != lastMouse_ && lastMouse_.x >= 0) {
    for (const Transform* t = ui->widgetAt(world(), mouse) ? &ui->widgetAt(world(), mouse)->transform() : nullptr; t;
         t = t->parent())
      if (auto* s = t->gameObject().getComponent<Selectable>()) {
        // Climbing from the widget hit finds the button around a label. The nearest Selectable
        // ends the search even if it is refused for being disabled or outside this navigator.
        if (s != focus_.get() && s->isInteractable() && t->isChildOf(&transform())) setFocus(s);
        break;
      }
  }
  lastMouse_ = mouse;

  bool any = false;
  // The break allows one direction per frame, so on a diagonal the earlier in this list wins.
  for (NavDirection d : {NavDirection::Up, NavDirection::Down, NavDirection::Left, NavDirection::Right}) {
    if (!pressedNow(*in, d)) continue;
    any = true;
    const float before = held_;
    // Unscaled time keeps the repeat running while the game's time scale is zero.
    held_ += world().time().unscaledDelta;
    const bool first = before == 0;
    // Repeats when held_ crosses into a new interval counted from repeatDelay: with 0.35 and 0.15
    // that is at 0.50, 0.65 and so on. A long frame that crosses several still gives one step.
    const bool repeat = before >= repeatDelay &&
                        std::floor((before - repeatDelay) / repeatInterval) != std::floor((held_ - repeatDelay) / repeatInterval);
    if (first || repeat) move(d);
    break;
  }
  if (!any) held_ = 0;

  // After the move: a step and a press that arrive in one frame press the
  // control stepped to, as they were meant.
  if (in->keyDown("Return") || in->keyDown("Keypad Enter") || in->gamepadButton(GamepadButton::South).down) {
    activate();
    return;
  }
  if (in->keyDown("Escape") || in->gamepadButton(GamepadButton::East).down) goBack();
}

void Navigator::registerType(ClassBuilder<Navigator>& c) {
  c.field("back", &Navigator::back)
      .field("first", &Navigator::first)
      .field("frameColor", &Navigator::frameColor)
      .field("frameWidth", &Navigator::frameWidth)
      .field("repeatDelay", &Navigator::repeatDelay)
      .field("repeatInterval", &Navigator::repeatInterval);
}

}  // namespace engine::ui
