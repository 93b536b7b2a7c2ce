/*
 * Flattens the world's canvases into one back-to-front list of widgets, answers which pixels a
 * widget takes presses at, and turns widget-space shapes into overlay triangles. The walk carries
 * alpha, press blocking and clip down the tree, so each entry can be drawn or hit-tested without
 * looking at its ancestors again. A painter works on one entry at a time: begin() sets the matrix,
 * scale and scissor that the later shape calls rely on. Glyph pages are uploaded on request and
 * cached for one render world.
 */
#include "engine/ui/internal/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace engine::ui {

namespace {

// Axis-aligned box around the four corners, so a rotated rectangle yields a box larger than
// itself.
render::ScreenRect boundsOf(const std::array<Vec2, 4>& c) {
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that don't meet give zero size, not a negative one: x spans 0..10 and 20..30 give x0
// = 20, x1 = 10 and width 0.
render::ScreenRect intersect(const render::ScreenRect& a, const render::ScreenRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Depth first, parent before children and siblings in order, which is the drawing order. `parent`
// is passed by value, so what one child adds doesn't reach its siblings.
void walk(GameObject& o, Canvas* root, WidgetEntry parent, std::vector<WidgetEntry>& out) {
  if (!o.activeInHierarchy() || o.destroyPending()) return;
  // A disabled nested canvas hides its whole subtree; the root's own state was checked by
  // canvasesInOrder().
  if (auto* nested = o.getComponent<Canvas>(); nested && nested != root && !nested->enabled()) return;
  WidgetEntry e = parent;
  e.object = &o;
  e.rect = o.getComponent<RectTransform>();
  for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Groups multiply down the tree: 0.5 inside 0.5 leaves 0.25.
    e.alpha *= std::clamp(g->alpha, 0.f, 1.f);
    if (!g->blocksRaycasts) e.raysBlocked = true;
  }
  out.push_back(e);
  // Done after the push, so a scroll view is not clipped by its own rectangle, only its
  // descendants are. Nested views narrow the clip further.
  if (auto* sv = o.getComponent<ScrollView>(); sv && sv->enabled() && sv->clip && e.rect) {
    const render::ScreenRect r = boundsOf(e.rect->screenCorners());
    e.clip = e.clip ? intersect(*e.clip, r) : r;
  }
  Transform& t = o.transform();
  for (int i = 0; i < t.childCount(); ++i) walk(t.child(i)->gameObject(), root, e, out);
}

}  // namespace

std::vector<Canvas*> canvasesInOrder(World& world) {
  std::vector<Canvas*> roots;
  const UiSystem* s = system(world);
  // Without a widget system the world is searched for canvases instead.
  for (Canvas* c : s ? s->canvases() : world.findObjectsOfType<Canvas>())
    if (c->enabled() && c->isRoot() && !c->gameObject().destroyPending()) roots.push_back(c);
  // Equal orders draw by creation, whenever each went live.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject().serial() < b->gameObject().serial();
  });
  return roots;
}

std::vector<WidgetEntry> collectWidgets(World& world) {
  std::vector<WidgetEntry> out;
  for (Canvas* c : canvasesInOrder(world)) {
    WidgetEntry top;
    top.canvas = c;
    top.raysBlocked = !c->raycaster;
    walk(c->gameObject(), c, top, out);
  }
  return out;
}

// Cheap refusals come first and the rectangle test last. One enabled component that takes rays is
// enough; alpha plays no part.
bool takesRayAt(const WidgetEntry& e, Vec2 pixel) {
  if (e.raysBlocked || !e.rect) return false;
  bool takes = false;
  for (const auto& c : e.object->components()) {
    if (c->isDestroyed() || !c->enabled()) continue;
    if (c->is<Graphic>() && static_cast<const Graphic&>(*c).raycastTarget) takes = true;
    if (c->is<Control>() && static_cast<const Control&>(*c).takesRaysItself()) takes = true;
  }
  if (!takes) return false;
  // Edges of the clip count as inside.
  if (e.clip && !(pixel.x >= e.clip->x && pixel.x <= e.clip->x + e.clip->width && pixel.y >= e.clip->y &&
                  pixel.y <= e.clip->y + e.clip->height))
    return false;
  return e.rect->containsScreenPoint(pixel);
}

// Prefers the widget system's fonts, then a set registered as a world service, then one loaded on
// first need and reused by later calls.
text::FontSystem& fontsOf(World& world) {
  if (UiSystem* s = system(world)) return s->fonts(world);
  if (auto* shared = world.service<text::FontSystem>()) return *shared;
  static text::FontSystem* fallback = [] {
    auto* f = new text::FontSystem();  // lives for the process, like the font files it maps
    f->loadDefaultFonts();
    return f;
  }();
  return *fallback;
}

std::string styleKey(std::string_view text, const text::TextStyle& s) {
  std::string k(text);
  char buf[200];
  // The \x1f separator keeps the text's end apart from the font number; without it "a1" with font
  // 2 and "a" with font 12 would begin alike.
  std::snprintf(buf, sizeof buf, "\x1f%d|%d|%g,%g,%g,%g|%g,%g|%d%d%d%d%d%d|%d|%d|%g|%d", s.font.value, s.fontSize,
                double(s.color.r), double(s.color.g), double(s.color.b), double(s.color.a), double(s.box.x),
                double(s.box.y), int(s.hAlign), int(s.vAlign), int(s.wrap), int(s.bestFit), int(s.richText), int(s.overflow),
                s.minSize, s.maxSize, double(s.lineSpacing), int(s.direction));
  k += buf;
  k += s.language;
  return k;
}

// ---- texture cache ------------------------------------------------------------

void UiSystem::Impl::bind(render::RenderWorld* w) {
  // Texture ids belong to the render world that made them, so a change of world empties the cache
  // and pages are created again on request.
  if (w == rw) return;
  rw = w;
  pages.clear();
}

// Needs bind() first, since `rw` starts null. A page outside the atlas gives an empty id. A
// texture is created when the slot is empty or the render world reports no size for its id, and
// otherwise updated in place.
render::TextureId UiSystem::Impl::glyphPage(text::FontSystem& fonts, int page) {
  const text::GlyphAtlas& atlas = fonts.atlas();
  if (page < 0 || page >= atlas.pageCount()) return {};
  // Asking for page 2 first makes three slots, with 0 and 1 empty until they are requested.
  if (int(pages.size()) <= page) pages.resize(size_t(page) + 1);
  const int n = atlas.pageSize();
  // The render world re-uploads only when the page's version moved on.
  if (!pages[size_t(page)] || !rw->textureSize(pages[size_t(page)]))
    pages[size_t(page)] = rw->createAlphaTexture(n, n, atlas.pixels(page), atlas.pageVersion(page));
  else
    rw->updateAlphaTexture(pages[size_t(page)], n, n, atlas.pixels(page), atlas.pageVersion(page));
  return pages[size_t(page)];
}

render::TextureId glyphTexture(World& world, render::RenderWorld& rw, int page) {
  UiSystem* s = system(world);
  if (!s) return {};
  s->impl().bind(&rw);
  return s->impl().glyphPage(s->fonts(world), page);
}

// ---- painter --------------------------------------------------------------------

Painter::Painter(World& world, RenderSystem& renderSystem, UiSystem& system)
    : world_(world), rs_(renderSystem), rw_(renderSystem.renderWorld()), system_(system) {}

// Keeps a pointer to `e`, so the entry must outlive the drawing of its widget.
void Painter::begin(const WidgetEntry& e) {
  entry_ = &e;
  // Without a rectangle the zero matrix collapses every point to the origin, leaving triangles
  // with no area.
  matrix_ = e.rect ? e.rect->localToScreenMatrix() : Mat4(0);
  // Length of the transformed x axis, so rotation doesn't affect it: a quarter turn at scale 2
  // gives (0, 2), still 2.
  pixelScale_ = glm::length(Vec2{matrix_[0][0], matrix_[0][1]});
  rw_.overlay().setScissor(e.clip);
}

Vec2 Painter::toScreen(Vec2 local) const {
  const Vec4 p = matrix_ * Vec4(local, 0, 1);
  return {p.x, p.y};
}

// The shape calls below use their colour as given, so callers apply this themselves.
Color Painter::fade(Color c) const {
  c.a *= entry_ ? entry_->alpha : 1.f;
  return c;
}

void Painter::quad(const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uv, Color c,
                   render::TextureId texture) {
  if (c.a <= 0) return;
  render::OverlayVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {toScreen(local[size_t(i)]), uv[size_t(i)], c};
  // Two triangles sharing the diagonal from bottom-left to top-right.
  const render::OverlayVertex tris[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
  rw_.overlay().triangles(tris, texture);
}

// Widget y runs up while picture v runs down, so the bottom corners take v1. A `uv` of {0.25, 0,
// 0.5, 1} shows u from 0.25 to 0.75.
void Painter::rectangle(const UiRect& r, Color c, render::TextureId texture, Vec4 uv) {
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.z, v1 = uv.y + uv.w;
  quad({r.min, Vec2{r.min.x, r.max.y}, r.max, Vec2{r.max.x, r.min.y}},
       {Vec2{u0, v1}, Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}}, c, texture);
}

void Painter::polygon(std::span<const Vec2> points, Color c, render::TextureId texture, const UiRect& uvSpace) {
  if (points.size() < 3 || c.a <= 0) return;
  // Keeps the division below finite when `uvSpace` has no width or height.
  const Vec2 span = glm::max(uvSpace.size(), Vec2{1e-6f});
  auto vertex = [&](Vec2 p) {
    const Vec2 f = (p - uvSpace.min) / span;
    return render::OverlayVertex{toScreen(p), {f.x, 1 - f.y}, c};
  };
  std::vector<render::OverlayVertex> tris;
  tris.reserve((points.size() - 2) * 3);
  // A fan around the first point, which is why the shape must be convex: 5 points give 3
  // triangles, 9 vertices.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    tris.push_back(vertex(points[0]));
    tris.push_back(vertex(points[i]));
    tris.push_back(vertex(points[i + 1]));
  }
  rw_.overlay().triangles(tris, texture);
}

}  // namespace engine::ui
