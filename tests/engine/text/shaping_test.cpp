// Scripts, fallback and bidi: what the player reads must be the right glyphs
// in the right order.
#include <ostream>
#include <string>

#include "tests/engine/text/text_fixture.h"

namespace engine::text::testing {
namespace {

// Checks which glyph each character gets and where it lands on the line. Visual order differs from
// text order in right-to-left scripts, so the tests find a character by its UTF-8 byte offset
// through this lookup, or walk lineQuads from left to right. The lookup returns the first match,
// or null when no quad starts at that byte, as inside a ligature or a tag. The pointer refers into
// the layout, which must outlive it.
const GlyphQuad* quadAt(const TextLayout& l, std::uint32_t textOffset) {
  for (const auto& q : l.quads)
    if (q.textOffset == textOffset) return &q;
  return nullptr;
}

TEST_F(TextTest, ArabicWordRunsRightToLeftWithJoinedForms) {
  const FontId naskh = fonts().findFamily("Noto Naskh Arabic");
  ASSERT_TRUE(naskh);
  // Beh, yeh, teh: initial, medial and final when joined. The font maps the
  // presentation-form code points to the same glyphs its shaping picks.
  const TextLayout l = fonts().layout("بيت", style());
  const auto quads = lineQuads(l, 0);
  // Three letters of two bytes each, so the offsets are 0, 2 and 4, and they appear reversed from
  // left to right.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[2].textOffset, 0u) << "the first letter is the rightmost";
  EXPECT_EQ(quads[1].textOffset, 2u);
  EXPECT_EQ(quads[0].textOffset, 4u);
  EXPECT_EQ(quads[2].glyph, fonts().glyphIndex(naskh, 0xFE91));  // beh initial
  EXPECT_EQ(quads[1].glyph, fonts().glyphIndex(naskh, 0xFEF4));  // yeh medial
  EXPECT_EQ(quads[0].glyph, fonts().glyphIndex(naskh, 0xFE96));  // teh final
  EXPECT_NE(quads[2].glyph, fonts().glyphIndex(naskh, 0x0628)) << "not the isolated beh";
  // Glyph indices mean something only within one font, so the comparisons above hold only if every
  // quad uses this one.
  for (const auto& q : quads) EXPECT_EQ(q.font, naskh);
}

// A colour change must not split the word for shaping: each letter has to keep the joined form it
// has without tags, while the tint reaches the middle letter alone.
TEST_F(TextTest, ColourInsideAnArabicWordKeepsItJoined) {
  const TextLayout plain = fonts().layout("بيت", style());
  const TextLayout tinted = fonts().layout("ب<color=red>ي</color>ت", style());
  ASSERT_EQ(tinted.quads.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(tinted.quads[i].glyph, plain.quads[i].glyph);
  // Two bytes of beh and 11 of the tag make 13.
  const GlyphQuad* yeh = quadAt(tinted, 13);  // after "ب<color=red>"
  ASSERT_NE(yeh, nullptr);
  EXPECT_EQ(yeh->color, (Color{1, 0, 0, 1}));
}

// Ties a sample to the single family expected to draw all of it.
struct ScriptCase {
  const char* script;
  const char* text;
  const char* family;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.script; }

class ScriptCoverage : public TextTest, public ::testing::WithParamInterface<ScriptCase> {};

// Glyph 0 is the font's missing-glyph box, so a quad with it would put a box on screen. Comparing
// family names also catches text that is drawn, but by the wrong font of the chain.
TEST_P(ScriptCoverage, DrawsWithNoMissingGlyph) {
  const ScriptCase& c = GetParam();
  const TextLayout l = fonts().layout(c.text, style());
  EXPECT_EQ(l.missingGlyphs, 0);
  ASSERT_FALSE(l.quads.empty());
  const FontId expected = fonts().findFamily(c.family);
  for (const auto& q : l.quads) {
    EXPECT_NE(q.glyph, 0u) << "missing glyph at byte " << q.textOffset;
    EXPECT_EQ(fonts().familyName(q.font), c.family) << "byte " << q.textOffset;
    EXPECT_GT(q.max.x, q.min.x);
  }
  EXPECT_TRUE(expected);
}

// The three East Asian rows share one family, whose fonts cover Han, kana and Hangul alike.
INSTANTIATE_TEST_SUITE_P(
    SevenScripts, ScriptCoverage,
    ::testing::Values(ScriptCase{"Latin", "The cellar door is locked", "Noto Sans"},
                      ScriptCase{"Cyrillic", "Дверь подвала заперта", "Noto Sans"},
                      ScriptCase{"Arabic", "باب القبو مقفل", "Noto Naskh Arabic"},
                      ScriptCase{"Devanagari", "तहखाने का दरवाज़ा बंद है", "Noto Sans Devanagari"},
                      ScriptCase{"Chinese", "地下室的门锁着。", "Noto Sans CJK JP"},
                      ScriptCase{"Japanese", "地下室のドアは閉まっている。", "Noto Sans CJK JP"},
                      ScriptCase{"Korean", "지하실 문이 잠겨 있다", "Noto Sans CJK JP"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.script); });

// One string crosses several scripts without any font being named, so each part must find its own
// family. string::find gives byte positions, the same unit as textOffset.
TEST_F(TextTest, MixedScriptsFallBackPerCharacter) {
  const std::string text = "Key ключ مفتاح कुंजी 钥匙 鍵です 열쇠 №5 «…»";
  const TextLayout l = fonts().layout(text, style());
  EXPECT_EQ(l.missingGlyphs, 0);
  for (const auto& q : l.quads) EXPECT_NE(q.glyph, 0u) << "byte " << q.textOffset;
  EXPECT_EQ(fonts().familyName(quadAt(l, 0)->font), "Noto Sans");
  EXPECT_EQ(fonts().familyName(quadAt(l, text.find("钥"))->font), "Noto Sans CJK JP");
  EXPECT_EQ(fonts().familyName(quadAt(l, text.find("مفتاح"))->font), "Noto Naskh Arabic");
}

TEST_F(TextTest, DevanagariFormsConjuncts) {
  // न म स ् त े: the virama joins स and त, so fewer glyphs than code points.
  const TextLayout l = fonts().layout("नमस्ते", style());
  EXPECT_EQ(l.missingGlyphs, 0);
  // Six code points go in. The bounds leave the exact count to the font, which may draw the
  // conjunct and the vowel sign as one glyph or as more.
  EXPECT_LT(l.quads.size(), 6u);
  EXPECT_GE(l.quads.size(), 3u);
}

TEST_F(TextTest, ArabicInsideALeftToRightLineKeepsItsOwnOrder) {
  const std::string text = "Level 3: الباب مقفل!";
  const TextLayout l = fonts().layout(text, style());
  const auto quads = lineQuads(l, 0);
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads.front().textOffset, 0u) << "the Latin start stays at the left";
  // The mark has no direction of its own and ends the paragraph, so it takes the paragraph's
  // left-to-right direction and lands at the far right.
  EXPECT_EQ(quads.back().textOffset, text.find('!')) << "the closing mark follows the Arabic";
  const GlyphQuad* firstWord = quadAt(l, text.find("ا"));    // alef of the first Arabic word
  // The first word contains no meem, so the search lands on the first letter of the second word.
  const GlyphQuad* secondWord = quadAt(l, text.find("م"));   // meem of the second
  ASSERT_TRUE(firstWord && secondWord);
  EXPECT_GT(firstWord->min.x, secondWord->max.x) << "the first Arabic word is read first, from the right";
  // The Arabic part as a whole still comes after the Latin one, to the right of the colon.
  EXPECT_GT(secondWord->min.x, quadAt(l, text.find(':'))->max.x);
}

// No direction is set, so the paragraph takes it from its first letter, an Arabic one. The Latin
// word then goes to the left of the Arabic but keeps its own order inside.
TEST_F(TextTest, RightToLeftParagraphPutsEmbeddedLatinInItsPlace) {
  const std::string text = "مرحبا Hello";
  const TextLayout l = fonts().layout(text, style());
  const GlyphQuad* h = quadAt(l, text.find('H'));
  const GlyphQuad* e = quadAt(l, text.find('e'));
  const GlyphQuad* meem = quadAt(l, 0);
  ASSERT_TRUE(h && e && meem);
  EXPECT_LT(h->min.x, e->min.x) << "Latin reads left to right inside";
  EXPECT_GT(meem->min.x, e->max.x) << "the paragraph starts at the right";
}

// Letters have a fixed direction, so "abc" reads the same in both cases and only the '!' changes
// sides: byte 3 comes first on the line when forced right-to-left and last when forced
// left-to-right.
TEST_F(TextTest, ForcedDirectionOrdersNeutralCharacters) {
  TextStyle s = style();
  s.direction = Direction::RightToLeft;
  const auto rtl = lineQuads(fonts().layout("abc!", s), 0);
  ASSERT_EQ(rtl.size(), 4u);
  EXPECT_EQ(rtl.front().textOffset, 3u) << "'!' ends a right-to-left paragraph on the left";
  EXPECT_EQ(rtl[1].textOffset, 0u);
  s.direction = Direction::LeftToRight;
  const auto ltr = lineQuads(fonts().layout("abc!", s), 0);
  EXPECT_EQ(ltr.back().textOffset, 3u);
}

// Both regions share one code point, so the text alone can't decide; the language is the only
// thing that differs between the two layouts.
TEST_F(TextTest, LanguageHintPicksRegionalHanForms) {
  // 直 is drawn differently in Japanese and Simplified Chinese.
  TextStyle s = style();
  s.language = "ja";
  const TextLayout ja = fonts().layout("直", s);
  s.language = "zh-Hans";
  const TextLayout zh = fonts().layout("直", s);
  ASSERT_EQ(ja.quads.size(), 1u);
  ASSERT_EQ(zh.quads.size(), 1u);
  EXPECT_NE(ja.quads[0].glyph, zh.quads[0].glyph);
}

TEST_F(TextTest, UnknownFamilyAndBadFontDataAreRefused) {
  // Starts with no fonts, and the three refused loads must leave it that way for the empty layout
  // below.
  FontSystem local;
  EXPECT_FALSE(local.loadSystemFamily("No Such Family Sans"));
  EXPECT_FALSE(local.loadFontMemory("junk", {1, 2, 3, 4}));
  EXPECT_FALSE(local.loadFontMemory("empty", {}));
  // With nothing loaded a layout is empty, not a crash.
  const TextLayout l = local.layout("text", style());
  EXPECT_TRUE(l.quads.empty());
  // Family names are matched without regard to case.
  EXPECT_EQ(local.loadSystemFamily("DejaVu Sans"), local.loadSystemFamily("dejavu sans"))
      << "loading a family twice gives the same id";
}

}  // namespace
}  // namespace engine::text::testing
