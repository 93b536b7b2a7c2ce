#pragma once
// Controls: widgets that take presses. The widget system sends each pointer
// (the mouse or one finger) to the top-most widget under it that takes rays;
// the press goes to the first control at or above that widget, and so do the
// behaviours' onPointerDown / onPointerUp of that object. A click is a release
// over the same control. A drag that starts on a control which does not drag
// (a button in a list) passes to the first dragging control above it (the
// scroll view) and cancels the click.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/enum_field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace ui {
class UiSystem;
}

/// One pointer's event, in screen pixels (top-left origin, +y down).
struct PointerEvent {
  bool mouse = true;         ///< the mouse, else a finger
  int id = 0;                ///< finger id
  Vec2 position{0, 0};
  Vec2 delta{0, 0};          ///< motion since this pointer's last event
  Vec2 pressPosition{0, 0};  ///< where it went down
};

/// A registered method to call by name, as templates bind buttons:
///   {"target": {"ref": "menu"}, "method": "_Play"}
///   {"target": {"ref": "menu"}, "class": "CanvasGameMode", "method": "_selectEasy", "arg": {"ref": "easy"}}
/// `arg` is a number, a text or an object reference; without `class` the
/// first component of the target whose class has the method is called;
/// without `target` the control's own object is the target.
struct MethodCall {
  enum class ArgKind { None, Number, Text, Object };
  bool onSelf = false;
  Ref<GameObject> target;
  std::string className;
  std::string method;
  ArgKind argKind = ArgKind::None;
  double number = 0;
  std::string text;
  Ref<GameObject> object;

  /// Calls it (`self`: the control's object); `dynamic` is passed when the
  /// call has no argument of its own and the method takes one (a slider's
  /// value). False with a log line when the target is gone or nothing on it
  /// has the method.
  bool invoke(GameObject* self, const MethodArg& dynamic = {}) const;
};

template <>
struct FieldCodec<MethodCall> {
  static const char* kind() { return "method"; }
  static bool read(const Json& j, MethodCall& v, RefContext& ctx);
  static Json write(const MethodCall& v);
  static void copy(const MethodCall& a, MethodCall& b, RefContext& ctx);
};

/// Base of everything that reacts to pointers. The widget system calls these.
class Control : public Behaviour {
  HL_COMPONENT(Control, Behaviour)
 public:
  virtual void pointerDown(const PointerEvent&) {}
  virtual void pointerDrag(const PointerEvent&) {}
  virtual void pointerUp(const PointerEvent&) {}
  virtual void pointerClick(const PointerEvent&) {}
  /// Mouse wheel steps over the control; true when it used them.
  virtual bool wheel(float) { return false; }
  /// Drags go to this control (sliders, scroll views, sticks).
  virtual bool dragsItself() const { return false; }
  /// Takes presses over its own rectangle, with no graphic (sticks).
  virtual bool takesRaysItself() const { return false; }
  /// Called by the widget system in its layout step.
  virtual void refresh() {}
  /// Pressed down by a pointer right now.
  bool pressed() const { return pressCount_ > 0; }

 private:
  friend class ui::UiSystem;
  int pressCount_ = 0;
};

/// A control that can be switched off and tints its graphic.
class Selectable : public Control {
  HL_COMPONENT(Selectable, Control)
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;        ///< none: the graphic on the same object
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Interactable and no alpha group above says otherwise.
  bool isInteractable() const;
  void refresh() override;

  static void registerType(ClassBuilder<Selectable>& c);
};

/// Calls its methods when clicked.
class Button : public Selectable {
  HL_COMPONENT(Button, Selectable)
 public:
  std::vector<MethodCall> onClick;   ///< template bindings, called in order

  /// Code listeners run after the template's calls. Capture Refs, not pointers.
  void addClickListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void removeClickListeners() { listeners_.clear(); }
  /// A click as from a pointer (nothing when not interactable or inactive).
  void click();

  void pointerClick(const PointerEvent&) override { click(); }
  static void registerType(ClassBuilder<Button>& c);

 private:
  std::vector<std::function<void()>> listeners_;
};

/// On/off switch; a click flips it. `graphic` (a tick) is shown while on.
class Toggle : public Selectable {
  HL_COMPONENT(Toggle, Selectable)
 public:
  bool isOn = true;
  Ref<GameObject> graphic;
  /// Methods taking an int get 1 or 0.
  std::vector<MethodCall> onValueChanged;

  void setIsOn(bool on, bool notify = true);
  void addListener(std::function<void(bool)> f) { listeners_.push_back(std::move(f)); }
  void pointerClick(const PointerEvent&) override;
  void refresh() override;
  static void registerType(ClassBuilder<Toggle>& c);

 private:
  std::vector<std::function<void(bool)>> listeners_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
  static constexpr std::array<std::pair<SliderDirection, const char*>, 4> names{
      {{SliderDirection::LeftToRight, "leftToRight"}, {SliderDirection::RightToLeft, "rightToLeft"},
       {SliderDirection::BottomToTop, "bottomToTop"}, {SliderDirection::TopToBottom, "topToBottom"}}};
};

/// A value picked by dragging along the rectangle.
class Slider : public Selectable {
  HL_COMPONENT(Slider, Selectable)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;       ///< stretched from the start to the value
  Ref<RectTransform> handleRect;     ///< anchored at the value
  /// Methods taking a float get the value.
  std::vector<MethodCall> onValueChanged;

  float value() const { return value_; }
  void setValue(float v, bool notify = true);
  /// 0..1 between minValue and maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float n, bool notify = true);
  void addListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }

  void pointerDown(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;
  bool dragsItself() const override { return true; }
  void refresh() override;
  static void registerType(ClassBuilder<Slider>& c);

 private:
  void setFromPointer(Vec2 pixel);
  float value_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

/// One line of typed text. A press focuses it; Return, a press elsewhere or
/// endEdit() ends the edit and calls the end-of-edit methods and listeners.
class InputField : public Selectable {
  HL_COMPONENT(InputField, Selectable)
 public:
  int characterLimit = 0;            ///< UTF-16 units; 0 = no limit
  Ref<Text> textComponent;           ///< shows the text
  Ref<GameObject> placeholder;       ///< shown while the text is empty
  /// Methods taking a text get the text.
  std::vector<MethodCall> onEndEdit;

  const std::string& text() const { return text_; }
  /// Sets the text (cut to the limit); no end-of-edit call.
  void setText(std::string t);
  void addEndEditListener(std::function<void(const std::string&)> f) { listeners_.push_back(std::move(f)); }
  void focus();
  bool focused() const { return focused_; }
  /// Ends a running edit (no call when not focused).
  void endEdit();
  /// Typed text and editing keys of this frame (the widget system calls it
  /// for the focused field).
  void type(std::string_view utf8, bool backspace, bool submit);

  void pointerClick(const PointerEvent&) override;
  void refresh() override;
  static void registerType(ClassBuilder<InputField>& c);

 protected:
  void onDisable() override;

 private:
  std::string text_;
  bool focused_ = false;
  std::vector<std::function<void(const std::string&)>> listeners_;
};

/// Its rectangle is a window onto `content`, moved by drags and the wheel.
/// The content is kept inside: it never leaves a gap at the top or left.
class ScrollView : public Control {
  HL_COMPONENT(ScrollView, Control)
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  bool clip = true;                  ///< draw and press the content only inside the rectangle
  float wheelStep = 40;              ///< canvas units per wheel step

  /// Moves the content by canvas units (+y shows what lies further down).
  void scrollBy(Vec2 delta);
  /// 1 = top, 0 = bottom (1 when everything fits).
  float verticalPosition() const;
  void setVerticalPosition(float p);

  void pointerDrag(const PointerEvent& e) override;
  bool wheel(float steps) override;
  bool dragsItself() const override { return true; }
  void refresh() override { clampContent(); }
  static void registerType(ClassBuilder<ScrollView>& c);

 private:
  /// Content bounds in this widget's own space.
  std::optional<UiRect> contentBounds() const;
  void clampContent();
};

}  // namespace engine
