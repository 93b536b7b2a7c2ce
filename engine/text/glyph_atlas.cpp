/*
 * Packs 8-bit glyph bitmaps into square pages and tracks which part of each page changed since its
 * last upload. A caller first reserves a slot with allocate, then copies the bitmap in with write,
 * which widens the page's dirty rectangle until markUploaded resets it. One counter shared by the
 * whole atlas supplies the page versions, so no two changes get the same number.
 */
#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/text/text.h"

namespace engine::text {
namespace {
constexpr int kGap = 1;  // empty pixels between bitmaps so filtering never picks up a neighbour
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 16)) {}

std::span<const std::uint8_t> GlyphAtlas::pixels(int page) const {
  assert(page >= 0 && page < pageCount());
  return pages_[static_cast<std::size_t>(page)].pixels;
}

std::uint64_t GlyphAtlas::pageVersion(int page) const {
  assert(page >= 0 && page < pageCount());
  return pages_[static_cast<std::size_t>(page)].version;
}

GlyphAtlas::Rect GlyphAtlas::dirtyRect(int page) const {
  assert(page >= 0 && page < pageCount());
  return pages_[static_cast<std::size_t>(page)].dirty;
}

void GlyphAtlas::markUploaded(int page) {
  assert(page >= 0 && page < pageCount());
  pages_[static_cast<std::size_t>(page)].dirty = Rect{};
}

bool GlyphAtlas::allocate(int w, int h, Slot& slot) {
  // The gap is added to the right and bottom of each bitmap, so a 256-pixel page takes sides up to
  // 255. Anything larger returns false and leaves the slot untouched.
  const int needW = w + kGap, needH = h + kGap;
  if (needW > pageSize_ || needH > pageSize_) return false;
  // Shelf packing: glyphs of one line of text have similar heights, so rows
  // fill well; only the last page takes new glyphs.
  if (!pages_.empty()) {
    Page& p = pages_.back();
    if (p.cursorX + needW > pageSize_) {
      p.shelfY += p.shelfHeight;
      p.shelfHeight = 0;
      p.cursorX = 0;
    }
    // A glyph taller than the current shelf can still go here, since nothing lies below the open
    // shelf yet; the shelf then grows to its height.
    if (p.shelfY + needH <= pageSize_) {
      slot = Slot{pageCount() - 1, p.cursorX, p.shelfY};
      p.cursorX += needW;
      p.shelfHeight = std::max(p.shelfHeight, needH);
      return true;
    }
  }
  Page page;
  page.pixels.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
  page.version = ++version_;
  page.cursorX = needW;
  page.shelfHeight = needH;
  pages_.push_back(std::move(page));
  slot = Slot{pageCount() - 1, 0, 0};
  return true;
}

void GlyphAtlas::write(const Slot& slot, int w, int h, const std::uint8_t* src, int pitch) {
  Page& p = pages_[static_cast<std::size_t>(slot.page)];
  for (int row = 0; row < h; ++row) {
    std::memcpy(&p.pixels[static_cast<std::size_t>(slot.y + row) * static_cast<std::size_t>(pageSize_) +
                          static_cast<std::size_t>(slot.x)],
                src + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(w));
  }
  const Rect r{slot.x, slot.y, slot.x + w, slot.y + h};
  if (p.dirty.empty()) {
    p.dirty = r;
  } else {
    p.dirty = Rect{std::min(p.dirty.x0, r.x0), std::min(p.dirty.y0, r.y0), std::max(p.dirty.x1, r.x1),
                   std::max(p.dirty.y1, r.y1)};
  }
  p.version = ++version_;
}

void GlyphAtlas::clear() {
  pages_.clear();
  // The counter keeps running, so a page made after a clear cannot repeat a version that was
  // handed out before it.
  ++version_;
}

}  // namespace engine::text
