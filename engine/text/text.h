#pragma once
// Shaped text for the interface. Widgets hand in logical-order UTF-8 (Arabic
// arrives unshaped) and get back positioned glyph quads:
//  - fonts are families found on the system by name (Noto, DejaVu) or loaded
//    from the caller's bytes; each character falls back along a chain of
//    families, so mixed Latin, Cyrillic, Arabic, Devanagari and CJK text draws
//    with no missing glyph;
//  - FriBidi resolves the embedding levels, HarfBuzz shapes one run per
//    level / script / font / style, and each line is put in visual order;
//  - the layout wraps into a box, aligns, shrinks to fit (best fit) and reads
//    the rich-text tags <color=#rrggbb[aa]>, <color=name>, <b>, <size=N>;
//  - glyph bitmaps go into a CPU atlas (8-bit coverage, fixed-size pages). The
//    renderer uploads pages whose version changed. Nothing here touches a GPU.
// Coordinates are pixels, x to the right and y down from the box's top-left.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::text {

/// A loaded font family (regular face, and bold when one exists). None when invalid.
struct FontId {
  int value = -1;
  explicit operator bool() const { return value >= 0; }
  bool operator==(const FontId&) const = default;
};

/// Start is where the line's paragraph begins: the left of a left-to-right
/// paragraph, the right of a right-to-left one (Arabic, Hebrew).
enum class HAlign { Left, Center, Right, Start };
enum class VAlign { Top, Middle, Bottom };
/// Paragraph direction; Auto takes it from the first strong character.
enum class Direction { Auto, LeftToRight, RightToLeft };
/// What becomes of text the box cannot hold.
///  - Overflow: it runs past the box (a free label, a measurement);
///  - Clip: lines that do not fit whole below the first are left out, and
///    glyph pixels outside the box are cut off;
///  - Shrink: the size drops (not below minSize, nor below 1) to the largest
///    at which the block fits; whatever still does not fit is clipped.
enum class Overflow { Overflow, Clip, Shrink };

struct TextStyle {
  FontId font;                  ///< primary family; none = the first of the fallback chain
  int fontSize = 16;            ///< em size in pixels (ignored when bestFit is on)
  Color color;                  ///< colour outside <color> tags
  Vec2 box{0, 0};               ///< width and height of the box, pixels
  HAlign hAlign = HAlign::Left; ///< per line; Left means left, also for right-to-left text (Start follows it)
  VAlign vAlign = VAlign::Top;  ///< of the whole block in the box
  bool wrap = true;             ///< break lines at the box width (words, else characters)
  bool bestFit = false;         ///< pick the largest size in [minSize, maxSize] that fits the box
                                ///< (<size=N> tags keep their own sizes)
  int minSize = 10;             ///< best fit's smallest size, pixels (used even if nothing fits)
  int maxSize = 40;             ///< best fit's largest size, pixels
  bool richText = true;         ///< read tags; off = tags are plain text
  float lineSpacing = 1;        ///< multiplies the font's line height
  Overflow overflow = Overflow::Overflow;
  Direction direction = Direction::Auto;
  std::string language;         ///< BCP 47 hint for shaping ("ja", "zh-Hans", "ko"); empty = none
};

/// One drawn glyph. Spaces and other empty glyphs make no quad.
struct GlyphQuad {
  Vec2 min{0, 0}, max{0, 0};    ///< pixel rectangle in box coordinates
  Vec2 uvMin{0, 0}, uvMax{0, 0}; ///< the same bitmap in its atlas page, 0..1
  int page = 0;                 ///< atlas page holding the bitmap
  int line = 0;                 ///< line number from the top, 0-based
  Color color;
  std::uint32_t glyph = 0;      ///< glyph id in its font; 0 is the missing glyph
  FontId font;                  ///< family the glyph came from
  bool bold = false;
  std::uint32_t textOffset = 0; ///< byte offset in the input of the first character it draws
};

struct TextLayout {
  std::vector<GlyphQuad> quads;  ///< in visual order, line by line
  Vec2 size{0, 0};               ///< width of the widest line and height of all lines
  int lineCount = 0;             ///< lines laid out (those left out by clipping too)
  int shownLines = 0;            ///< lines drawn: all of them unless clipped
  int fontSize = 0;              ///< base size used (the best-fit or shrink result)
  int missingGlyphs = 0;         ///< characters no font in the chain could draw
};

/// The glyph bitmaps: square pages of 8-bit coverage, row 0 at the top. A
/// page is never resized, so quads keep valid UVs; a full page opens another.
class GlyphAtlas {
 public:
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };

  int pageSize() const { return pageSize_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  /// pageSize × pageSize bytes of page `page`.
  std::span<const std::uint8_t> pixels(int page) const;
  /// Changes whenever any page gains pixels or a page is added or cleared.
  std::uint64_t version() const { return version_; }
  std::uint64_t pageVersion(int page) const;
  /// Area of `page` written since markUploaded(page) (empty when clean).
  Rect dirtyRect(int page) const;
  void markUploaded(int page);

 private:
  friend class FontSystem;
  struct Page {
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
    Rect dirty;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;  // shelf packer state
  };
  struct Slot {
    int page = 0, x = 0, y = 0;
  };

  explicit GlyphAtlas(int pageSize);
  /// Finds room for a w × h bitmap (a 1-pixel gap keeps neighbours from
  /// bleeding when sampled); false when it cannot fit in an empty page.
  bool allocate(int w, int h, Slot& slot);
  void write(const Slot& slot, int w, int h, const std::uint8_t* src, int pitch);
  void clear();

  int pageSize_;
  std::vector<Page> pages_;
  std::uint64_t version_ = 1;
};

/// Fonts, shaping and layout. Single-threaded, like the rest of the frame.
class FontSystem {
 public:
  struct Options {
    int atlasPageSize = 1024;
    /// Folders searched (recursively) for system families.
    std::vector<std::string> searchRoots{"/usr/share/fonts"};
  };

  FontSystem();
  explicit FontSystem(Options options);
  ~FontSystem();
  FontSystem(const FontSystem&) = delete;
  FontSystem& operator=(const FontSystem&) = delete;

  /// Loads an installed family by its name ("Noto Sans", "Noto Naskh Arabic",
  /// "Noto Sans CJK JP", "DejaVu Sans"): its regular face and its bold face
  /// (made bolder by outline when the family has none). Loading it again
  /// returns the same id; an unknown name logs and returns none.
  FontId loadSystemFamily(std::string_view family);
  /// A family from the caller's font bytes (TrueType/OpenType, collections by
  /// face index); `bold` may be empty. Bad data logs and returns none.
  FontId loadFontMemory(std::string_view name, std::vector<std::uint8_t> regular,
                        std::vector<std::uint8_t> bold = {}, int faceIndex = 0);
  /// Loads Noto Sans, Noto Naskh Arabic, Noto Sans Devanagari, Noto Sans Thai,
  /// Noto Sans CJK JP and DejaVu Sans (whichever exist) and makes them the fallback chain in that
  /// order. False when none could be loaded.
  bool loadDefaultFonts();

  /// Families tried in order for a character the style's font cannot draw.
  void setFallbackChain(std::vector<FontId> chain);
  const std::vector<FontId>& fallbackChain() const { return chain_; }
  /// The loaded family of that name, or none.
  FontId findFamily(std::string_view family) const;
  std::string familyName(FontId font) const;
  /// True when the family's regular face has a glyph for `c`.
  bool hasGlyph(FontId font, char32_t c) const;
  /// Glyph id of `c` in the family's regular face (0 when it has none).
  std::uint32_t glyphIndex(FontId font, char32_t c) const;

  /// Lays `utf8` out in the style's box and puts every glyph it needs into
  /// the atlas.
  TextLayout layout(std::string_view utf8, const TextStyle& style);
  /// The same measurements without quads and without touching the atlas.
  TextLayout measure(std::string_view utf8, const TextStyle& style);

  const GlyphAtlas& atlas() const { return atlas_; }
  GlyphAtlas& atlas() { return atlas_; }
  /// Drops every glyph bitmap (quads made before must be laid out again).
  void clearAtlas();

 private:
  struct Impl;
  TextLayout run(std::string_view utf8, const TextStyle& style, bool withQuads);

  std::unique_ptr<Impl> impl_;
  std::vector<FontId> chain_;
  GlyphAtlas atlas_;
};

}  // namespace engine::text
