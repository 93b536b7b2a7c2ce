#pragma once
// Screen-space canvases and alpha groups.
//
// A root canvas (one with no canvas above it) covers the screen: its object
// is placed at the screen centre with a world scale equal to the scale
// factor, so its widgets' world positions are screen pixels from the
// bottom-left corner. Canvases draw by sorting order (higher on top; equal
// orders by creation), their widgets in hierarchy order (later on top).
// A canvas nested under another one is part of its parent's drawing; turning
// its component off hides its subtree.
#include <glm/vec2.hpp>

#include "engine/core/math.h"
#include "engine/scene/scene.h"

namespace engine {

namespace ui {
class UiSystem;
}

class Canvas : public Component {
  HL_COMPONENT(Canvas, Component)
 public:
  int sortingOrder = 0;                ///< higher draws on top and takes presses first
  /// Scaler: the screen size the layout was made for; (0, 0) keeps one
  /// canvas unit per `scaleFactor` pixels.
  Vec2 referenceResolution{0, 0};
  /// 0 scales with the width, 1 with the height, between: a blend in log space.
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;               ///< pixels per canvas unit without a reference resolution
  /// Ray-cast receiver: the canvas's widgets take presses (an image that
  /// takes rays then swallows every press over it).
  bool raycaster = true;

  /// Pixels per canvas unit now.
  float effectiveScale() const;
  /// The screen in canvas units.
  Vec2 size() const;
  /// The screen in pixels: the render system's size, else the widget
  /// system's (headless runs without drawing), else 1280 x 720.
  glm::ivec2 screenSize() const;
  /// True when no canvas sits above this one.
  bool isRoot() const;
  /// Puts a root canvas's object over the screen (the widget system does it
  /// every frame; code that reads positions right after creating a canvas
  /// may call it).
  void place();

  Canvas();
  static void registerType(ClassBuilder<Canvas>& c);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  SystemLink<ui::UiSystem, Canvas> system_;
};

/// Alpha, interactivity and press-taking of a whole subtree.
class CanvasGroup : public Component {
  HL_COMPONENT(CanvasGroup, Component)
 public:
  float alpha = 1;            ///< multiplies the alpha of every widget below, 0..1
  bool interactable = true;   ///< false: the controls below ignore presses
  bool blocksRaycasts = true; ///< false: nothing below takes presses (they pass through)

  static void registerType(ClassBuilder<CanvasGroup>& c);
};

}  // namespace engine
