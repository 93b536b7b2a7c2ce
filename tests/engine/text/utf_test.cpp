// UTF-8 / UTF-16 counting: the game cuts names and types text by UTF-16 units.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/text/utf.h"

namespace engine::text {
namespace {

// The two counts differ only for characters above U+FFFF, which take a surrogate pair: "a😀b" is 3
// code points but 1 + 2 + 1 = 4 units.
struct CountCase {
  const char* text;
  std::size_t codePoints;
  std::size_t utf16;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase; without it a failing case is printed as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.codePoints << " code points"; }

class Counting : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counting, CountsUnits) {
  const CountCase& c = GetParam();
  EXPECT_EQ(codePointCount(c.text), c.codePoints);
  EXPECT_EQ(utf16Length(c.text), c.utf16);
  // The length computed without converting has to agree with the size of a real conversion, for
  // malformed input too.
  EXPECT_EQ(utf8ToUtf16(c.text).size(), c.utf16);
}

// In the malformed rows each byte counts as one replacement character: the cut-off "\xe2\x82"
// gives 2, not 1 for the whole sequence.
INSTANTIATE_TEST_SUITE_P(Table, Counting,
                         ::testing::Values(CountCase{"", 0, 0}, CountCase{"door", 4, 4},
                                           CountCase{"ключ", 4, 4}, CountCase{"مفتاح", 5, 5},
                                           CountCase{"鍵です", 3, 3}, CountCase{"a😀b", 3, 4},
                                           CountCase{"\xff\xfe", 2, 2},          // stray bytes: one U+FFFD each
                                           CountCase{"\xe2\x82", 2, 2},          // cut-off sequence
                                           CountCase{"\xc0\xaf", 2, 2},          // overlong '/'
                                           CountCase{"\xed\xa0\x80", 3, 3}));    // encoded surrogate

TEST(Utf, RoundTripsThroughUtf16) {
  const std::string text = "Ключ 钥匙 مفتاح 😀 कुंजी";
  EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
  // The expected literal is split before "b" because b is a hex digit and would otherwise be read
  // as part of the \xbd escape.
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', static_cast<char16_t>(0xD800), u'b'}), "a\xef\xbf\xbd" "b")
      << "a lone surrogate becomes U+FFFD";
}

// In "a😀b" the units are a = 0, the emoji = 1 and 2, b = 3, so a cut at 2 falls inside the pair.
TEST(Utf, SubstringCutsByUtf16UnitsWithoutSplittingCharacters) {
  EXPECT_EQ(utf16Substring("ключ от двери", 0, 4), "ключ");
  EXPECT_EQ(utf16Substring("ключ от двери", 5), "от двери");
  EXPECT_EQ(utf16Substring("a😀b", 0, 2), "a") << "half an emoji is left out";
  EXPECT_EQ(utf16Substring("a😀b", 0, 3), "a😀");
  EXPECT_EQ(utf16Substring("a😀b", 2), "b") << "a start inside the pair skips it";
  // A start beyond the end gives an empty string, not an exception.
  EXPECT_EQ(utf16Substring("abc", 5, 2), "");
  EXPECT_EQ(utf16Substring("abc", 1, 0), "");
}

TEST(Utf, AppendsEveryRange) {
  std::string s;
  // One character for each UTF-8 length, from one byte to four.
  for (char32_t c : {U'A', U'ж', U'鍵', U'😀'}) appendUtf8(s, c);
  EXPECT_EQ(s, "Aж鍵😀");
  std::string bad;
  // One past U+10FFFF, the last code point, so it is replaced instead of encoded.
  appendUtf8(bad, 0x110000);
  EXPECT_EQ(bad, "\xef\xbf\xbd");
}

}  // namespace
}  // namespace engine::text
