/*
 * Turns styled UTF-8 text into quads that sample a glyph atlas. Loading fonts appends families,
 * and a FontId is an index into that list. layout() and measure() share run(), which parses
 * markup, shapes the text once, breaks lines at one or more candidate sizes and, for layout(),
 * places glyphs that Impl::glyph() draws into the atlas on first use. The parsed text, shaped
 * glyphs, lines and chain are scratch members overwritten by each run, so calls on one FontSystem
 * must not overlap.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/text/internal/fonts.h"
#include "engine/text/internal/line_layout.h"
#include "engine/text/internal/rich_text.h"
#include "engine/text/internal/shaper.h"
#include "engine/text/text.h"

#include FT_SYNTHESIS_H

namespace engine::text {

namespace {

// Cuts a quad to the box, moving its atlas corners with its edges; false
// when nothing of it is left.
bool clipToBox(GlyphQuad& q, Vec2 box) {
  const Vec2 lo = glm::max(q.min, Vec2(0, 0)), hi = glm::min(q.max, box);
  // A quad that merely touches the box edge is dropped too. Past this test both sides of the span
  // are above zero, so the divisions below are defined.
  if (hi.x <= lo.x || hi.y <= lo.y) return false;
  const Vec2 span = q.max - q.min, uvSpan = q.uvMax - q.uvMin;
  // Computed from the old corners, before they are overwritten. A quad from x 90 to 110 with u 0.2
  // to 0.4 in a box 100 wide is cut halfway, so its right edge gets u 0.3.
  const Vec2 uvLo = q.uvMin + (lo - q.min) / span * uvSpan, uvHi = q.uvMin + (hi - q.min) / span * uvSpan;
  q.min = lo;
  q.max = hi;
  q.uvMin = uvLo;
  q.uvMax = uvHi;
  return true;
}

}  // namespace


using internal::Family;
using internal::SystemFace;

struct FontSystem::Impl {
  explicit Impl(std::vector<std::string> roots) : fonts(std::move(roots)) {}

  struct Glyph {
    int page = -1;  // -1: nothing to draw (empty, or too big for a page)
    // x, y, w and h are the rectangle in the atlas page; left and top place the bitmap relative to
    // the pen, with top counted upward from the baseline.
    int x = 0, y = 0, w = 0, h = 0, left = 0, top = 0;
  };

  const Glyph& glyph(GlyphAtlas& atlas, int face, int size, bool synthetic, std::uint32_t id);

  internal::FontLibrary fonts;
  std::vector<Family> families;
  internal::Shaper shaper;
  internal::RichText rich;
  internal::Shaped shaped;
  internal::LineLayout lines;
  // Entries point into families, and appending a family can move its elements, so run() rebuilds
  // the chain each time.
  std::vector<internal::ChainEntry> chain;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  bool warnedNoFonts = false;
};

const FontSystem::Impl::Glyph& FontSystem::Impl::glyph(GlyphAtlas& atlas, int face, int size, bool synthetic,
                                                       std::uint32_t id) {
  // The glyph id takes the low 32 bits, the size bits 32 to 46, the synthetic flag bit 47 and the
  // face the bits from 48 up. Sizes must stay below 32768 and faces below 65536, or different
  // glyphs would share a key.
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 48) |
                            (static_cast<std::uint64_t>(synthetic) << 47) |
                            (static_cast<std::uint64_t>(size) << 32) | id;
  // The new entry starts with page -1, so each early return below caches "nothing to draw": a
  // glyph that fails is neither retried nor logged again until clearAtlas().
  auto [it, inserted] = glyphs.try_emplace(key);
  Glyph& g = it->second;
  if (!inserted) return g;

  internal::Face& f = fonts.face(face);
  // A face is shared by all sizes, and FreeType keeps the last size set on it; pixelSize remembers
  // that size to skip needless changes.
  if (f.pixelSize != size) {
    FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(size));
    f.pixelSize = size;
  }
  if (FT_Load_Glyph(f.ft, id, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return g;
  // Thickens the loaded outline, so it has to come before rendering.
  if (synthetic) FT_GlyphSlot_Embolden(f.ft->glyph);
  if (FT_Render_Glyph(f.ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = f.ft->glyph->bitmap;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  g.left = f.ft->glyph->bitmap_left;
  g.top = f.ft->glyph->bitmap_top;
  // Blank glyphs such as a space end here and keep page -1.
  if (w == 0 || h == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
  GlyphAtlas::Slot slot;
  if (!atlas.allocate(w, h, slot)) {
    log::warn(f.family, "glyph " + std::to_string(id) + " at " + std::to_string(size) +
                            " px is larger than an atlas page; it is not drawn");
    return g;
  }
  // A negative pitch stores rows bottom-up; start from the top row either way.
  const std::uint8_t* top = bm.pitch >= 0 ? bm.buffer : bm.buffer - static_cast<std::ptrdiff_t>(h - 1) * bm.pitch;
  // With three rows and a pitch of -8, top lies 16 bytes into the buffer and each added pitch
  // walks back towards its start.
  atlas.write(slot, w, h, top, bm.pitch);
  g.page = slot.page;
  g.x = slot.x;
  g.y = slot.y;
  g.w = w;
  g.h = h;
  return g;
}

FontSystem::FontSystem() : FontSystem(Options{}) {}

FontSystem::FontSystem(Options options)
    : impl_(std::make_unique<Impl>(std::move(options.searchRoots))), atlas_(options.atlasPageSize) {}

FontSystem::~FontSystem() = default;

FontId FontSystem::findFamily(std::string_view family) const {
  const std::string wanted = internal::compactName(family);
  for (std::size_t i = 0; i < impl_->families.size(); ++i)
    if (internal::compactName(impl_->families[i].name) == wanted) return FontId{static_cast<int>(i)};
  return FontId{};
}

std::string FontSystem::familyName(FontId font) const {
  if (!font || font.value >= static_cast<int>(impl_->families.size())) return {};
  return impl_->families[static_cast<std::size_t>(font.value)].name;
}

FontId FontSystem::loadSystemFamily(std::string_view family) {
  if (FontId known = findFamily(family)) return known;
  const std::vector<SystemFace> faces = impl_->fonts.findSystemFaces(family);
  // Regular is the upright face nearest weight 400; bold the upright face
  // nearest 700 among the heavy ones.
  const SystemFace* regular = nullptr;
  const SystemFace* bold = nullptr;
  for (const auto& f : faces) {
    if (f.italic) continue;
    // The strict comparison keeps the earlier face on a tie. From weights 300, 400, 700 and 900
    // this picks 400 as regular and 700 as bold; a family with nothing from 600 up leaves bold
    // null.
    if (!regular || std::abs(f.weight - 400) < std::abs(regular->weight - 400)) regular = &f;
    if (f.weight >= 600 && (!bold || std::abs(f.weight - 700) < std::abs(bold->weight - 700))) bold = &f;
  }
  if (!regular) {
    log::warn(std::string(family), "no installed font family of that name");
    return FontId{};
  }
  Family fam;
  fam.regular = impl_->fonts.openFile(regular->path, regular->index);
  if (fam.regular < 0) return FontId{};
  fam.name = impl_->fonts.face(fam.regular).family;
  fam.bold = bold ? impl_->fonts.openFile(bold->path, bold->index) : -1;
  // A bold face that is absent or does not open is no failure: the regular face stands in and is
  // marked for synthetic thickening.
  if (fam.bold < 0) {
    fam.bold = fam.regular;
    fam.syntheticBold = true;
  }
  // Families are appended and not removed, so an id handed out once stays valid.
  impl_->families.push_back(std::move(fam));
  return FontId{static_cast<int>(impl_->families.size()) - 1};
}

FontId FontSystem::loadFontMemory(std::string_view name, std::vector<std::uint8_t> regular,
                                  std::vector<std::uint8_t> bold, int faceIndex) {
  Family fam;
  fam.name = std::string(name);
  fam.regular = impl_->fonts.openMemory(std::move(regular), faceIndex, name);
  if (fam.regular < 0) return FontId{};
  fam.bold = bold.empty() ? -1 : impl_->fonts.openMemory(std::move(bold), faceIndex, name);
  if (fam.bold < 0) {
    fam.bold = fam.regular;
    fam.syntheticBold = true;
  }
  // No check for a name already loaded: findFamily() returns the first match, so a later family of
  // the same name is reached through the returned id.
  impl_->families.push_back(std::move(fam));
  return FontId{static_cast<int>(impl_->families.size()) - 1};
}

bool FontSystem::loadDefaultFonts() {
  // Latin and Cyrillic first, then the scripts Noto Sans lacks; DejaVu covers
  // what is left of the common symbols.
  static constexpr const char* kDefaults[] = {"Noto Sans", "Noto Naskh Arabic", "Noto Sans Devanagari",
                                              "Noto Sans Thai", "Noto Sans CJK JP", "DejaVu Sans"};
  std::vector<FontId> chain;
  for (const char* name : kDefaults)
    if (FontId id = loadSystemFamily(name)) chain.push_back(id);
  // Missing families are skipped one by one; when all are missing, the chain set earlier stays in
  // place.
  if (chain.empty()) {
    log::error("text", "none of the default font families is installed; text will not draw");
    return false;
  }
  setFallbackChain(std::move(chain));
  return true;
}

void FontSystem::setFallbackChain(std::vector<FontId> chain) {
  // run() indexes families with the chain's ids unchecked, so invalid ones have to be dropped
  // here.
  chain.erase(std::remove_if(chain.begin(), chain.end(),
                             [&](FontId id) { return !id || id.value >= static_cast<int>(impl_->families.size()); }),
              chain.end());
  chain_ = std::move(chain);
}

bool FontSystem::hasGlyph(FontId font, char32_t c) const { return glyphIndex(font, c) != 0; }

std::uint32_t FontSystem::glyphIndex(FontId font, char32_t c) const {
  // Index 0 is the font's missing-glyph slot, so an invalid font reads as having no glyph. The
  // regular face alone is asked, not the bold one.
  if (!font || font.value >= static_cast<int>(impl_->families.size())) return 0;
  return impl_->fonts.face(impl_->families[static_cast<std::size_t>(font.value)].regular).glyphFor(c);
}

void FontSystem::clearAtlas() {
  // Both must go together, because cached glyphs hold positions in the atlas pages. Layouts made
  // earlier hold such positions too and have to be made again.
  impl_->glyphs.clear();
  atlas_.clear();
}

TextLayout FontSystem::layout(std::string_view utf8, const TextStyle& style) { return run(utf8, style, true); }

TextLayout FontSystem::measure(std::string_view utf8, const TextStyle& style) { return run(utf8, style, false); }

TextLayout FontSystem::run(std::string_view utf8, const TextStyle& style, bool withQuads) {
  Impl& m = *impl_;
  TextLayout result;
  // The primary family first, then the chain without repeating it.
  m.chain.clear();
  const bool primaryValid = style.font && style.font.value < static_cast<int>(m.families.size());
  if (primaryValid) m.chain.push_back({style.font.value, &m.families[static_cast<std::size_t>(style.font.value)]});
  for (FontId id : chain_)
    if (!primaryValid || id != style.font) m.chain.push_back({id.value, &m.families[static_cast<std::size_t>(id.value)]});
  if (m.chain.empty()) {
    if (!m.warnedNoFonts) log::warn("text", "no font loaded; text is not laid out");
    m.warnedNoFonts = true;
    return result;
  }

  internal::parseRichText(utf8, style.richText, style.color, m.rich);
  internal::ShapeRequest request;
  request.text = &m.rich;
  request.chain = &m.chain;
  request.direction = style.direction == Direction::LeftToRight   ? 1
                      : style.direction == Direction::RightToLeft ? 2
                                                                  : 0;
  request.language = style.language.empty() ? HB_LANGUAGE_INVALID
                                            : hb_language_from_string(style.language.c_str(), -1);
  m.shaper.shape(m.fonts, request, m.shaped);

  internal::LineParams params;
  params.boxWidth = style.box.x;
  params.wrap = style.wrap;
  params.lineSpacing = style.lineSpacing;
  // Line metrics come from the first chain entry's regular face, which belongs to a fallback
  // family when style.font is invalid.
  const internal::Face& primary = m.fonts.face(m.chain.front().data->regular);
  params.ascender = primary.ascender;
  params.descender = primary.descender;
  params.lineGap = primary.lineGap;

  // Leaves params and m.lines at the size tried, not at the one finally chosen. Half a pixel of
  // slack is allowed, so a box 100 wide accepts 100.5.
  auto fits = [&](int s) {
    params.baseSize = s;
    const Vec2 measured = m.lines.breakLines(m.shaped, params);
    return measured.x <= style.box.x + 0.5f && measured.y <= style.box.y + 0.5f;
  };
  // The largest size in [lo, hi] that fits, else lo. Larger sizes need more
  // room, so the fitting sizes form a prefix.
  auto largestFitting = [&](int lo, int hi) {
    if (fits(hi)) return hi;
    // With lo 10, hi 20 and sizes up to 14 fitting, the search tries 14, 17 and 15 after 20 failed
    // and returns 14. lo itself is returned even when it does not fit.
    int found = lo, a = lo, b = hi - 1;
    while (a <= b) {
      const int mid = (a + b) / 2;
      if (fits(mid)) {
        found = mid;
        a = mid + 1;
      } else {
        b = mid - 1;
      }
    }
    return found;
  };
  int size = std::max(1, style.fontSize);
  if (style.bestFit) {
    // Best fit ignores fontSize and may grow the text; a maxSize below minSize collapses the range
    // to minSize.
    const int lo = std::max(1, style.minSize);
    size = largestFitting(lo, std::max(lo, style.maxSize));
  } else if (style.overflow == Overflow::Shrink && !fits(size)) {
    // Shrinking never goes above the requested size. clamp() needs size to be at least 1, which
    // the max() above ensures.
    size = largestFitting(std::clamp(style.minSize, 1, size), size);
  }
  params.baseSize = size;
  // Broken again because the last size probed may differ from the chosen one.
  result.size = m.lines.breakLines(m.shaped, params);
  result.fontSize = size;
  result.lineCount = m.lines.lineCount();
  result.shownLines = result.lineCount;
  const bool clip = style.overflow != Overflow::Overflow;
  if (clip && result.size.y > style.box.y + 0.5f) {
    // Whole lines only; the first stays (cut at the box) when not even it fits.
    result.shownLines = std::max(1, m.lines.linesWithin(style.box.y));
    result.size = m.lines.blockSize(result.shownLines);
  }
  result.missingGlyphs = m.shaped.missing;
  // Measuring stops before any glyph is drawn, so it leaves the atlas untouched.
  if (!withQuads) return result;

  float top = 0;
  if (style.vAlign == VAlign::Middle) top = (style.box.y - result.size.y) * 0.5f;
  if (style.vAlign == VAlign::Bottom) top = style.box.y - result.size.y;
  // Text 30 high in a box 20 high would start at -5 when centred and -10 at the bottom; clipping
  // pins it to 0 so that the first line shows. Without clipping it spills over the top.
  if (clip) top = std::max(top, 0.f);
  const float inv = 1.0f / static_cast<float>(atlas_.pageSize());
  result.quads.reserve(m.shaped.glyphs.size());
  m.lines.place(m.shaped, params, [&](const internal::PlacedGlyph& p) {
    const internal::Run& run = m.shaped.runs[static_cast<std::size_t>(p.run)];
    const Impl::Glyph& g = m.glyph(atlas_, run.face, p.pixelSize, run.syntheticBold, p.glyph->glyph);
    // Skipped glyphs make quads shorter than the shaped glyph list, so the two cannot be matched
    // by index.
    if (g.page < 0) return;
    float x = std::round(p.x);
    // Start is resolved line by line from the line's direction: right for right-to-left, else
    // left. An explicit alignment applies whatever the direction.
    const HAlign h = style.hAlign != HAlign::Start ? style.hAlign : p.rightToLeft ? HAlign::Right : HAlign::Left;
    if (h == HAlign::Center) x += std::round((style.box.x - p.lineWidth) * 0.5f);
    if (h == HAlign::Right) x += std::round(style.box.x - p.lineWidth);
    const float y = std::round(top + p.y);
    GlyphQuad q;
    // y grows downward here while top counts upward from the baseline, hence the subtraction.
    q.min = Vec2(x + static_cast<float>(g.left), y - static_cast<float>(g.top));
    q.max = q.min + Vec2(static_cast<float>(g.w), static_cast<float>(g.h));
    q.uvMin = Vec2(static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv);
    q.uvMax = Vec2(static_cast<float>(g.x + g.w) * inv, static_cast<float>(g.y + g.h) * inv);
    q.page = g.page;
    q.line = p.line;
    // The cluster ties a shaped glyph back to its place in the parsed text, which gives its colour
    // and text offset even after shaping merged or reordered characters.
    const auto cluster = static_cast<std::size_t>(p.glyph->cluster);
    q.color = m.rich.styles[m.rich.styleOf[cluster]].color;
    q.glyph = p.glyph->glyph;
    q.font = FontId{run.family};
    q.bold = run.bold;
    q.textOffset = m.rich.offsets[cluster];
    if (clip && !clipToBox(q, style.box)) return;
    result.quads.push_back(q);
  }, clip ? result.shownLines : -1);
  return result;
}

}  // namespace engine::text
