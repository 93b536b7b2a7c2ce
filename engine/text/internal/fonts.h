#pragma once
// Font faces: the bytes (one HarfBuzz blob per file, shared by FreeType and
// HarfBuzz), the shaping font at units-per-em scale (so shaping results do
// not depend on the size) and the FreeType face that rasterises glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text::internal {

struct Face {
  std::string family;
  std::string style;
  int weight = 400;
  bool italic = false;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  FT_Face ft = nullptr;
  int upem = 1000;
  // Line metrics in em (ascender up, descender down, both positive).
  float ascender = 0.8f;
  float descender = 0.2f;
  float lineGap = 0;
  int pixelSize = 0;  // size FreeType is currently set to

  std::uint32_t glyphFor(char32_t c) const {
    hb_codepoint_t g = 0;
    return hb_font_get_nominal_glyph(hbFont, c, &g) ? g : 0;
  }
};

struct Family {
  std::string name;
  int regular = -1;        // face index
  int bold = -1;           // face index; equals regular when bold is synthetic
  bool syntheticBold = false;
};

/// A family name as compared: lower case without spaces ("Noto Sans" = "notosans").
std::string compactName(std::string_view name);

/// Where a face of an installed family lives.
struct SystemFace {
  std::string path;
  int index = 0;
  int weight = 400;
  bool italic = false;
};

class FontLibrary {
 public:
  explicit FontLibrary(std::vector<std::string> roots);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Faces of an installed family, found by file name and confirmed by the
  /// family name inside each file.
  std::vector<SystemFace> findSystemFaces(std::string_view family);
  /// Opens a face of a file (the file's bytes are mapped once). -1 on failure.
  int openFile(const std::string& path, int index);
  /// Opens a face of caller bytes. -1 on failure (logged under `where`).
  int openMemory(std::vector<std::uint8_t> bytes, int index, std::string_view where);

  Face& face(int i) { return *faces_[static_cast<std::size_t>(i)]; }
  const Face& face(int i) const { return *faces_[static_cast<std::size_t>(i)]; }
  FT_Library freetype() const { return ft_; }

 private:
  int open(hb_blob_t* blob, int index, std::string_view where);
  hb_blob_t* fileBlob(const std::string& path);  // mapped once, kept
  void listFiles();

  FT_Library ft_ = nullptr;
  std::vector<std::string> roots_;
  bool listed_ = false;
  std::vector<std::string> files_;
  std::map<std::string, hb_blob_t*> blobs_;
  std::vector<std::unique_ptr<Face>> faces_;
};

}  // namespace engine::text::internal
