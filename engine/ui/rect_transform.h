#pragma once
// Widget rectangles. A widget's placement lives in its object's Transform
// (as for every object); the RectTransform adds a size and keeps the local
// position tied to the parent's rectangle through anchors:
//   size          = parent size * (anchorMax - anchorMin) + sizeDelta
//   localPosition = parent size * (lerp(anchorMin, anchorMax, pivot) - parent pivot)
//                   + anchoredPosition            (the pivot, from the parent's pivot)
// Units are canvas units, +x right and +y up. Widgets under an overlay canvas
// have world positions in screen pixels from the bottom-left corner (the
// canvas places its own object), so game code may move widgets by world
// position, local position or anchored position alike: a local position set
// by code is noticed at the next layout and becomes the anchored position.
// Local scale and rotation about z are honoured; they do not change the size.
#include <array>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/scene.h"

namespace engine {

class Canvas;

/// A rectangle in a widget's own space (canvas units, +y up).
struct UiRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 size() const { return max - min; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
  HL_COMPONENT(RectTransform, Component)
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  /// The pivot's offset from the anchors' reference point (see the header comment).
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }

  void setAnchors(Vec2 min, Vec2 max);
  void setAnchorMin(Vec2 v) { setAnchors(v, anchorMax_); }
  void setAnchorMax(Vec2 v) { setAnchors(anchorMin_, v); }
  /// Moves the pivot; the rectangle keeps its place only when the caller
  /// also moves the anchored position (as an editor would not).
  void setPivot(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  void setSizeDelta(Vec2 v);
  /// Sets sizeDelta so that the size becomes `size` under the current parent.
  void setSize(Vec2 size);
  /// Pivot position relative to the parent's pivot (the Transform's local x, y).
  void setLocalPosition(Vec2 p);

  /// Width and height in canvas units (a root canvas: the canvas size).
  Vec2 size() const;
  /// Own rectangle around the pivot: min = -pivot * size.
  UiRect rect() const;
  /// The rectangle's corners in screen pixels (top-left origin, +y down):
  /// bottom-left, top-left, top-right, bottom-right. Zero without a canvas.
  std::array<Vec2, 4> screenCorners() const;
  /// A screen pixel in this widget's own space (none when it has no canvas
  /// or a zero scale).
  std::optional<Vec2> screenToLocal(Vec2 pixel) const;
  bool containsScreenPoint(Vec2 pixel) const;
  /// Own space to screen pixels.
  Vec2 localToScreen(Vec2 local) const;
  Mat4 localToScreenMatrix() const;
  /// Screen pixels per canvas unit along this widget's x axis (scale included).
  float pixelScale() const;

  /// The root canvas this widget is drawn by, or none.
  Canvas* canvas() const;

  /// Re-derives the local position from the anchored position under the
  /// parent's current size, first taking over any local move made by code.
  /// The widget system calls it every frame, parents first.
  void applyLayout();

  static void registerType(ClassBuilder<RectTransform>& c);

 protected:
  void onCreate() override;
  void onFieldsChanged() override;

 private:
  struct ParentRect {
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};
  };
  ParentRect parentRect() const;
  Vec2 localFromAnchored(const ParentRect& p) const;
  /// Takes over a move of the Transform made since the last write.
  void adoptExternalMove();
  void write();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  std::optional<Vec2> written_;  // local x, y this component last wrote
};

/// The RectTransform of an object, or none.
inline RectTransform* rectOf(const GameObject& o) { return o.getComponent<RectTransform>(); }

}  // namespace engine
