#pragma once
// Lines from shaped runs at one base size: greedy breaking at the box width
// (word breaks first, characters when a word alone is too wide), hanging
// trailing spaces, and the visual order of each line's runs (bidi rule L2).
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/internal/shaper.h"

namespace engine::text::internal {

struct LineParams {
  float boxWidth = 0;
  bool wrap = true;
  float lineSpacing = 1;
  int baseSize = 16;
  // Primary face metrics in em; every line uses them so that mixed scripts
  // keep an even line pitch.
  float ascender = 0.8f, descender = 0.2f, lineGap = 0;
};

struct PlacedGlyph {
  const ShapedGlyph* glyph = nullptr;
  int run = 0;
  int pixelSize = 0;
  int line = 0;
  float x = 0, y = 0;    // glyph origin: x from the line's left end, y from the block top (down)
  float lineWidth = 0;   // width of its line, for alignment
  bool rightToLeft = false;  // its line's paragraph reads from the right
};

class LineLayout {
 public:
  /// Breaks `shaped` into lines; returns the block's width and height.
  Vec2 breakLines(const Shaped& shaped, const LineParams& params);
  int lineCount() const { return static_cast<int>(lines_.size()); }
  /// How many lines from the top fit whole into `height` pixels.
  int linesWithin(float height) const;
  /// Width of the widest of the first `count` lines and their height.
  Vec2 blockSize(int count) const;
  /// Calls `emit` for every glyph of the first `maxLines` lines (all when
  /// negative) of the last breakLines, in visual order.
  void place(const Shaped& shaped, const LineParams& params,
             const std::function<void(const PlacedGlyph&)>& emit, int maxLines = -1);

 private:
  struct Line {
    int start = 0, end = 0, trimmed = 0;
    float width = 0, ascent = 0, height = 0;
    bool rightToLeft = false;  // of its paragraph
  };
  struct Segment {
    int run = 0, start = 0, end = 0, level = 0;
  };

  void addLine(const Shaped& shaped, const LineParams& params, const Paragraph& paragraph, int start, int end);
  float width(const Shaped& shaped, const LineParams& params, int c) const;
  int sizeOf(const Run& run, const LineParams& params) const { return run.size > 0 ? run.size : params.baseSize; }

  std::vector<Line> lines_;
  std::vector<Segment> segments_;
};

}  // namespace engine::text::internal
