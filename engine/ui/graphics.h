#pragma once
// Widgets that draw: images, raw images of textures and render targets,
// texts, and an invisible press-taker. Each sits beside a RectTransform and
// draws into its rectangle. A graphic with `raycastTarget` takes presses over
// its rectangle: the top-most one under the pointer receives them.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/scene/enum_field.h"

namespace engine {

namespace ui {
class Painter;
}

/// Base of everything a canvas draws.
class Graphic : public Component {
  HL_COMPONENT(Graphic, Component)
 public:
  Color color{1, 1, 1, 1};  ///< multiplies the picture; alpha 0 draws nothing but still takes presses
  bool raycastTarget = true;

  /// Colour multiplier set by a control's tint (pressed, disabled).
  Color tint{1, 1, 1, 1};

  /// Emits the graphic's triangles (the widget system calls it).
  virtual void draw(ui::Painter&) const {}

  static void registerType(ClassBuilder<Graphic>& c);
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::pair<ImageType, const char*>, 2> names{
      {{ImageType::Simple, "simple"}, {ImageType::Filled, "filled"}}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::pair<FillMethod, const char*>, 3> names{
      {{FillMethod::Horizontal, "horizontal"}, {FillMethod::Vertical, "vertical"}, {FillMethod::Radial360, "radial"}}};
};

/// A picture (or a plain colour) stretched over the rectangle, optionally
/// filled only in part (health bars, reload rings).
class Image : public Graphic {
  HL_COMPONENT(Image, Graphic)
 public:
  std::string picture;                ///< resource path of a PNG ("Textures/UI/loading"); empty: the colour alone
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
  /// 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;          ///< radial fills
  float fillAmount = 1;               ///< 0..1, used when the type is filled

  /// Shows a texture made in code (a snapshot) instead of `picture`.
  void setTexture(render::TextureId texture) { texture_ = texture; }
  render::TextureId texture() const { return texture_; }
  void setPicture(std::string path) {
    picture = std::move(path);
    texture_ = {};
  }
  void clearPicture() { setPicture({}); }

  void draw(ui::Painter& p) const override;
  static void registerType(ClassBuilder<Image>& c);

 private:
  render::TextureId texture_;
};

/// A texture or a render target's picture, as it is (camera previews).
class RawImage : public Graphic {
  HL_COMPONENT(RawImage, Graphic)
 public:
  /// Part of the texture shown, fractions from its top-left corner.
  Vec2 uvOffset{0, 0};
  Vec2 uvSize{1, 1};

  void setTexture(render::TextureId t) {
    texture_ = t;
    target_ = {};
  }
  /// Shows what a camera renders into `target` (follows the target's texture).
  void setTarget(render::TargetId t) {
    target_ = t;
    texture_ = {};
  }
  render::TextureId texture() const { return texture_; }
  render::TargetId target() const { return target_; }

  void draw(ui::Painter& p) const override;
  static void registerType(ClassBuilder<RawImage>& c);

 private:
  render::TextureId texture_;
  render::TargetId target_;
};

/// Where a text sits in its rectangle. The Start anchors put each line where
/// its paragraph begins: at the left for left-to-right text, at the right
/// for right-to-left text (a layout group takes them as Left).
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight,
  UpperStart, MiddleStart, LowerStart
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::pair<TextAnchor, const char*>, 12> names{{
      {TextAnchor::UpperLeft, "upperLeft"}, {TextAnchor::UpperCenter, "upperCenter"},
      {TextAnchor::UpperRight, "upperRight"}, {TextAnchor::MiddleLeft, "middleLeft"},
      {TextAnchor::MiddleCenter, "middleCenter"}, {TextAnchor::MiddleRight, "middleRight"},
      {TextAnchor::LowerLeft, "lowerLeft"}, {TextAnchor::LowerCenter, "lowerCenter"},
      {TextAnchor::LowerRight, "lowerRight"}, {TextAnchor::UpperStart, "upperStart"},
      {TextAnchor::MiddleStart, "middleStart"}, {TextAnchor::LowerStart, "lowerStart"},
  }};
};

/// The anchor's row (0 upper, 1 middle, 2 lower) and column (0 left or
/// start, 1 centre, 2 right).
inline int anchorRow(TextAnchor a) { return int(a) < 9 ? int(a) / 3 : int(a) - 9; }
inline int anchorColumn(TextAnchor a) { return int(a) < 9 ? int(a) % 3 : 0; }

template <>
struct EnumNames<text::Overflow> {
  static constexpr std::array<std::pair<text::Overflow, const char*>, 3> names{
      {{text::Overflow::Overflow, "overflow"}, {text::Overflow::Clip, "clip"}, {text::Overflow::Shrink, "shrink"}}};
};

/// The style fields shared by screen texts and 3D texts.
text::HAlign horizontalOf(TextAnchor a);
text::VAlign verticalOf(TextAnchor a);

/// Shaped text in the rectangle. Takes logical-order UTF-8 (Arabic too); the
/// layout does bidi, shaping and the rich-text tags. Text stays inside its
/// rectangle: it wraps at the width, and what the rectangle cannot hold
/// shrinks (down to `minSize`) and is then clipped, as `overflow` says.
class Text : public Graphic {
  HL_COMPONENT(Text, Graphic)
 public:
  std::string text;
  std::string font;                   ///< family name ("Noto Sans"); empty: the default chain
  int fontSize = 14;                  ///< canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;                   ///< break lines at the rectangle's width
  bool bestFit = false;               ///< largest size in minSize..maxSize that fits the rectangle
  int minSize = 10;
  int maxSize = 40;
  bool richText = true;               ///< <color=...>, <b>, <size=N>
  float lineSpacing = 1;
  /// Text too big for the rectangle: "shrink" (down to `minSize`, then
  /// clipped), "clip" (lines that do not fit are left out) or "overflow"
  /// (drawn past the rectangle).
  text::Overflow overflow = text::Overflow::Shrink;

  /// The laid-out block's size in canvas units (for fitting backgrounds).
  Vec2 preferredSize() const;

  void draw(ui::Painter& p) const override;
  static void registerType(ClassBuilder<Text>& c);

  /// The style for a box of `box` pixels at `scale` pixels per unit.
  text::TextStyle style(text::FontSystem& fonts, Vec2 box, float scale) const;

 private:
  mutable std::string layoutKey_;  // what layout_ was made from
  mutable text::TextLayout layout_;
};

/// Takes presses over its rectangle and draws nothing (loading screens,
/// blockers behind pop-ups).
class PressBlocker : public Graphic {
  HL_COMPONENT(PressBlocker, Graphic)
 public:
  static void registerType(ClassBuilder<PressBlocker>& c);
};

}  // namespace engine
