#pragma once
// One font system with the default fonts per test binary (loading is the
// slow part and every case only reads from it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/text.h"

namespace engine::text::testing {

inline FontSystem& sharedFonts() {
  static FontSystem* fonts = [] {
    auto* f = new FontSystem();
    f->loadDefaultFonts();
    return f;
  }();
  return *fonts;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(fonts().fallbackChain().size(), 6u) << "the Noto and DejaVu fonts must be installed";
  }
  static FontSystem& fonts() { return sharedFonts(); }

  static TextStyle style(int size = 24, Vec2 box = {2000, 500}) {
    TextStyle s;
    s.fontSize = size;
    s.box = box;
    return s;
  }

  /// Quads of one line, left to right.
  static std::vector<GlyphQuad> lineQuads(const TextLayout& l, int line) {
    std::vector<GlyphQuad> out;
    for (const auto& q : l.quads)
      if (q.line == line) out.push_back(q);
    std::sort(out.begin(), out.end(), [](const GlyphQuad& a, const GlyphQuad& b) { return a.min.x < b.min.x; });
    return out;
  }
};

}  // namespace engine::text::testing
