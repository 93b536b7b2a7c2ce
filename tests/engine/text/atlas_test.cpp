// The glyph atlas: what the renderer uploads and when.
#include "tests/engine/text/text_fixture.h"

#include "engine/core/log.h"

namespace engine::text::testing {
namespace {

// Lays out text and then inspects the atlas behind it: the version counter, the pixels under each
// quad, the page count and the dirty rectangles. A layout draws glyphs the atlas lacks and reuses
// the others, so the order of the calls decides what each check sees. Tests that need another page
// size build their own FontSystem, since the size is an option given at construction.
TEST_F(TextTest, NewGlyphsBumpTheVersionAndRepeatsDoNot) {
  FontSystem& f = fonts();
  const std::uint64_t v0 = f.atlas().version();
  const TextLayout l = f.layout("Quartz glyph 文字", style(30));
  const std::uint64_t v1 = f.atlas().version();
  EXPECT_GT(v1, v0);
  f.layout("Quartz glyph 文字", style(30));
  EXPECT_EQ(f.atlas().version(), v1) << "a repeated layout reuses its bitmaps";
  f.layout("Quartz glyph 文字", style(31));
  EXPECT_GT(f.atlas().version(), v1) << "another size is another bitmap";

  // Each quad's UV rectangle holds ink of its own size.
  const int page = f.atlas().pageSize();
  // These quads come from the size 30 layout, so they also show that the later size 31 glyphs left
  // the earlier bitmaps in place.
  for (const auto& q : l.quads) {
    const auto px = f.atlas().pixels(q.page);
    // UVs are fractions of the page; adding 0.5 before the cast rounds to the nearest texel
    // instead of cutting 11.9999 down to 11.
    const int x0 = static_cast<int>(q.uvMin.x * page + 0.5f), y0 = static_cast<int>(q.uvMin.y * page + 0.5f);
    const int x1 = static_cast<int>(q.uvMax.x * page + 0.5f), y1 = static_cast<int>(q.uvMax.y * page + 0.5f);
    EXPECT_EQ(x1 - x0, static_cast<int>(q.max.x - q.min.x));
    EXPECT_EQ(y1 - y0, static_cast<int>(q.max.y - q.min.y));
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += px[static_cast<std::size_t>(y * page + x)] > 128;
    // A quad for a space would fail here, so blanks must produce no quad.
    EXPECT_GT(ink, 0) << "byte " << q.textOffset;
  }
}

TEST_F(TextTest, SmallPagesFillUpAndOpenMore) {
  FontSystem::Options options;
  options.atlasPageSize = 128;
  FontSystem local(options);
  ASSERT_TRUE(local.loadDefaultFonts());
  const TextLayout l = local.layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ абвгдеж 一二三四五六七八九十", style(40));
  EXPECT_EQ(l.missingGlyphs, 0);
  ASSERT_GT(local.atlas().pageCount(), 2);
  for (const auto& q : l.quads) {
    ASSERT_LT(q.page, local.atlas().pageCount());
    EXPECT_LE(q.uvMax.x, 1.0f);
    EXPECT_LE(q.uvMax.y, 1.0f);
  }
  // The renderer takes the dirty area, uploads it and marks the page clean.
  const int last = local.atlas().pageCount() - 1;
  EXPECT_FALSE(local.atlas().dirtyRect(last).empty());
  // Only the last page is marked, so only that page is checked afterwards.
  local.atlas().markUploaded(last);
  EXPECT_TRUE(local.atlas().dirtyRect(last).empty());
  local.layout("ABC", style(40));
  EXPECT_TRUE(local.atlas().dirtyRect(last).empty()) << "known glyphs write nothing";

  local.clearAtlas();
  EXPECT_EQ(local.atlas().pageCount(), 0);
  EXPECT_FALSE(local.layout("ABC", style(40)).quads.empty()) << "cleared glyphs are drawn again";
}

TEST_F(TextTest, GlyphLargerThanAPageIsSkippedWithAWarning) {
  FontSystem::Options options;
  options.atlasPageSize = 32;
  FontSystem local(options);
  ASSERT_TRUE(local.loadDefaultFonts());
  // The count runs on across the process, so the test compares it with its value before the
  // layout.
  const int problems = log::problemCount();
  const TextLayout l = local.layout("Wi", style(120));
  EXPECT_TRUE(l.quads.empty());
  EXPECT_GT(log::problemCount(), problems);
  EXPECT_EQ(l.lineCount, 1);
  EXPECT_GT(l.size.x, 100) << "the layout still measures the text";
}

}  // namespace
}  // namespace engine::text::testing
