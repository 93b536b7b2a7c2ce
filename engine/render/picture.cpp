/*
 * Holds RGBA8 pictures in memory and converts them to and from image files. Colours are floats
 * from 0 to 1 at the interface and bytes in storage. stb does the decoding and PNG encoding, and
 * savePng writes what encodePng returns.
 */
#include "engine/render/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace {

// Values outside 0 to 1 are clamped first, then rounded to the nearest byte: 0.5 gives 127.5 and
// so 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

// Negative sizes become 0, which gives an empty picture.
Picture::Picture(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  pixels.resize(size_t(width) * size_t(height) * 4);
  const uint8_t c[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], c, 4);
}

Color Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Four bytes per pixel, row by row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Picture::set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

void Picture::flipRows() {
  const size_t row = size_t(width) * 4;
  // Stops halfway, since going on would swap the rows back; the middle row of an odd height stays
  // put.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + std::ptrdiff_t(size_t(y) * row),
                     pixels.begin() + std::ptrdiff_t(size_t(y + 1) * row),
                     pixels.begin() + std::ptrdiff_t(size_t(height - 1 - y) * row));
}

std::optional<Picture> decodePicture(std::span<const uint8_t> bytes, std::string_view name) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the source holds, so the copy below can count on four bytes
  // per pixel.
  uint8_t* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    log::warn(name, std::string("picture not decoded: ") + stbi_failure_reason());
    return std::nullopt;
  }
  Picture p;
  p.width = w;
  p.height = h;
  // Copied because stb owns its buffer, which is freed next.
  p.pixels.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return p;
}

std::vector<uint8_t> encodePng(const Picture& picture) {
  std::vector<uint8_t> out;
  // An empty result also means failure to savePng.
  if (picture.empty()) return out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* o = static_cast<std::vector<uint8_t>*>(ctx);
        const auto* d = static_cast<const uint8_t*>(data);
        // Appends, so the output may arrive in several pieces.
        o->insert(o->end(), d, d + size);
      },
      &out, picture.width, picture.height, 4, picture.pixels.data(), picture.width * 4);
  return out;
}

bool savePng(const Picture& picture, const std::string& path) {
  const std::vector<uint8_t> png = encodePng(picture);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (png.empty() || !f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()))) {
    log::warn(path, "screenshot not written");
    return false;
  }
  return true;
}

}  // namespace engine
