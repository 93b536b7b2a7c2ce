/*
 * Checks where widgets end up on an 800 x 600 screen, in pixels. Each test builds a canvas with
 * widgets, by code or from JSON, runs a frame so that the layout is computed, and then compares
 * screen rectangles with numbers worked out by hand. Two directions of y meet here: anchors,
 * pivots and anchored positions count upwards from the bottom-left, while the expected rectangles
 * count downwards from the top-left. Rectangles are read only after a frame, since setting a field
 * or the screen size is followed by a layout pass before the result is checked.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

using engine::RectTransform;
using engine::Vec2;

namespace {

struct Layout : test::Ui {
  // The default of zero leaves scaling off, so one canvas unit is one pixel.
  engine::GameObject* canvas(Vec2 referenceResolution = {0, 0}) {
    auto* o = world.createObject("Canvas");
    auto* c = o->addComponent<engine::Canvas>();
    c->referenceResolution = referenceResolution;
    o->addComponent<RectTransform>();
    return o;
  }
  // Anchors are fractions of the parent's rectangle and the pivot a fraction of the widget's own.
  // When both anchors coincide, sizeDelta is the size itself; when they are apart, it is added to
  // the distance between them, so a negative value leaves margins.
  RectTransform* widget(engine::GameObject* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 anchored, Vec2 sizeDelta) {
    auto* o = world.createObject("w", parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->setAnchors(amin, amax);
    rt->setPivot(pivot);
    rt->setSizeDelta(sizeDelta);
    rt->setAnchoredPosition(anchored);
    return rt;
  }
};

TEST_F(Layout, AnchorsAndPivotsPlaceRectanglesOnTheScreen) {
  struct Case {
    const char* what;
    Vec2 reference;  // canvas scaler; 0: one pixel per unit
    bool inPanel;    // under a 200 x 100 panel whose top-left corner is at (100, 100)
    Vec2 amin, amax, pivot, anchored, size;
    float scale;
    std::array<float, 4> expected;  // x, y, width, height in screen pixels
  };
  // Bottom-right corner: the anchor is at (800, 600) on screen, and (-10, 10) moves the pivot left
  // and up to (790, 590); a 100 x 50 widget with that corner as pivot starts at (690, 540).
  // Stretched with margins: 800 - 20 by 600 - 40 gives 780 x 560, and the centred pivot splits the
  // rest into 10 a side and 20 above and below. Scaler: 800 / 400 = 2 doubles both the offset and
  // the size.
  const Case cases[] = {
      {"centred", {}, false, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, 1, {350, 275, 100, 50}},
      {"top-left corner", {}, false, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, 1, {10, 20, 100, 50}},
      {"bottom-right corner", {}, false, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, 1, {690, 540, 100, 50}},
      {"stretched with margins", {}, false, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, 1, {10, 20, 780, 560}},
      {"top bar", {}, false, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 50}, 1, {0, 0, 800, 50}},
      {"pivot at its bottom-left", {}, false, {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, 1, {400, 250, 100, 50}},
      {"scaler doubles a 400 x 300 layout", {400, 300}, false, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 25}, 1, {20, 20, 100, 50}},
      {"local scale grows it around the pivot", {}, false, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, 2, {300, 250, 200, 100}},
      {"stretched inside a panel", {}, true, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-10, -10}, 1, {105, 105, 190, 90}},
      {"panel's bottom-right corner", {}, true, {1, 0}, {1, 0}, {.5f, .5f}, {0, 0}, {20, 20}, 1, {290, 190, 20, 20}},
  };
  for (const Case& c : cases) {
    // The cases share one world, so the previous canvas has to go before the next is built.
    world.clear();
    engine::GameObject* root = canvas(c.reference);
    engine::GameObject* parent = root;
    // The y of -100 moves the panel down from the top edge. It covers x 100..300, y 100..200, so a
    // child stretched with sizeDelta -10 is 190 x 90 and starts at (105, 105).
    if (c.inPanel) parent = &widget(root, {0, 1}, {0, 1}, {0, 1}, {100, -100}, {200, 100})->gameObject();
    RectTransform* rt = widget(parent, c.amin, c.amax, c.pivot, c.anchored, c.size);
    // Scaling works around the pivot: 100 x 50 centred on (400, 300) at scale 2 covers 300..500 by
    // 250..350.
    rt->transform().setLocalScale(engine::Vec3{c.scale});
    frame();
    const auto r = screenRect(*rt);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[size_t(i)], c.expected[size_t(i)], 1e-3f) << c.what << " [" << i << "]";
  }
}

TEST_F(Layout, ALocalMoveByCodeBecomesTheAnchoredPositionAndFollowsTheScreen) {
  engine::GameObject* root = canvas();
  RectTransform* corner = widget(root, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  // This frame places the widget before it is moved. Local positions count from the canvas centre,
  // so the top-right corner is at (400, 300) and a move to (390, 290) reads back as an anchored
  // position of (-10, -10).
  frame();
  // Moved by code the way the game moves coins: by local position.
  corner->transform().setLocalPosition({390, 290, 0});
  // The layout pass has to take over the moved position; if it put the widget back at its old
  // anchored position, the move would be lost.
  frame();
  EXPECT_NEAR(corner->anchoredPosition().x, -10, 1e-4f);
  EXPECT_NEAR(corner->anchoredPosition().y, -10, 1e-4f);
  // A bigger screen keeps it 10 pixels in from the top-right corner.
  ui->setScreenSize({1000, 700});
  frame();
  // On the 1000 x 700 screen the right edge is at 990, so a 50-pixel widget starts at 940. Its
  // pivot is its top-right corner, which as a world position is (1000 - 10, 700 - 10).
  const auto r = screenRect(*corner);
  EXPECT_NEAR(r[0], 940, 1e-3f);
  EXPECT_NEAR(r[1], 10, 1e-3f);
  // World positions of widgets are screen pixels from the bottom-left.
  EXPECT_NEAR(corner->transform().position().x, 990, 1e-3f);
  EXPECT_NEAR(corner->transform().position().y, 690, 1e-3f);
}

TEST_F(Layout, ListsPlaceTheirChildrenAndFitTheirContent) {
  // The first two paddings are horizontal and the last two vertical, as the list's children start
  // at x 10 and y 5. Both parents begin with a height of 10, far too small, so the expected
  // heights can only come from fitContent; their widths stay as given.
  build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "List", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 10]}},
      {"type": "VerticalLayout", "fields": {"padding": [10, 10, 5, 5], "spacing": 4, "fitContent": true}}],
     "children": [
      {"name": "a", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [50, 20]}}]},
      {"name": "hidden", "active": false, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [50, 99]}}]},
      {"name": "b", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [50, 30], "pivot": [0, 0]}}]},
      {"name": "c", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [50, 10]}}]}]},
    {"name": "Grid", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                           "anchoredPosition": [300, 0], "sizeDelta": [180, 10]}},
      {"type": "GridLayout", "fields": {"cellSize": [50, 50], "spacing": [10, 10], "fitContent": true}}],
     "children": [
      {"name": "g0", "components": [{"type": "RectTransform"}]}, {"name": "g1", "components": [{"type": "RectTransform"}]},
      {"name": "g2", "components": [{"type": "RectTransform"}]}, {"name": "g3", "components": [{"type": "RectTransform"}]},
      {"name": "g4", "components": [{"type": "RectTransform"}]}]}]})");
  frame();
  struct Expect {
    const char* path;
    std::array<float, 4> rect;
  };
  // In the list b starts at 5 + 20 + 4 = 29 and c at 29 + 30 + 4 = 63. In the grid three cells and
  // two gaps take 170 of the 180 units, and a fourth would need 230. So g4, with index 4, is in
  // the second row and second column: x 300 + 60, y 50 + 10. Two rows and a gap make the height of
  // 110.
  const Expect expected[] = {
      {"Canvas/List", {0, 0, 100, 78}},  // 5 + 20 + 4 + 30 + 4 + 10 + 5: the inactive child takes no room
      {"Canvas/List/a", {10, 5, 50, 20}},
      {"Canvas/List/b", {10, 29, 50, 30}},  // its own pivot does not move it
      {"Canvas/List/c", {10, 63, 50, 10}},
      {"Canvas/Grid", {300, 0, 180, 110}},  // three columns fit in 180: two rows
      {"Canvas/Grid/g0", {300, 0, 50, 50}},
      {"Canvas/Grid/g2", {420, 0, 50, 50}},
      {"Canvas/Grid/g4", {360, 60, 50, 50}},
  };
  for (const Expect& e : expected) {
    auto* rt = comp<RectTransform>(e.path);
    // Ends the test on a wrong path, before the pointer is dereferenced below.
    ASSERT_TRUE(rt) << e.path;
    const auto r = screenRect(*rt);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[size_t(i)], e.rect[size_t(i)], 1e-3f) << e.path << " [" << i << "]";
  }
}

}  // namespace
