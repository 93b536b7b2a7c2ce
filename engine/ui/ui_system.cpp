/*
 * Turns the mouse and touches of the world's input state into presses, drags and clicks on
 * widgets, and rebuilds the overlay that shows them. Both frame phases begin with a fresh layout.
 * The pointer phase then drives one Pointer record per mouse or finger through down, move and up,
 * and hands wheel steps and typed text on. Hit tests walk the collected widget list from its end
 * and drawing walks it from its start, so what is painted last is hit first.
 */
#include "engine/ui/ui.h"

#include <algorithm>

#include "engine/platform/input.h"
#include "engine/ui/internal/painter.h"

namespace engine::ui {

namespace {

// A press needs to travel this far (pixels) before it turns into a drag of a
// control above the pressed one; the pressed control's own drags start at once.
constexpr float kDragThreshold = 10;

// Climbs from the object through its parents to the nearest active control; a null start gives
// null. With `dragging` set, controls that do not drag themselves are passed over, so a press and
// its drag can belong to two different controls.
Control* firstControl(GameObject* from, bool dragging) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    for (Control* c : t->gameObject().getComponents<Control>())
      if (c->isActiveAndEnabled() && !c->isDestroyed() && (!dragging || c->dragsItself())) return c;
  }
  return nullptr;
}

// Tells the behaviours of this one object; parents are not visited.
void deliverToBehaviours(GameObject& o, bool down) {
  // Copied first: a callback may add components.
  std::vector<Behaviour*> list;
  for (const auto& c : o.components())
    if (c->is<Behaviour>() && c->isActiveAndEnabled() && !c->isDestroyed()) list.push_back(static_cast<Behaviour*>(c.get()));
  for (Behaviour* b : list) {
    // An earlier callback in this loop may have destroyed this one.
    if (b->isDestroyed()) continue;
    if (down) b->onPointerDown();
    else b->onPointerUp();
  }
}

bool takesRays(const GameObject& o) {
  for (const auto& c : o.components())
    if (!c->isDestroyed() && c->enabled() && c->is<Graphic>() && static_cast<const Graphic&>(*c).raycastTarget) return true;
  return false;
}

}  // namespace

// The record outlives the release and is reused by the next press with the same id. Widgets are
// held through Ref because they can go away between frames.
struct UiSystem::Pointer {
  bool mouse = true;
  int id = 0;
  bool down = false;
  Vec2 position{0, 0};
  Vec2 pressPosition{0, 0};
  Ref<GameObject> pressObject;  // its behaviours got onPointerDown
  Ref<Control> press;           // got pointerDown; clicks go here
  Ref<Control> drag;            // takes the drags
  bool dragging = false;
  // Set by a press that hits a widget; cleared when the drag passes to another control, at release
  // and at scene unload.
  bool eligibleForClick = false;
  bool onWidget = false;

  PointerEvent event(Vec2 delta = {0, 0}) const { return {mouse, id, position, delta, pressPosition}; }
};

// Constructor and destructor are defined here because the header only declares Pointer and Impl,
// and unique_ptr needs the full types to delete them.
UiSystem::UiSystem() : impl_(std::make_unique<Impl>()) {}
UiSystem::~UiSystem() = default;

UiSystem* system(World& world) { return world.subsystem<UiSystem>(); }

// The service is looked up at each call, so a shared font system added later takes over from the
// own one.
text::FontSystem& UiSystem::fonts(World& world) {
  if (auto* shared = world.service<text::FontSystem>()) return *shared;
  if (!ownFonts_) {
    ownFonts_ = std::make_unique<text::FontSystem>();
    ownFonts_->loadDefaultFonts();
  }
  return *ownFonts_;
}

// The new field is stored before the old one's endEdit runs, so whatever that calls already sees
// the new focus.
void UiSystem::setFocus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  focused_ = Ref<InputField>(field);
  if (old && old->focused()) old->endEdit();
}

// The id is ignored for the mouse, which has a single record. Records sit behind unique_ptr, so a
// reference stays good when a new finger makes the vector grow.
UiSystem::Pointer& UiSystem::pointer(bool mouse, int id) {
  for (auto& p : pointers_)
    if (p->mouse == mouse && (mouse || p->id == id)) return *p;
  pointers_.push_back(std::make_unique<Pointer>());
  pointers_.back()->mouse = mouse;
  pointers_.back()->id = id;
  return *pointers_.back();
}

bool UiSystem::pointerOnWidget(bool mouse, int id) const {
  for (const auto& p : pointers_)
    if (p->mouse == mouse && (mouse || p->id == id)) return p->down && p->onWidget;
  return false;
}

// Runs in a fixed order: canvases, then layout groups from the end of the list, then rectangles
// and controls from its start. The last pass goes forward so that a parent's rectangle is set
// before those of its children.
void UiSystem::layout(World& world) {
  for (Canvas* c : canvasesInOrder(world)) c->place();
  const std::vector<WidgetEntry> entries = collectWidgets(world);
  // Lists size themselves to their children before their parents place them.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    for (LayoutGroup* g : it->object->getComponents<LayoutGroup>())
      if (g->enabled()) g->arrange();
  for (const WidgetEntry& e : entries) {
    if (e.rect && e.rect->enabled()) e.rect->applyLayout();
    for (Control* c : e.object->getComponents<Control>())
      if (c->isActiveAndEnabled()) c->refresh();
  }
}

// The object returned carries the graphic that was hit, not necessarily a control; callers climb
// from it with firstControl.
GameObject* UiSystem::widgetAt(World& world, Vec2 pixel) {
  const std::vector<WidgetEntry> entries = collectWidgets(world);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (takesRayAt(*it, pixel)) return it->object;
  return nullptr;
}

// The caller sets p.position first; it becomes the press point from which the drag distance is
// measured.
void UiSystem::pointerDown(World& world, Pointer& p) {
  p.down = true;
  p.pressPosition = p.position;
  p.press = {};
  p.drag = {};
  p.pressObject = {};
  p.dragging = false;
  GameObject* hit = widgetAt(world, p.position);
  p.onWidget = hit != nullptr;
  Control* c = firstControl(hit, false);
  // A press anywhere but on the focused field ends its editing. This stands before the return
  // below so that a press on empty space does it too.
  if (InputField* f = focused_.get(); f && static_cast<Control*>(f) != c) f->endEdit();
  if (!hit) return;
  // Behaviours are told on the control's object if one was found, otherwise on the hit object
  // itself.
  GameObject& target = c ? c->gameObject() : *hit;
  p.pressObject = Ref<GameObject>(&target);
  p.press = Ref<Control>(c);
  p.drag = Ref<Control>(firstControl(hit, true));
  p.eligibleForClick = true;
  if (c) {
    // A count, not a flag: two fingers on one button make 2, and lifting one leaves 1.
    c->pressCount_ += 1;
    c->pointerDown(p.event());
  }
  deliverToBehaviours(target, true);
}

// The position is stored even when nothing is dragged, so the next delta covers only the newest
// step.
void UiSystem::pointerMove(World&, Pointer& p, Vec2 position) {
  const Vec2 delta = position - p.position;
  p.position = position;
  if (!p.down) return;
  Control* d = p.drag.get();
  if (!d) return;
  Control* c = p.press.get();
  if (!p.dragging) {
    // Measured from the press point. Pressed at x = 100, a move to 106 is 6 pixels and does
    // nothing; the next, to 112, makes 12 and starts the drag, with a delta of 6.
    if (d != c && glm::length(p.position - p.pressPosition) < kDragThreshold) return;
    p.dragging = true;
    if (c && d != c) {
      // The drag belongs to the list now: the pressed control lets go, no click.
      c->pressCount_ -= 1;
      c->pointerUp(p.event());
      if (GameObject* o = p.pressObject.get()) deliverToBehaviours(*o, false);
      // Emptied so that pointerUp does not release the same control a second time.
      p.press = {};
      p.pressObject = {};
      p.eligibleForClick = false;
    }
  }
  d->pointerDrag(p.event(delta));
}

// The pressed control hears first, then the behaviours, then the click follows, and last a
// separate drag control learns that its drag ended.
void UiSystem::pointerUp(World& world, Pointer& p) {
  if (!p.down) return;
  p.down = false;
  Control* c = p.press.get();
  if (c) {
    c->pressCount_ -= 1;
    c->pointerUp(p.event());
  }
  if (GameObject* o = p.pressObject.get()) deliverToBehaviours(*o, false);
  if (p.eligibleForClick && (c || p.pressObject)) {
    // A click counts when the release lands on the same control.
    GameObject* hit = widgetAt(world, p.position);
    // Controls are compared, not the objects hit: pressing a button's label and releasing on its
    // picture is still a click.
    Control* again = firstControl(hit, false);
    if (c && again == c && !c->isDestroyed()) c->pointerClick(p.event());
  }
  // When the pressed control was also the dragged one, it has had its pointerUp above.
  if (Control* d = p.drag.get(); d && d != c && p.dragging) d->pointerUp(p.event());
  p.press = {};
  p.drag = {};
  p.pressObject = {};
  p.dragging = false;
  p.eligibleForClick = false;
}

void UiSystem::pointerPhase(World& world) {
  layout(world);
  InputState* in = world.service<InputState>();
  if (!in) return;

  Pointer& m = pointer(true, 0);
  const Vec2 mousePos = in->mousePosition();
  // Press and release in the same frame both run, down before up, so a quick click is not lost.
  if (in->mouseDown(MouseButton::Left)) {
    if (m.down) pointerUp(world, m);
    m.position = mousePos;
    pointerDown(world, m);
  } else if (m.down && mousePos != m.position) {
    pointerMove(world, m, mousePos);
  }
  if (in->mouseUp(MouseButton::Left)) {
    // The last stretch is sent as a move first, so a drag reaches the release point.
    if (mousePos != m.position) pointerMove(world, m, mousePos);
    pointerUp(world, m);
  }
  if (!m.down) m.position = mousePos;
  if (in->wheel() != 0) {
    // The wheel step climbs from the widget under the mouse until a control reports that it used
    // it.
    for (Control* c = firstControl(widgetAt(world, mousePos), false); c;) {
      if (c->wheel(in->wheel())) break;
      Transform* parent = c->transform().parent();
      c = parent ? firstControl(&parent->gameObject(), false) : nullptr;
    }
  }

  for (const Touch& t : in->touches()) {
    Pointer& p = pointer(false, t.id);
    switch (t.phase) {
      case TouchPhase::Began:
        if (p.down) pointerUp(world, p);  // the id was reused before its end was seen
        p.position = t.position;
        pointerDown(world, p);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (p.down && t.position != p.position) pointerMove(world, p, t.position);
        break;
      case TouchPhase::Ended:
        if (!p.down) {
          // Down and up between two frames: a tap all the same.
          p.position = t.position;
          pointerDown(world, p);
        } else if (t.position != p.position) {
          pointerMove(world, p, t.position);
        }
        pointerUp(world, p);
        break;
    }
  }
  // Fingers that left the input without an end (a scene reset the input).
  for (auto& p : pointers_)
    if (!p->mouse && p->down && !in->touch(p->id)) pointerUp(world, *p);

  if (InputField* f = focused_.get()) {
    if (!f->isActiveAndEnabled()) setFocus(nullptr);
    else f->type(in->text(), in->keyDown("Backspace"), in->keyDown("Return") || in->keyDown("Keypad Enter"));
  }
  // focused_ is read again here because the lines above may have changed it; the input state is
  // told only on a change.
  if (in->textInputActive() != bool(focused_)) in->setTextInputActive(bool(focused_));
}

// The overlay is emptied and filled anew each time, so nothing drawn into it carries over from the
// last frame.
void UiSystem::render(World& world) {
  layout(world);
  RenderSystem* rs = world.subsystem<RenderSystem>();
  if (!rs) return;
  render::RenderWorld* rw = &rs->renderWorld();
  impl_->bind(rw);
  rw->overlay().clear();
  Painter painter(world, *rs, *this);
  for (const WidgetEntry& e : collectWidgets(world)) {
    painter.begin(e);
    for (Graphic* g : e.object->getComponents<Graphic>())
      if (g->enabled()) g->draw(painter);
  }
  // Lifts whatever clipping the last widget left set.
  rw->overlay().setScissor(std::nullopt);
  for (Text3D* t : texts3d_) t->sync(*rw);
}

void UiSystem::sceneUnloading(World&) {
  // Presses of the old scene's widgets end with it; a finger still down
  // starts nothing new until it is lifted.
  for (auto& p : pointers_) {
    // `down` stays true, but with these empty the finger's later moves and its release reach no
    // widget.
    p->press = {};
    p->drag = {};
    p->pressObject = {};
    p->eligibleForClick = false;
  }
  // Cleared directly, not through setFocus, so endEdit is not run on a field of the scene being
  // unloaded.
  focused_ = {};
}

// Runs down, up and click in one call without a Pointer record or a hit test, so a widget covered
// by another can be pressed as well.
bool press(GameObject& widget) {
  Control* c = firstControl(&widget, false);
  if (!c && !takesRays(widget)) return false;
  World& world = widget.world();
  if (UiSystem* s = system(world))
    if (InputField* f = s->focusedField(); f && static_cast<Control*>(f) != c) f->endEdit();
  PointerEvent e;
  if (const RectTransform* rt = widget.getComponent<RectTransform>()) e.position = rt->localToScreen(rt->rect().centre());
  e.pressPosition = e.position;
  GameObject& target = c ? c->gameObject() : widget;
  // Tested again before each step, since the callbacks in between may destroy the control.
  const Ref<Control> control(c);
  if (control) control->pointerDown(e);
  deliverToBehaviours(target, true);
  if (control) control->pointerUp(e);
  deliverToBehaviours(target, false);
  if (control) control->pointerClick(e);
  return true;
}

// The three alphas are multiplied, so a single zero hides the text: 1 * 0.5 * 0 leaves it out.
std::vector<std::string> visibleTexts(World& world) {
  std::vector<std::string> out;
  for (const WidgetEntry& e : collectWidgets(world))
    for (Text* t : e.object->getComponents<Text>())
      if (t->enabled() && !t->text.empty() && t->color.a * t->tint.a * e.alpha > 0) out.push_back(t->text);
  return out;
}

std::vector<std::string> worldTexts(World& world) {
  std::vector<std::string> out;
  const UiSystem* s = system(world);
  // A copy, so sorting leaves the system's own list in the order the texts went live.
  std::vector<Text3D*> texts = s ? s->texts3d() : world.findObjectsOfType<Text3D>();
  // In creation order, whenever each went live.
  std::stable_sort(texts.begin(), texts.end(),
                   [](const Text3D* a, const Text3D* b) { return a->gameObject().serial() < b->gameObject().serial(); });
  for (Text3D* t : texts)
    if (t->enabled() && !t->text.empty() && t->color.a > 0) out.push_back(t->text);
  return out;
}

void registerUiTypes() {
  registerClass<RectTransform>();
  registerClass<Canvas>();
  registerClass<CanvasGroup>();
  registerClass<Graphic>();
  registerClass<Image>();
  registerClass<RawImage>();
  registerClass<Text>();
  registerClass<PressBlocker>();
  registerClass<Control>();
  registerClass<Selectable>();
  registerClass<Button>();
  registerClass<Toggle>();
  registerClass<Slider>();
  registerClass<InputField>();
  registerClass<ScrollView>();
  registerClass<LayoutGroup>();
  registerClass<LinearLayout>();
  registerClass<VerticalLayout>();
  registerClass<HorizontalLayout>();
  registerClass<GridLayout>();
  registerClass<OnScreenStick>();
  registerClass<WalkStick>();
  registerClass<LookPad>();
  registerClass<Text3D>();
  registerClass<Navigator>();
}

}  // namespace engine::ui
