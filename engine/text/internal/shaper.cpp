/*
 * Turns decoded characters into runs of positioned glyphs, one paragraph at a time. shape sizes
 * the per-character arrays and cuts the text at paragraph ends. shapeParagraph then resolves
 * embedding levels, scripts and fonts in that order, marks break opportunities, and has HarfBuzz
 * shape each stretch where those properties agree. The output arrays are indexed from the start of
 * the text, the scratch arrays from the start of the paragraph, so `start` is added whenever one
 * feeds the other. The buffer and scratch arrays are reused by each call, so one Shaper serves one
 * call at a time.
 */
#include "engine/text/internal/shaper.h"

#include <fribidi.h>
#include <unicode/ubrk.h>

#include <algorithm>
#include <type_traits>

namespace engine::text::internal {
namespace {

// The scratch vectors are declared with plain integer types and their storage goes straight to
// FriBidi, as does the char32_t text through a cast. A FriBidi build with other types must stop
// here rather than misread memory.
static_assert(std::is_same_v<FriBidiCharType, std::uint32_t>);
static_assert(std::is_same_v<FriBidiBracketType, std::uint32_t>);
static_assert(std::is_same_v<FriBidiLevel, signed char>);
static_assert(sizeof(FriBidiChar) == sizeof(char32_t));

bool isParagraphEnd(char32_t c) { return c == '\n' || c == 0x2029; }

// A no-break space (U+00A0) is not listed, so it gives no break. U+200B is, so it allows one
// without showing a gap.
bool isBreakSpace(char32_t c) { return c == ' ' || c == 0x3000 || c == 0x200B || c == '\t'; }

// Ideographs and kana may break between any two characters; Hangul keeps
// its words, as Korean is written with spaces.
bool breaksAnywhere(char32_t c) {
  // Hangul syllables begin at 0xAC00, in the gap between 0x9FFF and 0xF900, which is what keeps
  // them out.
  return (c >= 0x2E80 && c <= 0x312F) || (c >= 0x31A0 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Kinsoku: marks that never start a line, and openers that never end one.
bool noBreakBefore(char32_t c) {
  static constexpr char32_t kList[] = {
      U'、', U'。', U'，', U'．', U'：', U'；', U'？', U'！', U'）', U'」', U'』', U'】', U'〕', U'〉',
      U'》', U'〙', U'〗', U'｝', U'］', U'’',  U'”', U'ー', U'々', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ',
      U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ',
      U'ヮ', U'ヵ', U'ヶ', U'…', U'‥', U'・', U'ゝ', U'ゞ', U'ヽ', U'ヾ', U',',  U'.',  U'!',  U'?',
      U':',  U';',  U')',  U']',  U'}'};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

bool noBreakAfter(char32_t c) {
  static constexpr char32_t kList[] = {U'（', U'「', U'『', U'【', U'〔', U'〈', U'《', U'〘', U'〖', U'｛',
                                       U'［', U'‘',  U'“', U'(',  U'[',  U'{'};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

bool isLetterOrDigit(hb_unicode_general_category_t g) {
  switch (g) {
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER: return true;
    default: return false;
  }
}

// Characters that belong to the one before them whatever their own script:
// combining marks, joiners, selectors.
bool attachesToPrevious(hb_unicode_general_category_t g) {
  return g == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || g == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         g == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || g == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

// Scripts written without spaces between words, whose breaks need a
// dictionary: Thai, Lao, Myanmar, Khmer.
bool needsDictionaryBreaks(char32_t c) {
  return (c >= 0x0E00 && c <= 0x0EFF) || (c >= 0x1000 && c <= 0x109F) || (c >= 0x1780 && c <= 0x17FF);
}

// Marks the word starts ICU's line breaker finds inside runs of those
// scripts (between two of their characters) as break opportunities.
void dictionaryBreaks(const char32_t* chars, int len, std::uint8_t* flags) {
  bool any = false;
  // One character of these scripts is enough to need ICU. Other paragraphs leave here without the
  // UTF-16 copy or the iterator.
  for (int i = 0; i < len && !any; ++i) any = needsDictionaryBreaks(chars[i]);
  if (!any) return;
  std::vector<UChar> utf16;
  std::vector<int> charAt;  // UTF-16 index -> character index
  utf16.reserve(static_cast<std::size_t>(len));
  for (int i = 0; i < len; ++i) {
    const char32_t c = chars[i];
    if (c > 0xFFFF) {
      // 0xD7C0 is 0xD800 less 0x40, which folds in the usual subtraction of 0x10000. U+20000 gives
      // 0xD7C0 + 0x80 = 0xD840, then 0xDC00.
      utf16.push_back(static_cast<UChar>(0xD7C0 + (c >> 10)));
      utf16.push_back(static_cast<UChar>(0xDC00 + (c & 0x3FF)));
      // Pushed twice, once for each surrogate, so that charAt stays as long as utf16 and can be
      // indexed by any ICU boundary.
      charAt.push_back(i);
      charAt.push_back(i);
    } else {
      utf16.push_back(static_cast<UChar>(c));
      charAt.push_back(i);
    }
  }
  UErrorCode status = U_ZERO_ERROR;
  // The iterator reads utf16 in place, so the vector must stay unchanged until ubrk_close.
  UBreakIterator* it = ubrk_open(UBRK_LINE, "th", utf16.data(), static_cast<int32_t>(utf16.size()), &status);
  if (U_FAILURE(status) || !it) return;  // no break data: characters still break as before
  // ICU also reports the end of the text as a boundary. Stopping before it keeps the charAt index
  // in range.
  for (int32_t b = ubrk_next(it); b != UBRK_DONE && b < static_cast<int32_t>(utf16.size()); b = ubrk_next(it)) {
    const int i = charAt[static_cast<std::size_t>(b)];
    // ICU's breaks next to spaces, Latin or other text are ignored, since shapeParagraph has its
    // own rules for those. The bit is added to flags already stored, so the caller must fill them
    // first.
    if (i > 0 && needsDictionaryBreaks(chars[i]) && needsDictionaryBreaks(chars[i - 1])) flags[i] |= kBreakBefore;
  }
  ubrk_close(it);
}

bool isNeutralScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

}  // namespace

void Shaped::clear() {
  paragraphs.clear();
  runs.clear();
  glyphs.clear();
  advance.clear();
  flags.clear();
  runOf.clear();
  missing = 0;
}

Shaper::Shaper() : buffer_(hb_buffer_create()), unicode_(hb_unicode_funcs_get_default()) {
  // Marks share the cluster of their base and cluster numbers run in one direction, so a cluster
  // number names the first character its glyphs draw.
  hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
}

// Only the buffer is owned. The Unicode functions are HarfBuzz's shared default and are not
// released.
Shaper::~Shaper() { hb_buffer_destroy(buffer_); }

void Shaper::shape(FontLibrary& fonts, const ShapeRequest& request, Shaped& out) {
  out.clear();
  const auto& chars = request.text->chars;
  const int n = static_cast<int>(chars.size());
  out.advance.assign(chars.size(), 0.0f);
  out.flags.assign(chars.size(), 0);
  // Paragraph separators belong to no run, so they keep -1 here, along with zero advance and no
  // flags.
  out.runOf.assign(chars.size(), -1);
  int start = 0;
  // The extra step at i == n closes the last paragraph. "ab" plus a line feed gives [0, 2) and the
  // empty [3, 3), and empty text gives one empty paragraph, so there is always at least one.
  for (int i = 0; i <= n; ++i) {
    if (i == n || isParagraphEnd(chars[static_cast<std::size_t>(i)])) {
      shapeParagraph(fonts, request, start, i, out);
      start = i + 1;
    }
  }
}

// Appends one paragraph and its runs for characters [start, end). The chain must have at least one
// entry, because position 0 is used when no family has a character.
void Shaper::shapeParagraph(FontLibrary& fonts, const ShapeRequest& request, int start, int end, Shaped& out) {
  const RichText& text = *request.text;
  const auto& chain = *request.chain;
  const int len = end - start;
  Paragraph para;
  para.start = start;
  para.end = end;
  para.runStart = para.runEnd = static_cast<int>(out.runs.size());
  // Settles the direction of an empty paragraph only, where automatic direction has no characters
  // to go by and means left to right. Otherwise the resolved base replaces it below.
  para.baseLevel = request.direction == 2 ? 1 : 0;
  if (len == 0) {
    out.paragraphs.push_back(para);
    return;
  }
  const auto* para32 = reinterpret_cast<const FriBidiChar*>(text.chars.data() + start);
  const auto* paraChars = text.chars.data() + start;

  // Embedding levels (logical order in, one level per character out).
  bidiTypes_.resize(static_cast<std::size_t>(len));
  brackets_.resize(static_cast<std::size_t>(len));
  levels_.resize(static_cast<std::size_t>(len));
  fribidi_get_bidi_types(para32, len, bidiTypes_.data());
  fribidi_get_bracket_types(para32, len, bidiTypes_.data(), brackets_.data());
  FriBidiParType base = request.direction == 1   ? FRIBIDI_PAR_LTR
                        : request.direction == 2 ? FRIBIDI_PAR_RTL
                                                 : FRIBIDI_PAR_ON;
  // FriBidi writes the direction it settled on back into `base`, and returns 0 on failure. The
  // fallback then resets both levels and base, so that the paragraph is consistently left to
  // right.
  if (fribidi_get_par_embedding_levels_ex(bidiTypes_.data(), brackets_.data(), len, &base, levels_.data()) ==
      0) {
    std::fill(levels_.begin(), levels_.end(), static_cast<signed char>(0));
    base = FRIBIDI_PAR_LTR;
  }
  para.baseLevel = FRIBIDI_IS_RTL(base) ? 1 : 0;

  // Scripts: neutral characters take the script around them.
  scripts_.resize(static_cast<std::size_t>(len));
  // HB_SCRIPT_INVALID marks neutral characters seen before any real script. In "(abc)" the closing
  // bracket takes Latin from the c, while the opening one stays invalid until the loop below fills
  // it in. A paragraph such as "123" has no script at all and becomes Latin.
  hb_script_t last = HB_SCRIPT_INVALID;
  int firstResolved = -1;
  for (int i = 0; i < len; ++i) {
    hb_script_t s = hb_unicode_script(unicode_, paraChars[i]);
    if (isNeutralScript(s)) {
      s = last;
    } else if (firstResolved < 0) {
      firstResolved = i;
    }
    scripts_[static_cast<std::size_t>(i)] = s;
    last = s;
  }
  const hb_script_t leading = firstResolved >= 0 ? scripts_[static_cast<std::size_t>(firstResolved)] : HB_SCRIPT_LATIN;
  for (int i = 0; i < len && scripts_[static_cast<std::size_t>(i)] == HB_SCRIPT_INVALID; ++i)
    scripts_[static_cast<std::size_t>(i)] = leading;

  // Font per character: stay with the previous font while it can draw this
  // script, else the first family in the chain that has the character.
  chainPos_.resize(static_cast<std::size_t>(len));
  const int chainSize = static_cast<int>(chain.size());
  for (int i = 0; i < len; ++i) {
    const char32_t c = paraChars[i];
    const auto gc = hb_unicode_general_category(unicode_, c);
    const int prev = i > 0 ? chainPos_[static_cast<std::size_t>(i - 1)] : -1;
    int pos = -1;
    // A mark stays with its base even if this font lacks it, since a font change would split the
    // run and shape the two apart.
    if (prev >= 0 && attachesToPrevious(gc)) {
      pos = prev;
    } else if (prev >= 0 && scripts_[static_cast<std::size_t>(i)] == scripts_[static_cast<std::size_t>(i - 1)] &&
               fonts.face(chain[static_cast<std::size_t>(prev)].data->regular).glyphFor(c) != 0) {
      pos = prev;
    } else {
      // The search restarts at the primary family, so a change of script leaves a fallback font as
      // soon as an earlier family has the character. Coverage is judged by the regular face, for
      // bold text too.
      for (int p = 0; p < chainSize && pos < 0; ++p)
        if (fonts.face(chain[static_cast<std::size_t>(p)].data->regular).glyphFor(c) != 0) pos = p;
      if (pos < 0) pos = prev >= 0 ? prev : 0;  // nothing has it: the missing glyph of the current font
    }
    chainPos_[static_cast<std::size_t>(i)] = pos;

    std::uint8_t flags = 0;
    if (isBreakSpace(c)) flags |= kWhite;
    if (i > 0) {
      const char32_t p = paraChars[i - 1];
      // Only the first character after a group of spaces gets the break, so in "a  b" it is b and
      // a line does not start with a space.
      const bool afterSpace = isBreakSpace(p) && !isBreakSpace(c);
      // "well-known" may break before the k, but "-5" and "a -5" stay whole because no word
      // character precedes the hyphen directly.
      const bool afterHyphen = (p == '-' || p == 0x2010) && i > 1 && !isBreakSpace(paraChars[i - 2]) &&
                               isLetterOrDigit(gc);
      // One ideograph or kana on either side is enough, unless kinsoku forbids it: "日本。" may break
      // before 本 but not before the full stop.
      const bool cjk = (breaksAnywhere(c) || breaksAnywhere(p)) && !isBreakSpace(c) && !noBreakBefore(c) &&
                       !noBreakAfter(p);
      if (afterSpace || afterHyphen || cjk) flags |= kBreakBefore;
    }
    out.flags[static_cast<std::size_t>(start + i)] = flags;
  }
  // Must follow the loop above, which assigns each flag byte outright, and come before shaping,
  // which adds kClusterStart.
  dictionaryBreaks(paraChars, len, out.flags.data() + start);

  // Runs: split where level, script, font, bold or size change. Colour does
  // not split a run, so a coloured letter still joins its Arabic neighbours.
  int runStart = 0;
  // The step at i == len has nothing to compare and closes the last run.
  for (int i = 1; i <= len; ++i) {
    const auto& styleA = text.styles[text.styleOf[static_cast<std::size_t>(start + runStart)]];
    if (i < len) {
      const auto& styleB = text.styles[text.styleOf[static_cast<std::size_t>(start + i)]];
      const std::size_t a = static_cast<std::size_t>(runStart), b = static_cast<std::size_t>(i);
      if (levels_[a] == levels_[b] && scripts_[a] == scripts_[b] && chainPos_[a] == chainPos_[b] &&
          styleA.bold == styleB.bold && styleA.size == styleB.size)
        continue;
    }
    const ChainEntry& entry = chain[static_cast<std::size_t>(chainPos_[static_cast<std::size_t>(runStart)])];
    Run run;
    run.start = start + runStart;
    run.end = start + i;
    run.level = levels_[static_cast<std::size_t>(runStart)];
    run.family = entry.family;
    run.bold = styleA.bold;
    run.face = run.bold ? entry.data->bold : entry.data->regular;
    run.syntheticBold = run.bold && entry.data->syntheticBold;
    run.size = styleA.size;

    // This also drops the direction, script and language, so they are set again for each run.
    hb_buffer_clear_contents(buffer_);
    // HarfBuzz receives the whole paragraph with the run marked inside it, so Arabic letters take
    // their joining forms from neighbours across a run border. Cluster numbers therefore count
    // from the paragraph start, which is why only `start` is added to them below.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(paraChars), len,
                        static_cast<unsigned>(runStart), i - runStart);
    hb_buffer_set_direction(buffer_, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, scripts_[static_cast<std::size_t>(runStart)]);
    hb_buffer_set_language(buffer_, request.language);
    int hbFlags = HB_BUFFER_FLAG_DEFAULT;
    if (runStart == 0) hbFlags |= HB_BUFFER_FLAG_BOT;
    if (i == len) hbFlags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>(hbFlags));
    Face& face = fonts.face(run.face);
    hb_shape(face.hbFont, buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    // Converts font units to em: an advance of 600 in a 1000-unit em becomes 0.6, or 12 pixels at
    // size 20.
    const float perUnit = 1.0f / static_cast<float>(face.upem);
    // Outline emboldening widens each glyph by about 1/24 em.
    const float boldExtra = run.syntheticBold ? 1.0f / 24.0f : 0.0f;
    run.glyphStart = static_cast<int>(out.glyphs.size());
    for (unsigned g = 0; g < count; ++g) {
      ShapedGlyph sg;
      sg.glyph = infos[g].codepoint;
      sg.cluster = start + static_cast<int>(infos[g].cluster);
      sg.advance = static_cast<float>(positions[g].x_advance) * perUnit;
      // Zero-width glyphs such as combining marks stay at zero, or emboldening would push the
      // following text away.
      if (sg.advance > 0) sg.advance += boldExtra;
      sg.xOffset = static_cast<float>(positions[g].x_offset) * perUnit;
      sg.yOffset = static_cast<float>(positions[g].y_offset) * perUnit;
      if (sg.glyph == 0) ++out.missing;
      // A cluster's whole advance lands on its first character. A ligature for "fi" puts its width
      // on the f, and the i keeps zero and no kClusterStart, so summing over characters still
      // gives the run's width.
      out.advance[static_cast<std::size_t>(sg.cluster)] += sg.advance;
      out.flags[static_cast<std::size_t>(sg.cluster)] |= kClusterStart;
      out.glyphs.push_back(sg);
    }
    run.glyphEnd = static_cast<int>(out.glyphs.size());
    const int runIndex = static_cast<int>(out.runs.size());
    for (int c = run.start; c < run.end; ++c) out.runOf[static_cast<std::size_t>(c)] = runIndex;
    out.runs.push_back(run);
    runStart = i;
  }
  para.runEnd = static_cast<int>(out.runs.size());
  out.paragraphs.push_back(para);
}

}  // namespace engine::text::internal
