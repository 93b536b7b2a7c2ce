#pragma once
// Turns decoded text into shaped runs that do not depend on the font size:
// paragraphs at line feeds, FriBidi embedding levels, one run per level /
// script / font / bold / size, and HarfBuzz glyphs in em units. Line layout
// then only scales, breaks and orders them.
#include <hb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/internal/fonts.h"
#include "engine/text/internal/rich_text.h"

namespace engine::text::internal {

struct ShapedGlyph {
  std::uint32_t glyph = 0;
  int cluster = 0;  // index of the first character it draws
  float advance = 0, xOffset = 0, yOffset = 0;  // em
};

struct Run {
  int start = 0, end = 0;  // characters
  int level = 0;           // bidi embedding level (odd = right to left)
  int family = 0;          // FontId value
  int face = 0;            // face in the library
  bool bold = false;
  bool syntheticBold = false;
  int size = 0;            // pixels; 0 = base size
  int glyphStart = 0, glyphEnd = 0;
};

struct Paragraph {
  int start = 0, end = 0;  // characters, the line feed excluded
  int runStart = 0, runEnd = 0;
  int baseLevel = 0;
};

enum CharFlag : std::uint8_t {
  kWhite = 1,         // trailing copies hang past the line end
  kBreakBefore = 2,   // a line may start here
  kClusterStart = 4,  // first character of a shaping cluster
};

struct Shaped {
  std::vector<Paragraph> paragraphs;
  std::vector<Run> runs;
  std::vector<ShapedGlyph> glyphs;
  std::vector<float> advance;        // per character, em of its run's size
  std::vector<std::uint8_t> flags;   // per character, CharFlag bits
  std::vector<int> runOf;            // per character (-1 for line feeds)
  int missing = 0;
  void clear();
};

/// One family of the fallback chain, as the shaper sees it.
struct ChainEntry {
  int family = 0;
  const Family* data = nullptr;
};

struct ShapeRequest {
  const RichText* text = nullptr;
  const std::vector<ChainEntry>* chain = nullptr;  // primary family first
  int direction = 0;  // 0 auto, 1 left to right, 2 right to left
  hb_language_t language = HB_LANGUAGE_INVALID;
};

class Shaper {
 public:
  Shaper();
  ~Shaper();
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  void shape(FontLibrary& fonts, const ShapeRequest& request, Shaped& out);

 private:
  void shapeParagraph(FontLibrary& fonts, const ShapeRequest& request, int start, int end, Shaped& out);

  hb_buffer_t* buffer_;
  hb_unicode_funcs_t* unicode_;
  // Scratch, kept to spare allocations on every layout.
  std::vector<std::uint32_t> bidiTypes_;
  std::vector<std::uint32_t> brackets_;
  std::vector<signed char> levels_;
  std::vector<hb_script_t> scripts_;
  std::vector<int> chainPos_;
};

}  // namespace engine::text::internal
