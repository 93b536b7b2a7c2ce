#pragma once
// Lists that place their children: vertical, horizontal and grid. Every
// frame the widget system places the active children that have a
// RectTransform, in sibling order, from the top-left corner inside the
// padding (children are anchored to that corner; their pivots are kept).
// With `fitContent` the list also sizes itself to its children along the
// list's direction (a scroll view's content).
#include "engine/core/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/enum_field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// Space inside a list's rectangle, canvas units. Templates: [left, right, top, bottom].
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

template <>
struct FieldCodec<Padding> {
  static const char* kind() { return "padding"; }
  static bool read(const Json& j, Padding& v, RefContext&);
  static Json write(const Padding& v) { return Json::array({v.left, v.right, v.top, v.bottom}); }
  static void copy(const Padding& a, Padding& b, RefContext&) { b = a; }
};

class LayoutGroup : public Component {
  HL_COMPONENT(LayoutGroup, Component)
 public:
  Padding padding;
  /// Where the block of children sits when it is smaller than the rectangle.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitContent = false;

  /// Places the children now (the widget system calls it every frame).
  virtual void arrange() {}
  static void registerType(ClassBuilder<LayoutGroup>& c);

 protected:
  /// Active children with a RectTransform, in sibling order.
  std::vector<RectTransform*> children() const;
  /// Puts a child's rectangle with its top-left corner at `topLeft` (offset
  /// from the list's top-left corner, +y down) and the given size.
  void place(RectTransform& child, Vec2 topLeft, Vec2 size) const;
  /// Resizes the list along the axes asked for so its inside holds `content`.
  void fit(Vec2 content, bool width, bool height);
};

/// A column (or, for HorizontalLayout, a row) of children separated by `spacing`.
class LinearLayout : public LayoutGroup {
  HL_COMPONENT(LinearLayout, LayoutGroup)
 public:
  float spacing = 0;
  /// Stretch each child across the list (width of a column, height of a row).
  bool controlCrossSize = false;

  void arrange() override;
  static void registerType(ClassBuilder<LinearLayout>& c);

 protected:
  virtual bool verticalList() const = 0;
};

class VerticalLayout : public LinearLayout {
  HL_COMPONENT(VerticalLayout, LinearLayout)
 protected:
  bool verticalList() const override { return true; }
};

class HorizontalLayout : public LinearLayout {
  HL_COMPONENT(HorizontalLayout, LinearLayout)
 protected:
  bool verticalList() const override { return false; }
};

/// Cells of one size in rows, left to right, then top to bottom.
class GridLayout : public LayoutGroup {
  HL_COMPONENT(GridLayout, LayoutGroup)
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// Cells per row; 0: as many as fit the width.
  int columns = 0;

  void arrange() override;
  static void registerType(ClassBuilder<GridLayout>& c);
};

}  // namespace engine
