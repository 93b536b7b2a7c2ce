// Line breaking, alignment, best fit and rich-text tags.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/text/text_fixture.h"

namespace engine::text::testing {
namespace {

// Checks how a string and a TextStyle become lines and quads, mostly through tables of cases run
// by one parameterized test each. Boxes for the wrapping tests are derived from measured text, so
// the tables name words instead of pixel widths. That works only while measuring and layout use
// this same size. Results are then read back from the quads, by line number or by byte offset into
// the source text, tags included.
constexpr int kSize = 20;

// Measures with wrapping off, so the result is the width of the text on a single line whatever the
// box. The tests build their boxes from it.
float widthOf(const char* text) {
  TextStyle s;
  s.fontSize = kSize;
  s.wrap = false;
  return sharedFonts().measure(text, s).size.x;
}

// Takes the smallest byte offset on each line, because in right-to-left text the leftmost quad is
// not the first character. A line without quads keeps ~0u: "a\n\nb" has its letters at bytes 0 and
// 3, which gives {0, ~0u, 3}. Every quad's line must be below lineCount, as it indexes the vector
// directly.
std::vector<std::uint32_t> lineStarts(const TextLayout& l) {
  std::vector<std::uint32_t> starts(static_cast<std::size_t>(l.lineCount), ~0u);
  for (const auto& q : l.quads) starts[static_cast<std::size_t>(q.line)] = std::min(starts[static_cast<std::size_t>(q.line)], q.textOffset);
  return starts;
}

// One row: the box width is given as a text that must fit, so the expected breaks don't depend on
// pixel widths written by hand.
struct WrapCase {
  const char* name;
  const char* text;
  const char* fitting;  // the box is one pixel wider than this text
  bool wrap;
  std::vector<std::uint32_t> starts;  // byte offset of each line's first glyph (~0u: empty line)
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class Wrapping : public TextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, BreaksWhereExpected) {
  const WrapCase& c = GetParam();
  // The extra pixel keeps rounding from pushing the fitting text itself over the edge; it must
  // stay narrower than the next character.
  TextStyle s = style(kSize, {widthOf(c.fitting) + 1, 500});
  s.wrap = c.wrap;
  const TextLayout l = fonts().layout(c.text, s);
  EXPECT_EQ(l.missingGlyphs, 0);
  EXPECT_EQ(lineStarts(l), c.starts);
  // With wrapping off a line may run past the box, as "one two three" does in a box made for
  // "one", so the width is bounded only for wrapped cases.
  if (c.wrap) {
    EXPECT_LE(l.size.x, s.box.x + 0.01f) << "no line is wider than the box";
  }
}

// Offsets count UTF-8 bytes. Han characters take three each, so four per line give 0, 12 and 24.
// In the comma case four characters fit, but the comma at byte 12 may not open a line, so the
// character before it moves down too and the break falls at byte 9. "one" and six spaces put "two"
// at 9. The first two Arabic words take 6 and 10 bytes, and with two spaces the third starts at
// 18.
INSTANTIATE_TEST_SUITE_P(
    Table, Wrapping,
    ::testing::Values(
        WrapCase{"Fits", "one two three", "one two three", true, {0}},
        WrapCase{"TwoLines", "one two three", "one two", true, {0, 8}},
        WrapCase{"ThreeLines", "one two three", "three", true, {0, 4, 8}},
        WrapCase{"WrapOff", "one two three", "one", false, {0}},
        WrapCase{"LongWordBreaksByCharacter", "mmmmmmmmmm", "mmmm", true, {0, 4, 8}},
        WrapCase{"SpacesHangAtTheEdge", "one      two", "one", true, {0, 9}},
        WrapCase{"HyphenBreaks", "well-known", "well-kn", true, {0, 5}},
        WrapCase{"LineFeedsWithoutWrap", "one\ntwo", "o", false, {0, 4}},
        WrapCase{"EmptyLineKept", "a\n\nb", "a b", true, {0, ~0u, 3}},
        WrapCase{"HanBreaksBetweenCharacters", "这是一个很长的句子", "这是一个", true, {0, 12, 24}},
        WrapCase{"CommaNeverStartsALine", "这是一个，句子", "这是一个", true, {0, 9}},
        WrapCase{"ArabicBreaksAtSpaces", "باب القبو مقفل", "باب القبو", true, {0, 18}},
        WrapCase{"PersianKeepsAWordWithAZeroWidthNonJoiner", "من می‌خواهم بروم", "من می‌خواهم", true, {0, 23}},
        WrapCase{"DevanagariBreaksAtSpaces", "दरवाज़ा बंद है", "दरवाज़ा बंद", true, {0, 32}},
        WrapCase{"ThaiBreaksBetweenWords", "ฉันชอบกินข้าว", "ฉันชอบ", true, {0, 18}},
        WrapCase{"ThaiWordsFillTheLine", "ฉันชอบกินข้าว", "ฉันชอบกิน", true, {0, 27}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// The break falls after the six spaces. Counted into the first line they would make it wider than
// either word, so the block must be exactly as wide as the wider word.
TEST_F(TextTest, HangingSpacesDoNotWidenTheLine) {
  const TextLayout l = fonts().layout("one      two", style(kSize, {widthOf("one") + 1, 500}));
  EXPECT_NEAR(l.size.x, widthOf("two") > widthOf("one") ? widthOf("two") : widthOf("one"), 0.01f);
}

// The expected position is stored as a share of the free space: 0 for left or top, 0.5 for the
// middle, 1 for right or bottom. One formula in the test then serves every row.
struct AlignCase {
  HAlign h;
  VAlign v;
  float x;  // where the line box starts: share of the free width
  float y;  // where the block starts: share of the free height
};

void PrintTo(const AlignCase& c, std::ostream* os) {
  *os << "h" << static_cast<int>(c.h) << " v" << static_cast<int>(c.v);
}

class Alignment : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesTheBlockInTheBox) {
  const AlignCase& c = GetParam();
  TextStyle s = style(kSize, {400, 200});
  s.hAlign = c.h;
  s.vAlign = c.v;
  // Two lines of different widths: each line aligns on its own.
  const TextLayout l = fonts().layout("the lantern\nflickers in the hall", s);
  ASSERT_EQ(l.lineCount, 2);
  // For a block 50 high in the box of 200, Middle gives (200 - 50) * 0.5 = 75.
  const float top = (s.box.y - l.size.y) * c.y;
  for (int line = 0; line < 2; ++line) {
    const auto q = lineQuads(l, line);
    ASSERT_FALSE(q.empty());
    // Relies on lineQuads returning the quads from left to right, so front and back are the two
    // ends of the line.
    const float lineWidth = q.back().max.x - q.front().min.x;
    const float left = (s.box.x - lineWidth) * c.x;
    // Quads bound the drawn glyph, which need not begin exactly where the line box does, hence the
    // slack of three pixels.
    EXPECT_NEAR(q.front().min.x, left, 3.0f) << "line " << line;
    for (const auto& g : q) {
      EXPECT_GE(g.min.y, top - 1);
      EXPECT_LE(g.max.y, top + l.size.y + 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Alignment,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0, 0},
                                           AlignCase{HAlign::Center, VAlign::Top, 0.5f, 0},
                                           AlignCase{HAlign::Right, VAlign::Top, 1, 0},
                                           AlignCase{HAlign::Left, VAlign::Middle, 0, 0.5f},
                                           AlignCase{HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
                                           AlignCase{HAlign::Right, VAlign::Bottom, 1, 1}));

// Right is a physical side and holds whatever the reading direction. The quad at that edge must
// also be byte 0, since the first Arabic letter stands rightmost.
TEST_F(TextTest, RightAlignedArabicEndsAtTheBoxEdge) {
  TextStyle s = style(kSize, {400, 100});
  s.hAlign = HAlign::Right;
  const TextLayout l = fonts().layout("باب القبو مقفل", s);
  const auto q = lineQuads(l, 0);
  ASSERT_FALSE(q.empty());
  EXPECT_NEAR(q.back().max.x, 400, 3.0f);
  EXPECT_EQ(q.back().textOffset, 0u);
}

// Start alignment follows each paragraph's own direction: a Latin line
// starts at the left, an Arabic one at the right, in the same block.
TEST_F(TextTest, StartAlignmentFollowsEachParagraphsDirection) {
  TextStyle s = style(kSize, {400, 200});
  s.hAlign = HAlign::Start;
  // The third paragraph opens with a digit, which sets no direction; the first letter after it, a
  // Latin one, makes the paragraph left-to-right.
  const TextLayout l = fonts().layout("the lantern\nباب القبو مقفل\n3 keys", s);
  ASSERT_EQ(l.lineCount, 3);
  const auto latin = lineQuads(l, 0), arabic = lineQuads(l, 1), digits = lineQuads(l, 2);
  ASSERT_FALSE(latin.empty() || arabic.empty() || digits.empty());
  EXPECT_NEAR(latin.front().min.x, 0, 3.0f) << "a left-to-right line starts at the left";
  EXPECT_NEAR(arabic.back().max.x, 400, 3.0f) << "a right-to-left line starts at the right";
  // The text before it is 11 letters and spaces plus the line feed, so the Arabic line starts at
  // byte 12.
  EXPECT_EQ(arabic.back().textOffset, std::string("the lantern\n").size()) << "its first letter is the rightmost";
  EXPECT_NEAR(digits.front().min.x, 0, 3.0f) << "a paragraph of neutrals and Latin reads from the left";
  // A forced direction decides for every paragraph.
  s.direction = Direction::RightToLeft;
  // The style still says Start, so only the forced direction can move this Latin line to the right
  // edge.
  const auto forced = lineQuads(fonts().layout("the lantern", s), 0);
  ASSERT_FALSE(forced.empty());
  EXPECT_NEAR(forced.back().max.x, 400, 3.0f);
}

// A row with an expected size pins one of the limits; a row with 0 leaves the exact size to the
// font's metrics and is checked by comparing with the next size up. Zero can't clash with a real
// result, as the smallest allowed size is 8.
struct FitCase {
  const char* name;
  const char* text;
  Vec2 box;
  int expected;  // 0: somewhere between the limits, the largest that fits
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class BestFit : public TextTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BestFit, PicksTheLargestSizeThatFits) {
  const FitCase& c = GetParam();
  TextStyle s = style(kSize, c.box);
  // The style's own size of 20 doesn't cap the search: "Hi" is expected to grow to 40.
  s.bestFit = true;
  s.minSize = 8;
  s.maxSize = 40;
  const TextLayout l = fonts().layout(c.text, s);
  EXPECT_FALSE(l.quads.empty());
  if (c.expected != 0) {
    EXPECT_EQ(l.fontSize, c.expected);
    // The neighbour check below makes no sense at the limits: at 40 a larger size might still fit,
    // and at 8 the text may not fit at all.
    return;
  }
  // Strictly between the limits, so the size was found by fitting and not by running into a bound.
  ASSERT_GT(l.fontSize, 8);
  ASSERT_LT(l.fontSize, 40);
  EXPECT_LE(l.size.y, c.box.y);
  EXPECT_LE(l.size.x, c.box.x);
  TextStyle bigger = s;
  // Best fit has to be off here, or measure would search again and ignore the size set on the next
  // line.
  bigger.bestFit = false;
  bigger.fontSize = l.fontSize + 1;
  const TextLayout over = fonts().measure(c.text, bigger);
  // Either dimension may be the one that overflows, so one is enough.
  EXPECT_TRUE(over.size.y > c.box.y || over.size.x > c.box.x) << "one pixel larger would not fit";
}

// The last row's box is too small even for size 8; the text must still be drawn at the minimum and
// not dropped, as the test wants quads for every row.
INSTANTIATE_TEST_SUITE_P(
    Table, BestFit,
    ::testing::Values(FitCase{"ShortTextTakesTheMaximum", "Hi", {200, 60}, 40},
                      FitCase{"LongTextShrinks", "The cellar door is locked and the key is lost upstairs", {200, 60}, 0},
                      FitCase{"MixedScriptsShrink", "Ключ 钥匙 مفتاح कुंजी key key key key", {160, 50}, 0},
                      FitCase{"NothingFitsTakesTheMinimum", "A sentence far too long for a tiny box", {20, 5}, 8}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// What a box too small for its text shows: every overflow mode on one text.
struct OverflowCase {
  const char* name;
  Overflow overflow;
  VAlign vAlign;
  bool wrap;
  Vec2 box;
  bool inside;        // every glyph pixel lies in the box
  bool allLines;      // no line is left out
  bool smaller;       // drawn below the asked size
};

void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

class Overflowing : public TextTest, public ::testing::WithParamInterface<OverflowCase> {};

// Runs one long sentence through every mode and compares three outcomes with the row: whether all
// glyphs lie inside the box, whether all lines are shown, and whether the size dropped. Conditions
// that hold for every mode are checked directly.
TEST_P(Overflowing, KeepsTheTextWhereTheModeSays) {
  const OverflowCase& c = GetParam();
  TextStyle s = style(kSize, c.box);
  s.overflow = c.overflow;
  s.vAlign = c.vAlign;
  s.wrap = c.wrap;
  // Matters to Shrink alone, which may go from 20 down to 12; the other modes are expected to keep
  // 20.
  s.minSize = 12;
  const char* text = "The cellar door is locked and the key is lost somewhere upstairs in the dark";
  const TextLayout l = fonts().layout(text, s);
  ASSERT_FALSE(l.quads.empty());
  // Gathered over all quads and compared once, because the Overflow rows expect it to end up
  // false.
  bool inside = true;
  for (const auto& q : l.quads) {
    // No tolerance: a clipped glyph has to end exactly at the box edge or before it.
    inside = inside && q.min.x >= 0 && q.min.y >= 0 && q.max.x <= c.box.x && q.max.y <= c.box.y;
    EXPECT_LT(q.line, l.shownLines) << "only the shown lines draw";
    // A glyph cut at the edge needs its UV rectangle cut along with it; trimming past the far side
    // would turn the rectangle inside out.
    EXPECT_LE(q.uvMin.x, q.uvMax.x);
    EXPECT_LE(q.uvMin.y, q.uvMax.y);
  }
  EXPECT_EQ(inside, c.inside);
  // An unwrapped text is one line, so a line cut at the right edge still counts as shown in full.
  EXPECT_EQ(l.shownLines == l.lineCount, c.allLines) << l.shownLines << " of " << l.lineCount;
  EXPECT_EQ(l.fontSize < kSize, c.smaller) << l.fontSize;
  EXPECT_GE(l.fontSize, c.overflow == Overflow::Shrink ? s.minSize : kSize);
  // A single line is exempt, because Clip keeps the first line even in a box 12 high, where the
  // line is taller than the box.
  if (c.overflow != Overflow::Overflow && l.shownLines > 1) {
    EXPECT_LE(l.size.y, c.box.y + 0.5f) << "whole lines only";
  }
}

// Overflow with Middle centres the whole block: 100 of text in a box of 60 would start at (60 -
// 100) * 0.5 = -20, above the top. Clip with Middle must never start above 0. The last Shrink row
// is too small even at size 12, so it ends both smaller and with lines left out.
INSTANTIATE_TEST_SUITE_P(
    Table, Overflowing,
    ::testing::Values(
        OverflowCase{"OverflowRunsPastTheBottom", Overflow::Overflow, VAlign::Top, true, {200, 60}, false, true, false},
        OverflowCase{"OverflowMiddleRunsPastTheTopToo", Overflow::Overflow, VAlign::Middle, true, {200, 60}, false, true, false},
        OverflowCase{"ClipLeavesOutTheLinesBelow", Overflow::Clip, VAlign::Top, true, {200, 60}, true, false, false},
        OverflowCase{"ClipMiddleStartsAtTheTop", Overflow::Clip, VAlign::Middle, true, {200, 60}, true, false, false},
        OverflowCase{"ClipCutsALongLineAtTheEdge", Overflow::Clip, VAlign::Top, false, {200, 60}, true, true, false},
        OverflowCase{"ClipKeepsTheFirstLineOfALowBox", Overflow::Clip, VAlign::Top, true, {200, 12}, true, false, false},
        OverflowCase{"ShrinkFitsEveryLine", Overflow::Shrink, VAlign::Bottom, true, {200, 90}, true, true, true},
        OverflowCase{"ShrinkFitsALongLineInTheWidth", Overflow::Shrink, VAlign::Middle, false, {700, 60}, true, true, true},
        OverflowCase{"ShrinkStopsAtTheMinimumThenClips", Overflow::Shrink, VAlign::Top, true, {120, 40}, true, false, true}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

// Shrink only goes down. "Hi" stays at 20 here, while best fit enlarges the same text to its
// maximum.
TEST_F(TextTest, AShrunkTextIsTheLargestThatFitsAndAFittingOneKeepsItsSize) {
  const char* text = "The cellar door is locked and the key is lost upstairs";
  TextStyle s = style(kSize, {200, 50});
  s.overflow = Overflow::Shrink;
  s.minSize = 6;
  const TextLayout shrunk = fonts().measure(text, s);
  ASSERT_LT(shrunk.fontSize, kSize);
  EXPECT_LE(shrunk.size.y, s.box.y + 0.5f);
  TextStyle bigger = s;
  // Switched to Overflow so that the larger size is measured as given and not shrunk again.
  bigger.overflow = Overflow::Overflow;
  bigger.fontSize = shrunk.fontSize + 1;
  // Height alone is compared: wrapping holds the width, so a larger size shows as more or taller
  // lines.
  EXPECT_GT(fonts().measure(text, bigger).size.y, s.box.y) << "one size up would not fit";
  EXPECT_EQ(fonts().measure("Hi", s).fontSize, kSize) << "a text that fits keeps its size";
}

// Measuring has to come first, as layout draws glyphs and would change the version. The rare
// characters make it likely that the atlas lacks some of them, so that any drawing would show.
TEST_F(TextTest, MeasureMatchesLayoutWithoutTouchingTheAtlas) {
  TextStyle s = style(kSize, {150, 300});
  const std::string text = "Measure: こんにちは 123 ʘ unusual glyphs";
  const std::uint64_t before = fonts().atlas().version();
  const TextLayout m = fonts().measure(text, s);
  EXPECT_EQ(fonts().atlas().version(), before);
  EXPECT_TRUE(m.quads.empty());
  const TextLayout l = fonts().layout(text, s);
  // Compared exactly, so callers can size a box by measure and rely on layout to agree.
  EXPECT_EQ(m.size, l.size);
  EXPECT_EQ(m.lineCount, l.lineCount);
}

// Names one character by its byte in the text as written, tags included, and the tint it must get.
struct ColorCase {
  const char* text;
  std::uint32_t offset;  // byte of the checked character
  Color color;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.text << " @" << c.offset; }

class RichColor : public TextTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(RichColor, TintsTheTaggedCharacters) {
  const ColorCase& c = GetParam();
  TextStyle s = style();
  // A grey that no tag in the table produces, so an untagged character can't pass as a tagged one
  // or the reverse.
  s.color = Color{0.5f, 0.5f, 0.5f, 1};
  const TextLayout l = fonts().layout(c.text, s);
  const GlyphQuad* found = nullptr;
  for (const auto& q : l.quads)
    if (q.textOffset == c.offset) found = &q;
  ASSERT_NE(found, nullptr) << c.text;
  EXPECT_NEAR(found->color.r, c.color.r, 1e-3f);
  EXPECT_NEAR(found->color.g, c.color.g, 1e-3f);
  EXPECT_NEAR(found->color.b, c.color.b, 1e-3f);
  EXPECT_NEAR(found->color.a, c.color.a, 1e-3f);
}

// "<color=#ff0000>" is 15 bytes, so R sits at 15; the 8 bytes of "</color>" put G at 24, back in
// the style's grey. Eight hex digits carry alpha last: 80 is 128/255. In the nested text, closing
// blue at byte 25 must return to red for c at 33, not to the style's colour. Quoted names and
// capitals are accepted too.
INSTANTIATE_TEST_SUITE_P(
    Table, RichColor,
    ::testing::Values(ColorCase{"<color=#ff0000>R</color>G", 15, {1, 0, 0, 1}},
                      ColorCase{"<color=#ff0000>R</color>G", 24, {0.5f, 0.5f, 0.5f, 1}},
                      ColorCase{"<color=#00ff0080>x", 17, {0, 1, 0, 128.0f / 255}},
                      ColorCase{"<color=red>a<color=blue>b</color>c</color>", 11, {1, 0, 0, 1}},
                      ColorCase{"<color=red>a<color=blue>b</color>c</color>", 24, {0, 0, 1, 1}},
                      ColorCase{"<color=red>a<color=blue>b</color>c</color>", 33, {1, 0, 0, 1}},
                      ColorCase{"<color=\"yellow\">y", 16, {1, 1, 0, 1}},
                      ColorCase{"<COLOR=Green>g</color>", 13, {0, 128.0f / 255, 0, 1}}));

// The texts hold no spaces, so each character yields one quad and the count equals the string's
// length.
struct LiteralCase {
  const char* text;
  std::size_t quads;  // every character shows
};

void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.text; }

class LiteralTags : public TextTest, public ::testing::WithParamInterface<LiteralCase> {};

TEST_P(LiteralTags, StayAsTyped) {
  const LiteralCase& c = GetParam();
  const TextLayout l = fonts().layout(c.text, style());
  EXPECT_EQ(l.quads.size(), c.quads) << c.text;
  // Catches a malformed bold tag that is shown as text and yet still switches the weight.
  for (const auto& q : l.quads) EXPECT_FALSE(q.bold);
}

// Covers an unknown tag, a bracket that never closes, a closing tag with nothing open, an unknown
// colour name, five hex digits, a size of zero, a size that isn't a number and a bold tag with a
// value.
INSTANTIATE_TEST_SUITE_P(Table, LiteralTags,
                         ::testing::Values(LiteralCase{"<i>x</i>", 8}, LiteralCase{"a<b", 3},
                                           LiteralCase{"</b>x", 5}, LiteralCase{"<color=nonsense>x", 17},
                                           LiteralCase{"<color=#12345>x", 15}, LiteralCase{"<size=0>x", 9},
                                           LiteralCase{"<size=abc>x", 11}, LiteralCase{"<b=1>x", 6}));

TEST_F(TextTest, RichTextOffShowsTags) {
  TextStyle s = style();
  s.richText = false;
  const TextLayout l = fonts().layout("<b>x</b>", s);
  EXPECT_EQ(l.quads.size(), 8u);
}

// Tags draw nothing but keep their place in the offsets, so the first W is at byte 3.
TEST_F(TextTest, BoldTagUsesTheBoldFace) {
  const TextLayout l = fonts().layout("<b>W</b>W", style(32));
  ASSERT_EQ(l.quads.size(), 2u);
  const GlyphQuad& bold = l.quads[0];
  const GlyphQuad& regular = l.quads[1];
  EXPECT_TRUE(bold.bold);
  EXPECT_FALSE(regular.bold);
  EXPECT_EQ(bold.textOffset, 3u);
  EXPECT_GT(bold.max.x - bold.min.x, regular.max.x - regular.min.x);
}

TEST_F(TextTest, SizeTagScalesItsCharactersAndTheLine) {
  const TextLayout l = fonts().layout("<size=48>A</size>A", style(16));
  ASSERT_EQ(l.quads.size(), 2u);
  const float big = l.quads[0].max.y - l.quads[0].min.y;
  const float small = l.quads[1].max.y - l.quads[1].min.y;
  // 48 against 16 is a ratio of 3; asking for 2.5 leaves room for rounding to whole pixels.
  EXPECT_GT(big, 2.5f * small);
  EXPECT_GT(l.size.y, 48);
  // The letter A has no descender, so the lower edge of its quad marks the baseline at both sizes.
  EXPECT_NEAR(l.quads[0].max.y, l.quads[1].max.y, 1.0f) << "both sit on one baseline";
}

TEST_F(TextTest, SyntheticBoldForAFamilyWithoutABoldFace) {
  // DejaVu's regular file alone, loaded from bytes as a game font would be.
  FILE* f = std::fopen("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb");
  // The test depends on this font being installed at that path and stops here otherwise.
  ASSERT_NE(f, nullptr);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  // fread returns 0 at the end of the file, which ends the loop; a short last block adds only the
  // bytes actually read.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(f);
  FontSystem local;
  const FontId font = local.loadFontMemory("Game Sans", std::move(bytes));
  ASSERT_TRUE(font);
  // A chain of this one font leaves no other family that could supply a real bold face.
  local.setFallbackChain({font});
  const TextLayout l = local.layout("<b>W</b>W", style(32));
  ASSERT_EQ(l.quads.size(), 2u);
  // An equal glyph index together with a wider quad shows that the bold is made from the regular
  // outline.
  EXPECT_EQ(l.quads[0].glyph, l.quads[1].glyph);
  EXPECT_GT(l.quads[0].max.x - l.quads[0].min.x, l.quads[1].max.x - l.quads[1].min.x);
}

}  // namespace
}  // namespace engine::text::testing
