#pragma once
// Pictures in CPU memory: RGBA8, rows from the top. Decoded from PNG/JPEG
// bytes (the resource layer reads the files), written as PNG for screenshots.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4 bytes, RGBA, first row is the top

  Picture() = default;
  /// A picture filled with one colour.
  Picture(int width, int height, Color fill = {0, 0, 0, 0});

  bool empty() const { return width <= 0 || height <= 0; }
  /// The colour at (x, y) from the top-left; out-of-range reads are transparent black.
  Color at(int x, int y) const;
  void set(int x, int y, Color c);
  /// Mirrors the rows (GL reads bottom-up).
  void flipRows();
};

/// Decodes PNG, JPEG, BMP or TGA bytes; `name` is used in the log line on failure.
std::optional<Picture> decodePicture(std::span<const uint8_t> bytes, std::string_view name);
std::vector<uint8_t> encodePng(const Picture& picture);
/// Writes a PNG file; false (with a log line) when it cannot.
bool savePng(const Picture& picture, const std::string& path);

}  // namespace engine
