/*
 * Turns presses, drags, wheel steps and typed text into changes of widget state and into calls.
 * Toggle and Slider store the new state, run refresh() to bring their visuals in line and only
 * then notify, so a callback reads the new state. Bound MethodCalls run first and code listeners
 * after them; the bindings find their component by name at the moment of the call. InputField also
 * keeps its focus in step with the widget system, and ScrollView moves its content first and pulls
 * it back inside afterwards.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/text/utf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"

namespace engine {

// ---- method calls ---------------------------------------------------------------

bool FieldCodec<MethodCall>::read(const Json& j, MethodCall& v, RefContext& ctx) {
  // Only the method name is required. A false result can leave v partly filled, because the fields
  // are stored as they are parsed.
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) return false;
  // Starting from a fresh value keeps an old class, target or argument from surviving when the new
  // JSON omits that key.
  v = MethodCall{};
  v.method = j["method"].get<std::string>();
  if (j.contains("class")) {
    if (!j["class"].is_string()) return false;
    v.className = j["class"].get<std::string>();
  }
  // Only a missing key selects the control's own object. A target that is given but resolves to
  // nothing does not fall back to it, and invoke() then fails.
  if (j.contains("target")) {
    if (!FieldCodec<Ref<GameObject>>::read(j["target"], v.target, ctx)) return false;
  } else {
    v.onSelf = true;
  }
  if (j.contains("arg")) {
    const Json& a = j["arg"];
    if (a.is_number()) {
      v.argKind = MethodCall::ArgKind::Number;
      v.number = a.get<double>();
    } else if (a.is_string()) {
      v.argKind = MethodCall::ArgKind::Text;
      // Text stays text even if it looks like a number; invoke() does not parse it for a method
      // that takes an int or float.
      v.text = a.get<std::string>();
    } else if (a.is_object() || a.is_null()) {
      // A null counts as an object argument, not as a missing one, so invoke() passes the
      // reference and ignores the dynamic value.
      v.argKind = MethodCall::ArgKind::Object;
      if (!FieldCodec<Ref<GameObject>>::read(a, v.object, ctx)) return false;
    } else {
      return false;
    }
  }
  return true;
}

Json FieldCodec<MethodCall>::write(const MethodCall& v) {
  Json j{{"method", v.method}};
  // Mirrors read(): leaving the key out is what brings onSelf back on loading, so a target that is
  // merely empty must still be written.
  if (!v.onSelf) j["target"] = FieldCodec<Ref<GameObject>>::write(v.target);
  if (!v.className.empty()) j["class"] = v.className;
  switch (v.argKind) {
    case MethodCall::ArgKind::None: break;
    case MethodCall::ArgKind::Number: j["arg"] = v.number; break;
    case MethodCall::ArgKind::Text: j["arg"] = v.text; break;
    case MethodCall::ArgKind::Object: j["arg"] = FieldCodec<Ref<GameObject>>::write(v.object); break;
  }
  return j;
}

void FieldCodec<MethodCall>::copy(const MethodCall& a, MethodCall& b, RefContext& ctx) {
  // The assignment covers the plain fields. The two references are then copied again through their
  // codec, which needs ctx; a further Ref field would need its own line here.
  b = a;
  FieldCodec<Ref<GameObject>>::copy(a.target, b.target, ctx);
  FieldCodec<Ref<GameObject>>::copy(a.object, b.object, ctx);
}

// Resolves in three steps: the object, then the first live component whose class has the method,
// then the argument in the kind that method takes. Each step that fails logs a warning and returns
// false before anything is called.
bool MethodCall::invoke(GameObject* self, const MethodArg& dynamic) const {
  GameObject* o = onSelf ? self : target.get();
  if (!o || o->isDestroyed()) {
    log::warn(self ? self->path() : "ui", "call of " + method + ": its target is gone");
    return false;
  }
  const TypeInfo* only = nullptr;
  if (!className.empty()) {
    const ClassInfo* ci = registry().find(className);
    if (!ci) {
      log::warn(o->path(), "call of " + method + ": no class " + className);
      return false;
    }
    only = ci->type;
  }
  Component* chosen = nullptr;
  const MethodInfo* m = nullptr;
  for (const auto& c : o->components()) {
    // Components are tried in the object's order and the first match wins, so className matters
    // when two of them share a method name. Whether a component is enabled is not asked.
    if (c->isDestroyed() || (only && !c->type()->isA(only))) continue;
    const ClassInfo* ci = registry().find(c->type());
    if (const MethodInfo* found = ci ? ci->findMethod(method) : nullptr) {
      chosen = c.get();
      m = found;
      break;
    }
  }
  if (!chosen) {
    log::warn(o->path(), "call of " + method + ": no component has that method");
    return false;
  }
  MethodArg arg;
  // An empty kind means the method takes no argument.
  const std::string& k = m->argKind;
  bool fits = true;
  switch (argKind) {
    case ArgKind::None:
      // The dynamic value is fitted between int and float: a slider's 2.6 reaches an int method as
      // 3, and a toggle's 1 reaches a float method as 1.0. A method without an argument simply
      // drops the value, so it can be bound to a slider too.
      if (k == "int" && std::holds_alternative<float>(dynamic)) arg = int(std::lround(std::get<float>(dynamic)));
      else if (k == "float" && std::holds_alternative<int>(dynamic)) arg = float(std::get<int>(dynamic));
      else if (!k.empty()) arg = dynamic;
      break;
    // An argument written in the binding must match the method's kind and replaces the dynamic
    // value; a number still serves both int and float.
    case ArgKind::Number:
      if (k == "int") arg = int(std::llround(number));
      else if (k == "float") arg = float(number);
      else fits = false;
      break;
    case ArgKind::Text:
      if (k == "text") arg = text;
      else fits = false;
      break;
    case ArgKind::Object:
      if (k == "object") arg = object.get();
      else fits = false;
      break;
  }
  if (!fits) {
    log::warn(o->path(), "call of " + method + ": takes " + (k.empty() ? "no argument" : k));
    return false;
  }
  return callMethod(*chosen, method, arg);
}

// ---- Selectable -----------------------------------------------------------------------

void Selectable::registerType(ClassBuilder<Selectable>& c) {
  c.field("interactable", &Selectable::interactable)
      .field("targetGraphic", &Selectable::targetGraphic)
      .field("normalColor", &Selectable::normalColor)
      .field("pressedColor", &Selectable::pressedColor)
      .field("disabledColor", &Selectable::disabledColor);
}

// The walk starts at the control's own object. One enabled group that refuses is enough, and a
// nearer group that allows interaction cannot overrule it.
bool Selectable::isInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

void Selectable::refresh() {
  Graphic* g = targetGraphic ? targetGraphic.get() : getComponent<Graphic>();
  if (!g) return;
  // Disabled wins over pressed. The result goes into tint, which is separate from the graphic's
  // own color, so the authored color is kept.
  g->tint = !isInteractable() ? disabledColor : pressed() ? pressedColor : normalColor;
}

// ---- Button ----------------------------------------------------------------------------

void Button::registerType(ClassBuilder<Button>& c) {
  c.field("onClick", &Button::onClick);
}

void Button::click() {
  if (isDestroyed() || !isActiveAndEnabled() || !isInteractable()) return;
  for (const MethodCall& call : onClick) call.invoke(&gameObject());
  // A listener may add or clear listeners: run the ones there were.
  const auto listeners = listeners_;
  // Calling an empty std::function throws, so empty entries are skipped.
  for (const auto& f : listeners)
    if (f) f();
}

// ---- Toggle -------------------------------------------------------------------------------

void Toggle::registerType(ClassBuilder<Toggle>& c) {
  c.field("isOn", &Toggle::isOn).field("graphic", &Toggle::graphic).field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::setIsOn(bool on, bool notify) {
  // Setting the current state again neither refreshes nor notifies, which also stops a listener
  // that sets the same state from looping.
  if (on == isOn) return;
  isOn = on;
  refresh();
  if (!notify) return;
  for (const MethodCall& call : onValueChanged) call.invoke(&gameObject(), MethodArg{on ? 1 : 0});
  const auto listeners = listeners_;
  for (const auto& f : listeners)
    if (f) f(on);
}

void Toggle::pointerClick(const PointerEvent&) {
  if (isInteractable()) setIsOn(!isOn);
}

void Toggle::refresh() {
  Selectable::refresh();
  // setActive is called only on a difference, since refresh() runs in every layout step.
  if (GameObject* g = graphic.get(); g && g->activeSelf() != isOn) g->setActive(isOn);
}

// ---- Slider ----------------------------------------------------------------------------------

void Slider::registerType(ClassBuilder<Slider>& c) {
  c.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("direction", &Slider::direction)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("value", &Slider::value_)
      .field("onValueChanged", &Slider::onValueChanged);
}

void Slider::setValue(float v, bool notify) {
  // The ends may be given in either order, but std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Compared after clamping and rounding, so a drag from 2 to 2.2 with wholeNumbers stays at 2 and
  // notifies nobody.
  if (v == value_) return;
  value_ = v;
  refresh();
  if (!notify) return;
  for (const MethodCall& call : onValueChanged) call.invoke(&gameObject(), MethodArg{v});
  const auto listeners = listeners_;
  for (const auto& f : listeners)
    if (f) f(v);
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. Swapped ends work as they are: from 10 to 0, a value of 4
  // gives (4 - 10) / (0 - 10) = 0.6.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n, bool notify) {
  setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f), notify);
}

void Slider::setFromPointer(Vec2 pixel) {
  const RectTransform* rt = getComponent<RectTransform>();
  if (!rt || !isInteractable()) return;
  const auto local = rt->screenToLocal(pixel);
  if (!local) return;
  const UiRect r = rt->rect();
  // Position as a fraction of the rectangle, with a floor on the size against division by zero. In
  // a rectangle from -50 to 50, a local x of 25 gives 0.75, which RightToLeft turns into 0.25.
  // Drags past the ends are clamped in setNormalizedValue().
  const Vec2 f = (*local - r.min) / glm::max(r.size(), Vec2{1e-6f});
  float n = 0;
  switch (direction) {
    case SliderDirection::LeftToRight: n = f.x; break;
    case SliderDirection::RightToLeft: n = 1 - f.x; break;
    case SliderDirection::BottomToTop: n = f.y; break;
    case SliderDirection::TopToBottom: n = 1 - f.y; break;
  }
  setNormalizedValue(n);
}

void Slider::pointerDown(const PointerEvent& e) { setFromPointer(e.position); }
void Slider::pointerDrag(const PointerEvent& e) { setFromPointer(e.position); }

void Slider::refresh() {
  Selectable::refresh();
  const float n = normalizedValue();
  const bool horizontalBar = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // The fill is stretched through its anchors along the bar's axis and spans the whole other axis.
  // At n = 0.25 it covers 0 to 0.25, or 0.75 to 1 when reversed.
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    const int axis = horizontalBar ? 0 : 1;
    if (reversed) lo[axis] = 1 - n;
    else hi[axis] = n;
    if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->setAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    // Both handle anchors share one point along the bar, so the handle follows the value without
    // being stretched in that direction.
    const float at = reversed ? 1 - n : n;
    const Vec2 lo = horizontalBar ? Vec2{at, 0} : Vec2{0, at};
    const Vec2 hi = horizontalBar ? Vec2{at, 1} : Vec2{1, at};
    if (handle->anchorMin() != lo || handle->anchorMax() != hi) handle->setAnchors(lo, hi);
  }
}

// ---- InputField -----------------------------------------------------------------------------

void InputField::registerType(ClassBuilder<InputField>& c) {
  c.field("text", &InputField::text_)
      .field("characterLimit", &InputField::characterLimit)
      .field("textComponent", &InputField::textComponent)
      .field("placeholder", &InputField::placeholder)
      .field("onEndEdit", &InputField::onEndEdit);
}

void InputField::setText(std::string t) {
  if (characterLimit > 0 && text::utf16Length(t) > size_t(characterLimit))
    t = text::utf16Substring(t, 0, size_t(characterLimit));
  text_ = std::move(t);
  refresh();
}

// Works in a fixed order: backspace, then new text, then submit. Text that arrives together with
// Return is therefore part of the submitted value.
void InputField::type(std::string_view utf8, bool backspace, bool submit) {
  bool changed = false;
  if (backspace && !text_.empty()) {
    // Back over UTF-8 continuation bytes to drop one whole character.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    // For "a" followed by a two-byte character, cut goes from 2 back to 1 and "a" is left.
    text_.erase(cut);
    changed = true;
  }
  // Counted after the backspace, so the room it freed can be used at once.
  size_t units = text::utf16Length(text_);
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    // decodeUtf8 moves i forward, which is why the loop has no increment and start is remembered
    // for the copy below.
    const char32_t c = text::decodeUtf8(utf8, i);
    if (c < 0x20 || c == 0x7F) continue;  // control characters are keys, not text
    // Characters above 0xFFFF take two UTF-16 units. With a limit of 5 and 4 units used, such a
    // character does not fit, and input stops there instead of letting later, shorter ones in.
    const size_t n = c > 0xFFFF ? 2 : 1;
    if (characterLimit > 0 && units + n > size_t(characterLimit)) break;
    text_.append(utf8.substr(start, i - start));
    units += n;
    changed = true;
  }
  if (changed) refresh();
  if (submit) endEdit();
}

void InputField::focus() {
  if (isDestroyed() || !isActiveAndEnabled() || focused_) return;
  focused_ = true;
  if (ui::UiSystem* s = ui::system(world())) s->setFocus(this);
}

void InputField::endEdit() {
  if (!focused_) return;
  // Cleared before anything else is called, so a nested endEdit() from a callback returns at once
  // and an edit is reported once.
  focused_ = false;
  if (ui::UiSystem* s = ui::system(world()); s && s->focusedField() == this) s->setFocus(nullptr);
  // A copy, so a callback that calls setText() does not change what the remaining ones receive.
  const std::string value = text_;
  for (const MethodCall& call : onEndEdit) call.invoke(&gameObject(), MethodArg{value});
  const auto listeners = listeners_;
  for (const auto& f : listeners)
    if (f) f(value);
}

void InputField::pointerClick(const PointerEvent&) {
  if (isInteractable()) focus();
}

void InputField::onDisable() {
  // Hiding the field drops the focus without an end-of-edit call: a closing
  // window should not submit what was half typed.
  focused_ = false;
  if (ui::UiSystem* s = ui::system(world()); s && s->focusedField() == this) s->setFocus(nullptr);
}

void InputField::refresh() {
  Selectable::refresh();
  if (Text* t = textComponent.get(); t && t->text != text_) t->text = text_;
  if (GameObject* p = placeholder.get(); p && p->activeSelf() != text_.empty()) p->setActive(text_.empty());
}

// ---- ScrollView ------------------------------------------------------------------------------

void ScrollView::registerType(ClassBuilder<ScrollView>& c) {
  c.field("content", &ScrollView::content)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("clip", &ScrollView::clip)
      .field("wheelStep", &ScrollView::wheelStep);
}

std::optional<UiRect> ScrollView::contentBounds() const {
  const RectTransform* view = getComponent<RectTransform>();
  const RectTransform* c = content.get();
  if (!view || !c) return std::nullopt;
  // The box starts inside out, so the first corner sets both ends. Taking all four corners in the
  // view's space also covers content that is scaled or rotated against the view.
  UiRect b{Vec2{1e30f}, Vec2{-1e30f}};
  for (Vec2 corner : c->screenCorners()) {
    const auto p = view->screenToLocal(corner);
    if (!p) return std::nullopt;
    b.min = glm::min(b.min, *p);
    b.max = glm::max(b.max, *p);
  }
  return b;
}

void ScrollView::scrollBy(Vec2 delta) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (delta == Vec2{0, 0}) return;
  // +x shows what lies further right: the content moves left.
  c->setAnchoredPosition(c->anchoredPosition() + Vec2{-delta.x, delta.y});
  clampContent();
}

// Local y points up here, so the top is max.y while the left is min.x. Content smaller than the
// view is held at the top left. For a view from 0 to 100 and content from -150 to 90, the gap at
// the top gives a shift of +10.
void ScrollView::clampContent() {
  RectTransform* c = content.get();
  const RectTransform* view = getComponent<RectTransform>();
  const auto b = contentBounds();
  if (!c || !view || !b) return;
  const UiRect v = view->rect();
  Vec2 shift{0, 0};
  if (vertical) {
    if (b->size().y <= v.size().y || b->max.y < v.max.y) shift.y = v.max.y - b->max.y;  // fits, or a gap at the top
    else if (b->min.y > v.min.y) shift.y = v.min.y - b->min.y;                          // a gap at the bottom
  }
  if (horizontal) {
    if (b->size().x <= v.size().x || b->min.x > v.min.x) shift.x = v.min.x - b->min.x;
    else if (b->max.x < v.max.x) shift.x = v.max.x - b->max.x;
  }
  // The threshold keeps rounding noise from rewriting the position in each layout step.
  if (std::fabs(shift.x) > 1e-3f || std::fabs(shift.y) > 1e-3f) c->setAnchoredPosition(c->anchoredPosition() + shift);
}

float ScrollView::verticalPosition() const {
  const RectTransform* view = getComponent<RectTransform>();
  const auto b = contentBounds();
  if (!view || !b) return 1;
  const UiRect v = view->rect();
  const float range = b->size().y - v.size().y;
  if (range <= 0) return 1;
  // How far the content reaches below the view, as a share of what cannot be shown. With a view
  // from 0 to 100 and content from -150 to 150, the range is 200 and the result 0.75.
  return std::clamp((v.min.y - b->min.y) / range, 0.f, 1.f);
}

void ScrollView::setVerticalPosition(float p) {
  RectTransform* c = content.get();
  const RectTransform* view = getComponent<RectTransform>();
  const auto b = contentBounds();
  if (!c || !view || !b) return;
  const UiRect v = view->rect();
  const float range = b->size().y - v.size().y;
  if (range <= 0) return;
  // The inverse of verticalPosition(): for a view from 0 to 100 and a range of 200, p = 0.25 puts
  // the content's lower edge at -50. Since p is clamped, no clampContent() is needed. The vertical
  // flag is not consulted.
  const float wantedMin = v.min.y - std::clamp(p, 0.f, 1.f) * range;
  c->setAnchoredPosition(c->anchoredPosition() + Vec2{0, wantedMin - b->min.y});
}

void ScrollView::pointerDrag(const PointerEvent& e) {
  const RectTransform* view = getComponent<RectTransform>();
  if (!view) return;
  // Pointer motion is in pixels and scrollBy() takes canvas units: 30 pixels at scale 2 move the
  // content by 15. The floor avoids dividing by zero.
  const float scale = std::max(view->pixelScale(), 1e-6f);
  // Dragging up (screen y falls) moves the content up: shows what lies below.
  scrollBy(Vec2{-e.delta.x, -e.delta.y} / scale);
}

bool ScrollView::wheel(float steps) {
  if (!vertical || !content) return false;
  // Positive steps show what lies further up: 2 steps of 40 scroll by -80. The wheel counts as
  // used even when the content is already at its end.
  scrollBy({0, -steps * wheelStep});
  return true;
}

}  // namespace engine
