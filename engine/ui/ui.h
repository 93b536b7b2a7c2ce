#pragma once
// Interface widgets: canvases, rectangles, images, texts, controls, lists,
// on-screen sticks and 3D texts, all components on scene objects (format of
// their fields: docs/ui.md).
//
// The UiSystem takes part in the frame:
//   pointerPhase  lays out every canvas, then sends the mouse and each finger
//                 to the top-most widget that takes rays (canvas sorting
//                 order, then hierarchy order), and typed text to the focused
//                 input field. Presses on world objects are not its business:
//                 they reach the objects whatever lies over them.
//   render        lays out again (behaviours moved things since) and rebuilds
//                 the render world's overlay from the active canvases, and
//                 the 3D texts' draw items. Without a RenderSystem in the
//                 world nothing is drawn; layout and events work the same.
// Wiring: world.addSubsystem(std::make_unique<engine::ui::UiSystem>()); the
// input state comes from the world's services, the render world, pictures
// and the screen size from the RenderSystem when there is one (its render
// world outlives the world: 3D texts free their items in it).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/navigator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sticks.h"
#include "engine/ui/text3d.h"

namespace engine::ui {

/// Registers the widget classes (idempotent).
void registerUiTypes();

class UiSystem : public Subsystem {
 public:
  UiSystem();
  ~UiSystem() override;

  /// The screen size in pixels for worlds without a RenderSystem (headless
  /// runs that do not draw); with one, canvases use the render system's.
  void setScreenSize(glm::ivec2 size) { screen_ = size; }
  glm::ivec2 screenSize() const { return screen_; }

  /// The fonts texts are laid out with: a FontSystem service of the world if
  /// there is one, else the system's own (default fonts loaded on first use).
  text::FontSystem& fonts(World& world);

  /// Places and lays out every canvas now (the phases do it themselves).
  void layout(World& world);
  /// The top-most widget that takes presses at a screen pixel, or none.
  GameObject* widgetAt(World& world, Vec2 pixel);
  /// True while the pointer is down on a widget (the mouse, or finger `id`).
  bool pointerOnWidget(bool mouse, int id = 0) const;

  InputField* focusedField() const { return focused_.get(); }
  void setFocus(InputField* field);

  void pointerPhase(World& world) override;
  void render(World& world) override;
  void sceneUnloading(World& world) override;

  /// The live canvases and 3D texts, in the order they went live (a world
  /// without this system finds them by searching).
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  const std::vector<Text3D*>& texts3d() const { return texts3d_; }

  struct Pointer;
  struct Impl;
  /// Uploaded pictures and glyph pages (widget internals).
  Impl& impl() { return *impl_; }

 private:
  void pointerDown(World& world, Pointer& p);
  void pointerMove(World& world, Pointer& p, Vec2 position);
  void pointerUp(World& world, Pointer& p);
  Pointer& pointer(bool mouse, int id);

  friend class engine::Canvas;
  friend class engine::Text3D;
  std::vector<Canvas*> canvases_;
  std::vector<Text3D*> texts3d_;
  glm::ivec2 screen_{1280, 720};
  std::vector<std::unique_ptr<Pointer>> pointers_;
  Ref<InputField> focused_;
  std::unique_ptr<text::FontSystem> ownFonts_;
  std::unique_ptr<Impl> impl_;
};

/// The widget system of the current world, or none.
UiSystem* system(World& world);

/// A scripted press: pointer down and up on the widget (a button's click).
/// False when neither the object nor an object above it takes presses.
bool press(GameObject& widget);

/// The texts of the active canvases that show (not empty, not transparent),
/// in drawing order.
std::vector<std::string> visibleTexts(World& world);
/// The texts of active 3D texts, in creation order.
std::vector<std::string> worldTexts(World& world);

}  // namespace engine::ui
