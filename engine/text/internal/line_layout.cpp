/*
 * Breaks shaped text into lines and hands out the position of each glyph in visual order.
 * breakLines fills the line list, linesWithin and blockSize measure it, and place walks it to emit
 * glyphs. Lines hold index ranges into the shaped text, not copies, so place needs the same shaped
 * text and parameters that breakLines was given.
 */
#include "engine/text/internal/line_layout.h"

#include <algorithm>

namespace engine::text::internal {

// Advances are stored in em, so one shaping result serves different sizes: 0.5 em at 16 pixels is
// 8.
float LineLayout::width(const Shaped& shaped, const LineParams& params, int c) const {
  const int run = shaped.runOf[static_cast<std::size_t>(c)];
  return shaped.advance[static_cast<std::size_t>(c)] *
         static_cast<float>(sizeOf(shaped.runs[static_cast<std::size_t>(run)], params));
}

void LineLayout::addLine(const Shaped& shaped, const LineParams& params, const Paragraph& paragraph, int start,
                         int end) {
  Line line;
  line.rightToLeft = (paragraph.baseLevel & 1) != 0;
  line.start = start;
  line.end = end;
  line.trimmed = end;
  while (line.trimmed > start && (shaped.flags[static_cast<std::size_t>(line.trimmed - 1)] & kWhite))
    --line.trimmed;
  // An empty line has no run to take a height from, so it uses the base size. Otherwise the
  // largest run decides, trailing spaces included, although those add nothing to the width.
  int size = start < end ? 0 : params.baseSize;
  for (int c = start; c < end;) {
    const Run& run = shaped.runs[static_cast<std::size_t>(shaped.runOf[static_cast<std::size_t>(c)])];
    size = std::max(size, sizeOf(run, params));
    c = run.end;
  }
  for (int c = start; c < line.trimmed; ++c) line.width += width(shaped, params, c);
  const float s = static_cast<float>(size);
  line.ascent = s * params.ascender;
  line.height = s * (params.ascender + params.descender + params.lineGap) * params.lineSpacing;
  lines_.push_back(line);
}

Vec2 LineLayout::breakLines(const Shaped& shaped, const LineParams& params) {
  lines_.clear();
  // The small slack keeps rounding in the summed advances from wrapping text that fits exactly.
  const float limit = params.boxWidth + 0.01f;
  for (const Paragraph& p : shaped.paragraphs) {
    if (p.start == p.end) {
      addLine(shaped, params, p, p.start, p.end);
      continue;
    }
    int i = p.start;
    while (i < p.end) {
      const int lineStart = i;
      int lastBreak = -1;
      int end = p.end;
      float x = 0;
      for (; i < p.end; ++i) {
        const std::uint8_t f = shaped.flags[static_cast<std::size_t>(i)];
        const bool clusterStart = (f & kClusterStart) != 0;
        if (i > lineStart && clusterStart && (f & kBreakBefore)) lastBreak = i;
        const float w = width(shaped, params, i);
        // Spaces may run past the edge (they hang); anything else wraps.
        if (params.wrap && i > lineStart && clusterStart && !(f & kWhite) && x + w > limit) {
          end = lastBreak > lineStart ? lastBreak : i;
          break;
        }
        x += w;
      }
      addLine(shaped, params, p, lineStart, end);
      // Going back to the break makes the next line measure the characters after it again.
      i = end;
    }
  }
  return blockSize(lineCount());
}

Vec2 LineLayout::blockSize(int count) const {
  Vec2 size{0, 0};
  for (int i = 0; i < count && i < lineCount(); ++i) {
    const Line& l = lines_[static_cast<std::size_t>(i)];
    size.x = std::max(size.x, l.width);
    size.y += l.height;
  }
  return size;
}

int LineLayout::linesWithin(float height) const {
  float bottom = 0;
  int n = 0;
  for (const Line& l : lines_) {
    bottom += l.height;
    // Half a pixel of overhang is tolerated: three 20-pixel lines fit into 59.6. The result is 0
    // when even the first line is too tall.
    if (bottom > height + 0.5f) break;
    ++n;
  }
  return n;
}

void LineLayout::place(const Shaped& shaped, const LineParams& params,
                       const std::function<void(const PlacedGlyph&)>& emit, int maxLines) {
  float top = 0;
  PlacedGlyph placed;
  placed.line = -1;
  for (const Line& line : lines_) {
    if (maxLines >= 0 && placed.line + 1 >= maxLines) break;
    ++placed.line;
    const float baseline = top + line.ascent;
    top += line.height;
    // Blank lines emit nothing, but they have already moved top and the line number on.
    if (line.trimmed == line.start) continue;

    segments_.clear();
    for (int r = shaped.runOf[static_cast<std::size_t>(line.start)];
         r < static_cast<int>(shaped.runs.size()) && shaped.runs[static_cast<std::size_t>(r)].start < line.trimmed;
         ++r) {
      const Run& run = shaped.runs[static_cast<std::size_t>(r)];
      segments_.push_back({r, std::max(run.start, line.start), std::min(run.end, line.trimmed), run.level});
    }
    // Rule L2: from the highest level down to the lowest odd one, reverse
    // every stretch of segments at that level or above.
    int maxLevel = 0, minLevel = 255;
    for (const Segment& s : segments_) {
      maxLevel = std::max(maxLevel, s.level);
      minLevel = std::min(minLevel, s.level);
    }
    // OR with 1 gives the lowest odd level: 0 becomes 1 and 2 becomes 3, so purely left-to-right
    // text skips the loop. Levels 1, 2, 1 are reversed as a whole at level 1, which puts the last
    // segment leftmost.
    for (int level = maxLevel; level >= (minLevel | 1); --level) {
      for (std::size_t a = 0; a < segments_.size();) {
        if (segments_[a].level < level) {
          ++a;
          continue;
        }
        std::size_t b = a;
        while (b < segments_.size() && segments_[b].level >= level) ++b;
        std::reverse(segments_.begin() + static_cast<std::ptrdiff_t>(a), segments_.begin() + static_cast<std::ptrdiff_t>(b));
        a = b;
      }
    }

    float x = 0;
    placed.lineWidth = line.width;
    placed.rightToLeft = line.rightToLeft;
    for (const Segment& s : segments_) {
      const Run& run = shaped.runs[static_cast<std::size_t>(s.run)];
      const int size = sizeOf(run, params);
      const float scale = static_cast<float>(size);
      // HarfBuzz gives right-to-left runs already reversed, so clusters
      // descend there; either way the segment's glyphs are one stretch.
      const ShapedGlyph* first = shaped.glyphs.data() + run.glyphStart;
      const ShapedGlyph* last = shaped.glyphs.data() + run.glyphEnd;
      const bool rtl = (run.level & 1) != 0;
      // The binary searches rely on clusters being in order within a run. For a right-to-left run
      // with clusters 9 to 5 and a segment from 6 up to 8, the first search skips 9 and 8, the
      // second stops at 5, and glyphs 7 and 6 remain.
      const ShapedGlyph* from = std::partition_point(first, last, [&](const ShapedGlyph& g) {
        return rtl ? g.cluster >= s.end : g.cluster < s.start;
      });
      const ShapedGlyph* to = std::partition_point(from, last, [&](const ShapedGlyph& g) {
        return rtl ? g.cluster >= s.start : g.cluster < s.end;
      });
      placed.run = s.run;
      placed.pixelSize = size;
      for (const ShapedGlyph* g = from; g != to; ++g) {
        placed.glyph = g;
        // Offsets shift just this glyph, while the advance moves the pen. The y offset is
        // subtracted because font coordinates point up and block coordinates down. The same
        // PlacedGlyph is reused for each call, so emit must copy what it wants to keep.
        placed.x = x + g->xOffset * scale;
        placed.y = baseline - g->yOffset * scale;
        emit(placed);
        x += g->advance * scale;
      }
    }
  }
}

}  // namespace engine::text::internal
