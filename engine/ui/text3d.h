#pragma once
// Text in the world (floating dialog lines, price labels). The glyphs lie in
// the object's XY plane, readable by a viewer that looks along the object's
// +Z (turn it with the viewer's rotation to face the camera); `alignment`
// says which point of the block sits at the object's origin.
#include <vector>

#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"

namespace engine {

namespace ui {
class UiSystem;
}

class Text3D : public Component {
  HL_COMPONENT(Text3D, Component)
 public:
  std::string text;
  std::string font;                      ///< family name; empty: the default chain
  int fontSize = 14;
  /// Metres of one em per 10 font-size points: em = fontSize * characterSize / 10.
  float characterSize = 0.1f;
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  float lineSpacing = 1;

  /// The block's width and height in the object's own units (before its scale).
  Vec2 renderedSize() const;
  /// The block as the world sees it (the object's transform applied).
  Aabb worldBounds() const;

  /// Brings the draw item up to date (the widget system calls it before drawing).
  void sync(render::RenderWorld& rw);
  /// The draw item in the render world (none before the first drawn frame).
  render::ItemId drawItem() const { return item_; }
  Text3D();
  static void registerType(ClassBuilder<Text3D>& c);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  /// Top-left corner of the block in own space, in font pixels (+y down).
  Vec2 originOffset(Vec2 size) const;
  void release();

  SystemLink<ui::UiSystem, Text3D> system_;
  render::RenderWorld* rw_ = nullptr;
  render::ItemId item_;
  render::MeshId mesh_;
  std::vector<render::MaterialId> materials_;
  std::string builtKey_;
};

}  // namespace engine
