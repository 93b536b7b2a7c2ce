/*
 * Draws pictures, textures and text through the Painter, each taking its rectangle from the
 * painter's current entry. A graphic's own color is combined with tint, which controls change at
 * run time, and with the painter's fade. Partly filled images cut rectangle and texture together
 * or become a polygon, and text keeps its last glyph layout until the text or its style changes.
 * The same style conversion serves drawing at pixel size and measuring in canvas units.
 */
#include "engine/ui/graphics.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/ui/internal/painter.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The point where a ray from the centre of the unit square at `angle`
// (radians, counter-clockwise from +x) leaves it.
Vec2 rayToEdge(float angle) {
  const Vec2 d{std::cos(angle), std::sin(angle)};
  // The nearer of the two side crossings is where the ray leaves. An axis the ray hardly moves
  // along is skipped, as it would divide by almost zero. At 45 degrees t is about 0.707 and the
  // point is the corner (0.5, 0.5).
  float t = 1e30f;
  if (std::fabs(d.x) > 1e-6f) t = std::min(t, 0.5f / std::fabs(d.x));
  if (std::fabs(d.y) > 1e-6f) t = std::min(t, 0.5f / std::fabs(d.y));
  return d * t;
}

float wrapAngle(float a) {
  a = std::fmod(a, 2 * kPi);
  // fmod keeps the sign of its input, so a negative rest gets one turn added: -90 degrees becomes
  // 270.
  return a < 0 ? a + 2 * kPi : a;
}

// The filled part of a radial image: the centre, the sweep's two edge points
// and every corner it passes. The sweep runs in the picture's own square
// space, so a quarter fills a quadrant whatever the rectangle's shape.
std::vector<Vec2> radialFill(const UiRect& r, int origin, bool clockwise, float amount) {
  static const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  const float start = starts[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2 * kPi;
  const float sign = clockwise ? -1.f : 1.f;  // +y is up: clockwise turns negative
  std::vector<std::pair<float, Vec2>> ring;   // (distance along the sweep, point in the square)
  ring.push_back({0, rayToEdge(start)});
  for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
    // Measured from the start in the direction of the sweep, so one comparison serves both
    // directions. A clockwise quarter from the bottom passes the lower left corner at 45 degrees
    // and ends at the middle of the left side. Corners exactly at either end are left out, because
    // the edge points already stand there.
    const float along = wrapAngle(sign * (std::atan2(corner.y, corner.x) - start));
    if (along > 0 && along < sweep) ring.push_back({along, corner});
  }
  ring.push_back({sweep, rayToEdge(start + sign * sweep)});
  // The corners were tested in a fixed order; sorting by distance makes the outline run round the
  // edge without crossing itself.
  std::sort(ring.begin(), ring.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const Vec2 c = r.centre(), size = r.size();
  std::vector<Vec2> out{c};
  for (auto& [along, p] : ring) out.push_back(c + p * size);
  return out;
}

}  // namespace

void Graphic::registerType(ClassBuilder<Graphic>& c) {
  c.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

// ---- Image ------------------------------------------------------------------

void Image::registerType(ClassBuilder<Image>& c) {
  c.field("picture", &Image::picture)
      .field("imageType", &Image::imageType)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillAmount", &Image::fillAmount);
}

void Image::draw(ui::Painter& p) const {
  const RectTransform* rt = p.entry().rect;
  if (!rt) return;
  const Color c = p.fade(times(color, tint));
  if (c.a <= 0) return;
  // A texture set directly wins over the picture name.
  const render::TextureId tex = texture_ ? texture_ : (picture.empty() ? render::TextureId{} : p.picture(picture));
  UiRect r = rt->rect();
  // A full fill is drawn as a plain rectangle, so the radial code only sees amounts below 1.
  if (imageType == ImageType::Simple || fillAmount >= 1) {
    p.rectangle(r, c, tex);
    return;
  }
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (amount <= 0) return;
  // Offset in x and y, size in z and w, with v growing downwards from the top of the picture. Each
  // case trims this together with r, so the picture is uncovered and not squeezed.
  Vec4 uv{0, 0, 1, 1};
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const float w = r.size().x * amount;
      if (fillOrigin == 1) {
        r.min.x = r.max.x - w;
        uv.x = 1 - amount;
      } else {
        r.max.x = r.min.x + w;
      }
      uv.z = amount;
      p.rectangle(r, c, tex, uv);
      break;
    }
    case FillMethod::Vertical: {
      const float h = r.size().y * amount;
      if (fillOrigin == 1) {
        r.min.y = r.max.y - h;
      } else {
        r.max.y = r.min.y + h;
        // Filling from the bottom shows the picture's lower part: an amount of 0.25 starts at v =
        // 0.75 and is 0.25 high.
        uv.y = 1 - amount;
      }
      uv.w = amount;
      p.rectangle(r, c, tex, uv);
      break;
    }
    case FillMethod::Radial360: {
      const std::vector<Vec2> poly = radialFill(r, fillOrigin, fillClockwise, amount);
      p.polygon(poly, c, tex, r);
      break;
    }
  }
}

// ---- RawImage -----------------------------------------------------------------

void RawImage::registerType(ClassBuilder<RawImage>& c) {
  c.field("uvOffset", &RawImage::uvOffset).field("uvSize", &RawImage::uvSize);
}

void RawImage::draw(ui::Painter& p) const {
  const RectTransform* rt = p.entry().rect;
  if (!rt) return;
  // A render target takes precedence over a plain texture and is looked up again on each draw.
  const render::TextureId tex = target_ ? p.renderWorld().targetTexture(target_) : texture_;
  p.rectangle(rt->rect(), p.fade(times(color, tint)), tex, Vec4{uvOffset, uvSize});
}

// ---- Text -------------------------------------------------------------------------

text::HAlign horizontalOf(TextAnchor a) {
  // The start anchors are picked out first, because the column alone would only give left, centre
  // or right.
  if (a == TextAnchor::UpperStart || a == TextAnchor::MiddleStart || a == TextAnchor::LowerStart)
    return text::HAlign::Start;
  switch (anchorColumn(a)) {
    case 0: return text::HAlign::Left;
    case 1: return text::HAlign::Center;
    default: return text::HAlign::Right;
  }
}

text::VAlign verticalOf(TextAnchor a) {
  switch (anchorRow(a)) {
    case 0: return text::VAlign::Top;
    case 1: return text::VAlign::Middle;
    default: return text::VAlign::Bottom;
  }
}

void Text::registerType(ClassBuilder<Text>& c) {
  c.field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("bestFit", &Text::bestFit)
      .field("minSize", &Text::minSize)
      .field("maxSize", &Text::maxSize)
      .field("richText", &Text::richText)
      .field("lineSpacing", &Text::lineSpacing)
      .field("overflow", &Text::overflow);
}

text::FontId ui::familyFor(text::FontSystem& fonts, const std::string& name) {
  if (name.empty()) return {};
  // Asked before the list of failures, so a family that becomes available later is still found.
  // The list is static: a name that failed to load is not loaded again while the program runs.
  if (text::FontId id = fonts.findFamily(name)) return id;
  // An unknown family is reported once, then drawn with the default chain.
  static std::set<std::string> failed;
  if (failed.count(name)) return {};
  text::FontId id = fonts.loadSystemFamily(name);
  if (!id) failed.insert(name);
  return id;
}

text::TextStyle Text::style(text::FontSystem& fonts, Vec2 box, float scale) const {
  text::TextStyle s;
  s.font = ui::familyFor(fonts, font);
  // Sizes are scaled and rounded to whole numbers of at least 1: 14 at scale 1.5 becomes 21. The
  // box is taken as it is, so the caller must pass it in the same scaled units.
  s.fontSize = std::max(1, int(std::lround(float(fontSize) * scale)));
  s.color = color;
  s.box = box;
  s.hAlign = horizontalOf(alignment);
  s.vAlign = verticalOf(alignment);
  s.wrap = wrap;
  s.bestFit = bestFit;
  s.minSize = std::max(1, int(std::lround(float(minSize) * scale)));
  s.maxSize = std::max(s.minSize, int(std::lround(float(maxSize) * scale)));
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  s.overflow = overflow;
  return s;
}

Vec2 Text::preferredSize() const {
  if (text.empty()) return {0, 0};
  const RectTransform* rt = getComponent<RectTransform>();
  text::FontSystem& fonts = ui::fontsOf(world());
  // 1e6 stands for no limit. At scale 1 the result is in canvas units, and with best fit off the
  // text is measured at its own fontSize.
  const float width = (wrap && rt) ? rt->size().x : 1e6f;
  text::TextStyle s = style(fonts, {width, 1e6f}, 1);
  s.bestFit = false;
  s.overflow = text::Overflow::Overflow;
  return fonts.measure(text, s).size;
}

void Text::draw(ui::Painter& p) const {
  const RectTransform* rt = p.entry().rect;
  if (!rt || text.empty()) return;
  // The text's color reaches the glyphs through style(), so only tint and fade are multiplied in
  // here. A change of tint therefore needs no new layout.
  const Color mul = p.fade(tint);
  if (mul.a <= 0 || color.a <= 0) return;
  // Laid out at the screen's pixel size so glyphs stay sharp under a scaler.
  const float scale = std::max(p.pixelScale(), 1e-3f);
  const UiRect r = rt->rect();
  const text::TextStyle s = style(p.fonts(), r.size() * scale, scale);
  const std::string key = ui::styleKey(text, s);
  // Layout runs again only when the text or a style value differs, which includes a new box or
  // scale.
  if (key != layoutKey_) {
    layout_ = p.fonts().layout(text, s);
    layoutKey_ = key;
  }
  for (const text::GlyphQuad& q : layout_.quads) {
    const render::TextureId page = p.glyphPage(q.page);
    // Glyph quads are in pixels with y running down from the top of the box, while the rectangle
    // is in canvas units with y up. At scale 2 under a top edge at 50, a quad from 10 to 30 lands
    // between 35 and 45.
    const Vec2 lo{r.min.x + q.min.x / scale, r.max.y - q.max.y / scale};
    const Vec2 hi{r.min.x + q.max.x / scale, r.max.y - q.min.y / scale};
    // Corners run bottom left, top left, top right, bottom right. The texture corners must follow
    // the same order, with the larger v at the bottom.
    p.quad({lo, Vec2{lo.x, hi.y}, hi, Vec2{hi.x, lo.y}},
           {Vec2{q.uvMin.x, q.uvMax.y}, q.uvMin, Vec2{q.uvMax.x, q.uvMin.y}, q.uvMax}, times(q.color, mul), page);
  }
}

void PressBlocker::registerType(ClassBuilder<PressBlocker>&) {}

}  // namespace engine
