#pragma once
// The widget system's inside: the walk over canvases in drawing order and
// the painter that turns widget-space shapes into overlay triangles.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/render.h"
#include "engine/render/render_scene.h"
#include "engine/ui/ui.h"

namespace engine::ui {

/// One widget in drawing order, with what the objects above it impose.
struct WidgetEntry {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;         ///< none for an object without one
  Canvas* canvas = nullptr;              ///< the root canvas
  float alpha = 1;                       ///< product of the alpha groups at and above it
  bool raysBlocked = false;              ///< its canvas or a group above takes no presses
  std::optional<render::ScreenRect> clip;  ///< scroll views above, pixels
};

/// Active root canvases in drawing order (sorting order, then creation).
std::vector<Canvas*> canvasesInOrder(World& world);
/// Every active widget of the active canvases, in drawing order.
std::vector<WidgetEntry> collectWidgets(World& world);
/// True when the widget takes presses at the pixel (a graphic or a control
/// that takes rays, inside its rectangle and its clip).
bool takesRayAt(const WidgetEntry& e, Vec2 pixel);

/// Fonts of a world's widget system, or a process-wide set when it has none.
text::FontSystem& fontsOf(World& world);
/// A loaded family by name; none (reported once) when it is not installed.
text::FontId familyFor(text::FontSystem& fonts, const std::string& name);
/// Everything a layout depends on, as one comparable text.
std::string styleKey(std::string_view text, const text::TextStyle& s);

/// Glyph pages uploaded to one render world.
struct UiSystem::Impl {
  render::RenderWorld* rw = nullptr;
  std::vector<render::TextureId> pages;

  void bind(render::RenderWorld* w);
  render::TextureId glyphPage(text::FontSystem& fonts, int page);
};

/// Glyph page `page` as a texture of the world's render world (for 3D texts).
render::TextureId glyphTexture(World& world, render::RenderWorld& rw, int page);

class Painter {
 public:
  Painter(World& world, RenderSystem& renderSystem, UiSystem& system);

  /// Starts drawing a widget: its matrix, alpha and clip.
  void begin(const WidgetEntry& e);

  /// A rectangle of the widget's own space, `uv` = x, y, width, height of the
  /// picture from its top-left.
  void rectangle(const UiRect& r, Color c, render::TextureId texture = {}, Vec4 uv = {0, 0, 1, 1});
  /// A convex polygon of the widget's space, its picture mapped over `uvSpace`.
  void polygon(std::span<const Vec2> points, Color c, render::TextureId texture, const UiRect& uvSpace);
  /// A quad with its own picture coordinates: corners and uvs as bottom-left,
  /// top-left, top-right, bottom-right.
  void quad(const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uv, Color c, render::TextureId texture);

  const WidgetEntry& entry() const { return *entry_; }
  /// Multiplies a colour by the widget's alpha.
  Color fade(Color c) const;
  /// Pixels per unit of the widget's x axis.
  float pixelScale() const { return pixelScale_; }
  /// Pictures are the render system's, shared with materials.
  render::TextureId picture(const std::string& path) { return rs_.picture(path); }
  render::TextureId glyphPage(int page) { return system_.impl().glyphPage(fonts(), page); }
  /// Loaded on first use, so that screens without text load no fonts.
  text::FontSystem& fonts() { return system_.fonts(world_); }
  render::RenderWorld& renderWorld() { return rw_; }

 private:
  Vec2 toScreen(Vec2 local) const;

  World& world_;
  RenderSystem& rs_;
  render::RenderWorld& rw_;
  UiSystem& system_;
  const WidgetEntry* entry_ = nullptr;
  Mat4 matrix_{1};
  float pixelScale_ = 1;
};

}  // namespace engine::ui
