#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render.h"
#include "engine/render/render_scene.h"
#include "ui_fixture.h"

using engine::Vec2;

namespace {

// Drawing needs no GPU: the widgets fill the render world's overlay, which
// any renderer (the null one too) takes as it is.
// The render world outlives the world that draws into it (as in the game).
struct RenderWorldFirst {
  engine::render::RenderWorld rw;
};

struct Draw : RenderWorldFirst, test::Ui {
  void SetUp() override {
    test::Ui::SetUp();
    world.setService(&rw);
    world.addSubsystem(std::make_unique<engine::RenderSystem>(rw, nullptr))->setScreenSize({800, 600});
  }
  float coveredArea() const {
    float area = 0;
    const auto v = rw.overlay().vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
      const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
  }
  std::array<float, 4> drawnBounds() const {
    Vec2 lo{1e9f}, hi{-1e9f};
    for (const auto& v : rw.overlay().vertices()) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

TEST_F(Draw, FilledImagesCoverTheirShareOfTheRectangle) {
  struct Case {
    const char* fields;
    float share;
    std::array<float, 4> bounds;  // of what is drawn; x < 0: not checked
  };
  // A radial sweep runs in the picture's square: each eighth of a turn from an
  // edge's middle covers tan(angle) / 8 of it up to the corner.
  const float past = float(std::tan(36.0 * 3.14159265358979 / 180)) / 8;
  // A 200 x 100 image centred on the screen: x 300..500, y 250..350.
  const Case cases[] = {
      {R"("imageType": "simple", "fillAmount": 0.3)", 1, {300, 250, 200, 100}},
      {R"("imageType": "filled", "fillMethod": "horizontal", "fillAmount": 0.25)", 0.25f, {300, 250, 50, 100}},
      {R"("imageType": "filled", "fillMethod": "horizontal", "fillOrigin": 1, "fillAmount": 0.25)", 0.25f, {450, 250, 50, 100}},
      {R"("imageType": "filled", "fillMethod": "vertical", "fillAmount": 0.4)", 0.4f, {300, 310, 200, 40}},
      {R"("imageType": "filled", "fillMethod": "radial", "fillAmount": 0.25)", 0.25f, {300, 300, 100, 50}},
      {R"("imageType": "filled", "fillMethod": "radial", "fillAmount": 0.6)", 0.5f + past, {-1, 0, 0, 0}},
      {R"("imageType": "filled", "fillMethod": "radial", "fillOrigin": 2, "fillClockwise": false, "fillAmount": 0.1)", past,
       {400 - 800 * past, 250, 800 * past, 50}},  // from the top's middle towards the left
      {R"("imageType": "filled", "fillMethod": "radial", "fillAmount": 0)", 0, {-1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    world.clear();
    build(std::string(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
      {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
        {"type": "Image", "fields": {)") + c.fields + "}}]}]}");
    frame();
    EXPECT_NEAR(coveredArea(), 200 * 100 * c.share, 1) << c.fields;
    if (c.bounds[0] >= 0) {
      const auto b = drawnBounds();
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[size_t(i)], c.bounds[size_t(i)], 1e-2f) << c.fields << " [" << i << "]";
    }
  }
}

TEST_F(Draw, AlphaGroupsFadeAndScrollViewsClipWhatTheyHold) {
  build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.5}}, {"type": "Image", "fields": {"color": [1, 0, 0, 0.8]}},
      {"type": "ScrollView", "fields": {"content": {"ref": "content"}}}],
     "children": [{"name": "Content", "id": "content", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 300]}},
       {"type": "Image"}]}]}]})");
  frame();
  const auto runs = rw.overlay().runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[0].scissor);
  EXPECT_NEAR(rw.overlay().vertices()[0].color.a, 0.4f, 1e-5f);
  ASSERT_TRUE(runs[1].scissor);
  EXPECT_EQ(*runs[1].scissor, (engine::render::ScreenRect{350, 250, 100, 100}));
}

TEST_F(Draw, TextsLaidOutWithTheFontsDrawGlyphsInsideTheirRectangle) {
  build(R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [400, 300]}},
    {"type": "RectTransform"}], "children": [
    {"name": "Label", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 40]}},
      {"type": "Text", "fields": {"text": "Play", "fontSize": 20, "alignment": "middleCenter"}}]}]})");
  frame();
  const auto runs = rw.overlay().runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(rw.textureSize(runs[0].texture)) << "the glyph page is uploaded";
  EXPECT_EQ(runs[0].vertexCount, 4u * 6u) << "one quad a letter";
  // The canvas doubles everything: the label spans x 200..600, y 260..340.
  const auto b = drawnBounds();
  EXPECT_GT(b[0], 200);
  EXPECT_LT(b[0] + b[2], 600);
  EXPECT_GT(b[1], 260);
  EXPECT_LT(b[1] + b[3], 340);
  EXPECT_NEAR(b[0] + b[2] / 2, 400, 8) << "centred";
  EXPECT_GT(b[3], 20) << "glyphs drawn at the doubled size";
}

// A text longer than its rectangle: every setting keeps it inside (shrunk
// whole, or clipped at whole lines) unless it is told to overflow.
TEST_F(Draw, ATextTooLongForItsRectangleStaysInsideUnlessToldToOverflow) {
  struct Case {
    const char* overflow;
    bool inside;
  };
  for (const Case& c : {Case{"shrink", true}, Case{"clip", true}, Case{"overflow", false}}) {
    world.clear();
    build(std::string(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 60]}},
        {"type": "Text", "fields": {"text": "The cellar door is locked and the key is lost somewhere upstairs in the dark",
          "fontSize": 20, "minSize": 8, "alignment": "middleCenter", "overflow": ")") + c.overflow + R"("}}]}]})");
    frame();
    // The label spans x 300..500, y 270..330 on the 800 x 600 screen.
    const auto b = drawnBounds();
    const bool inside = b[0] >= 300 - 0.5f && b[0] + b[2] <= 500 + 0.5f && b[1] >= 270 - 0.5f && b[1] + b[3] <= 330 + 0.5f;
    EXPECT_EQ(inside, c.inside) << c.overflow << ": " << b[0] << ", " << b[1] << " " << b[2] << " x " << b[3];
    EXPECT_GT(b[3], 30) << c.overflow << ": the text is drawn";
  }
}

}  // namespace

namespace {

TEST_F(Draw, A3DTextHasWorldBoundsAndADrawItemThatFollowsIt) {
  engine::GameObject* o = world.createObject("Price");
  o->transform().setPosition({0, 2, 5});
  auto* t = o->addComponent<engine::Text3D>();
  t->text = "25";
  t->fontSize = 20;
  const Vec2 small = t->renderedSize();
  t->characterSize = 0.2f;
  const Vec2 big = t->renderedSize();
  EXPECT_GT(small.x, 0);
  EXPECT_NEAR(big.x, small.x * 2, 1e-4f);
  EXPECT_NEAR(big.y, small.y * 2, 1e-4f);
  // Centred on its origin by default.
  const engine::Aabb b = t->worldBounds();
  EXPECT_NEAR(b.centre().x, 0, 1e-4f);
  EXPECT_NEAR(b.centre().y, 2, 1e-4f);
  EXPECT_NEAR(b.size().x, big.x, 1e-4f);

  frame();
  const auto drawn = rw.itemBounds(t->drawItem());
  ASSERT_TRUE(drawn) << "the text's draw item exists";
  EXPECT_NEAR(drawn->centre().z, 5, 1e-3f);
  EXPECT_LE(drawn->size().x, big.x + 1e-3f);
  o->setActive(false);
  EXPECT_FALSE(rw.item(t->drawItem())->enabled);
}

}  // namespace
