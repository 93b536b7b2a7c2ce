/*
 * Draws a text block in the world as a mesh of glyph quads. sync() builds a key from the text and
 * style and rebuilds mesh and materials only when it differs from builtKey_, while placement and
 * layer are refreshed on each visible sync. rw_ remembers the render world that owns the handles,
 * and release() must give them back to that one. renderedSize(), worldBounds() and the mesh share
 * one pixel scale and originOffset(), so that bounds and picture agree.
 */
#include "engine/ui/text3d.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/ui/internal/painter.h"

namespace engine {

namespace {

// Glyphs are rasterised at twice the font size so that labels seen up close
// stay sharp.
constexpr float kOversample = 2;

text::TextStyle styleOf(const Text3D& t, text::FontSystem& fonts, Vec2 box) {
  text::TextStyle s;
  s.font = ui::familyFor(fonts, t.font);
  // At least 1 after rounding, so a zero or negative font size still gives a valid raster size.
  s.fontSize = std::max(1, int(std::lround(float(t.fontSize) * kOversample)));
  s.color = t.color;
  s.box = box;
  s.hAlign = horizontalOf(t.alignment);
  // The vertical part of the alignment is applied by originOffset(), so the layout itself starts
  // at the top.
  s.vAlign = text::VAlign::Top;
  s.wrap = false;
  s.richText = t.richText;
  s.lineSpacing = t.lineSpacing;
  return s;
}

}  // namespace

void Text3D::registerType(ClassBuilder<Text3D>& c) {
  c.field("text", &Text3D::text)
      .field("font", &Text3D::font)
      .field("fontSize", &Text3D::fontSize)
      .field("characterSize", &Text3D::characterSize)
      .field("color", &Text3D::color)
      .field("alignment", &Text3D::alignment)
      .field("richText", &Text3D::richText)
      .field("lineSpacing", &Text3D::lineSpacing);
}

Vec2 Text3D::renderedSize() const {
  if (text.empty()) return {0, 0};
  text::FontSystem& fonts = ui::fontsOf(world());
  // The huge box stands for no limit, so this measures the natural size.
  const Vec2 px = fonts.measure(text, styleOf(*this, fonts, {1e6f, 1e6f})).size;
  // Dividing by kOversample cancels the finer raster: at characterSize 1 a pixel is 0.05 units, so
  // 200 pixels span 10.
  const float metresPerPixel = characterSize / 10.f / kOversample;
  return px * metresPerPixel;
}

Vec2 Text3D::originOffset(Vec2 size) const {
  // Relies on the enum running row by row, three columns each: value 5 is column 2, row 1, giving
  // (1, 0.5), the right edge at middle height. Reordering the enum would shift the text.
  const Vec2 f{float(int(alignment) % 3) * 0.5f, float(int(alignment) / 3) * 0.5f};
  return size * f;
}

Aabb Text3D::worldBounds() const {
  const Vec2 s = renderedSize();
  const Vec2 anchor = originOffset(s);
  // Here y points up, so the block hangs down from anchor.y: size (10, 4) with offset (5, 2) spans
  // -5 to 5 and -2 to 2.
  const Aabb local{{-anchor.x, anchor.y - s.y, 0}, {s.x - anchor.x, anchor.y, 0}};
  return transformBounds(local, transform().localToWorld());
}

void Text3D::release() {
  // No render world means nothing was built, so repeated calls do no harm.
  if (!rw_) return;
  if (item_) rw_->destroyItem(item_);
  if (mesh_) rw_->destroyMesh(mesh_);
  for (render::MaterialId m : materials_) rw_->destroyMaterial(m);
  item_ = {};
  mesh_ = {};
  materials_.clear();
  builtKey_.clear();
  rw_ = nullptr;
}

Text3D::Text3D() : system_(&ui::UiSystem::texts3d_) {}

void Text3D::onEnable() { system_.join(*this); }

void Text3D::onDisable() {
  system_.leave(*this);
  // Only switches the item off; its mesh and materials are kept for the next enable.
  if (rw_)
    if (render::DrawItem* d = rw_->item(item_)) d->enabled = false;
}

void Text3D::onDestroy() { release(); }

void Text3D::sync(render::RenderWorld& rw) {
  // Handles are valid only in the world that made them, so a change of world gives the old ones
  // back first.
  if (rw_ != &rw) release();
  rw_ = &rw;
  const bool show = isActiveAndEnabled() && !text.empty() && color.a > 0;
  if (!show) {
    if (render::DrawItem* d = rw.item(item_)) d->enabled = false;
    return;
  }
  text::FontSystem& fonts = ui::fontsOf(world());
  const text::TextStyle measureStyle = styleOf(*this, fonts, {1e6f, 1e6f});
  // Character size and alignment are added because they scale and shift the vertices. The
  // transform is left out, since moving the text needs no new mesh.
  const std::string key = ui::styleKey(text, measureStyle) + "|" + std::to_string(characterSize) + "|" +
                          std::to_string(int(alignment));
  if (key != builtKey_) {
    const Vec2 size = fonts.measure(text, measureStyle).size;
    // Laid out in a box of the block's own width so that lines align to it.
    const text::TextLayout layout = fonts.layout(text, styleOf(*this, fonts, size));
    const float k = characterSize / 10.f / kOversample;
    const Vec2 anchor = originOffset(size);
    // One submesh per atlas page and colour: the mesh carries no vertex colours.
    std::map<std::pair<int, std::array<float, 4>>, std::vector<const text::GlyphQuad*>> groups;
    // The groups point into layout.quads, so the layout has to stay alive and unchanged until the
    // mesh is filled.
    for (const text::GlyphQuad& q : layout.quads)
      groups[{q.page, {q.color.r, q.color.g, q.color.b, q.color.a}}].push_back(&q);
    MeshData mesh;
    for (render::MaterialId m : materials_) rw.destroyMaterial(m);
    materials_.clear();
    for (auto& [groupKey, quads] : groups) {
      const uint32_t first = uint32_t(mesh.indices.size());
      for (const text::GlyphQuad* q : quads) {
        const uint32_t base = uint32_t(mesh.positions.size());
        // Moves the origin to the anchor and turns y up: with k = 0.05 and anchor (100, 20), pixel
        // (120, 10) lands at (1, 0.5).
        auto at = [&](float x, float y) { return Vec3{(x - anchor.x) * k, (anchor.y - y) * k, 0}; };
        // Corners go bottom-left, top-left, top-right, bottom-right. The uvs below must keep this
        // order, and the six indices split the quad along the diagonal from corner 0 to corner 2.
        mesh.positions.push_back(at(q->min.x, q->max.y));
        mesh.positions.push_back(at(q->min.x, q->min.y));
        mesh.positions.push_back(at(q->max.x, q->min.y));
        mesh.positions.push_back(at(q->max.x, q->max.y));
        // Mesh v runs up from the bottom of the picture; the atlas counts rows down.
        mesh.uvs.push_back({q->uvMin.x, 1 - q->uvMax.y});
        mesh.uvs.push_back({q->uvMin.x, 1 - q->uvMin.y});
        mesh.uvs.push_back({q->uvMax.x, 1 - q->uvMin.y});
        mesh.uvs.push_back({q->uvMax.x, 1 - q->uvMax.y});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
      }
      // A submesh and its material are added in the same pass, so that both lists have matching
      // positions.
      mesh.submeshes.push_back({first, uint32_t(mesh.indices.size()) - first});
      render::Material m;
      const auto& c = groupKey.second;
      m.color = {c[0], c[1], c[2], c[3]};
      m.texture = ui::glyphTexture(world(), rw, groupKey.first);
      m.lit = false;
      m.transparent = true;
      m.doubleSided = true;
      materials_.push_back(rw.createMaterial(m));
    }
    if (mesh.positions.empty()) {
      if (render::DrawItem* d = rw.item(item_)) d->enabled = false;
      builtKey_ = key;
      return;
    }
    // The mesh is passed without a move here because createMesh() still needs it when the update
    // fails.
    if (!mesh_ || !rw.updateMesh(mesh_, mesh)) {
      if (mesh_) rw.destroyMesh(mesh_);
      mesh_ = rw.createMesh(std::move(mesh), gameObject().path());
    }
    if (!item_ || !rw.item(item_)) item_ = rw.createItem();
    // Stored only once mesh and item are in place.
    builtKey_ = key;
  }
  // Runs without a rebuild too, so that a moved object or a changed layer shows up.
  if (render::DrawItem* d = rw.item(item_)) {
    d->mesh = mesh_;
    d->materials = materials_;
    d->transform = transform().localToWorld();
    d->enabled = true;
    d->layer = gameObject().layer();
    d->shadows = render::ShadowMode::Off;
  }
}

}  // namespace engine
