/*
 * Finds installed font files by family name and opens faces from files or memory for both FreeType
 * and HarfBuzz. The font folders are listed on the first search, and file blobs stay in a map
 * until the library is destroyed, so searching a file and then opening it shares one blob. Both
 * ways of opening end in open, which returns an index into a list of faces that only grows, so
 * indices stay valid.
 */
#include "engine/text/internal/fonts.h"

#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine::text::internal {
namespace {

bool sameName(std::string_view a, std::string_view b) { return compactName(a) == compactName(b); }

bool isFontFile(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".otc";
}

// "NotoSansCJK-Regular.ttc" -> "notosanscjk": the part of a file name that
// names the family in the usual "Family-Style.ext" scheme.
std::string fileStem(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  const std::size_t dash = name.find('-');
  if (dash != std::string::npos) name.resize(dash);
  return compactName(name);
}

// The typographic family (name 16) groups all weights under one name, as
// FreeType reports it; older fonts only have the legacy family (name 1).
std::string familyName(hb_face_t* face) {
  for (hb_ot_name_id_t id : {HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY, HB_OT_NAME_ID_FONT_FAMILY}) {
    char buffer[128];
    unsigned size = sizeof buffer;
    if (hb_ot_name_get_utf8(face, id, hb_language_from_string("en", -1), &size, buffer) > 0)
      return std::string(buffer, size);
  }
  return {};
}

void readStyle(FT_Face f, int& weight, bool& italic) {
  italic = (f->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  // The style flags give a coarse 700 or 400 as a fallback. FreeType marks an absent OS/2 table
  // with version 0xFFFF, and a weight class of 0 says nothing, so either case keeps the fallback.
  weight = (f->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2))) {
    if (os2->version != 0xFFFF && os2->usWeightClass > 0) weight = os2->usWeightClass;
  }
}

}  // namespace

std::string compactName(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

FontLibrary::FontLibrary(std::vector<std::string> roots) : roots_(std::move(roots)) {
  if (FT_Init_FreeType(&ft_) != 0) {
    log::error("text", "FreeType failed to start; no text will draw");
    ft_ = nullptr;
  }
}

FontLibrary::~FontLibrary() {
  for (auto& f : faces_) {
    // FreeType reads the blob's memory without copying it, so its face has to go before the blob
    // is released. The face and the map hold separate references to a file's blob, and each is
    // dropped once.
    if (f->ft) FT_Done_Face(f->ft);
    hb_font_destroy(f->hbFont);
    hb_face_destroy(f->hbFace);
    hb_blob_destroy(f->blob);
  }
  for (auto& [path, blob] : blobs_) hb_blob_destroy(blob);
  if (ft_) FT_Done_FreeType(ft_);
}

void FontLibrary::listFiles() {
  listed_ = true;
  for (const auto& root : roots_) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(root, ec), end;
    // A root that cannot be opened sets ec and is skipped. An error from is_regular_file loses
    // just that entry, because increment overwrites ec; a failed increment ends the walk of this
    // root.
    for (; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec) && isFontFile(it->path())) files_.push_back(it->path().string());
    }
  }
  // Directory order is unspecified; sorting keeps the order of the faces found the same from run
  // to run.
  std::sort(files_.begin(), files_.end());
}

std::vector<SystemFace> FontLibrary::findSystemFaces(std::string_view family) {
  std::vector<SystemFace> found;
  if (!listed_) listFiles();
  const std::string wanted = compactName(family);
  for (const auto& path : files_) {
    // Only files whose name starts the family's name can hold it; this keeps
    // us from opening hundreds of files to find one.
    const std::string stem = fileStem(path);
    // For "Noto Sans CJK JP" the wanted text is "notosanscjkjp"; the stem "notosanscjk" is a
    // prefix of it, so the file is opened. A stem longer than the wanted text cannot match.
    if (stem.empty() || wanted.compare(0, stem.size(), stem) != 0) continue;
    hb_blob_t* blob = fileBlob(path);
    if (!blob) continue;
    // HarfBuzz reads only the name and OS/2 tables here, where FreeType
    // would parse whole CFF fonts of a collection.
    const unsigned count = hb_face_count(blob);
    for (unsigned i = 0; i < count; ++i) {
      hb_face_t* face = hb_face_create(blob, i);
      if (sameName(familyName(face), family)) {
        hb_font_t* font = hb_font_create(face);
        SystemFace sf{path, static_cast<int>(i)};
        sf.weight = static_cast<int>(hb_style_get_value(font, HB_STYLE_TAG_WEIGHT) + 0.5f);
        sf.italic = hb_style_get_value(font, HB_STYLE_TAG_ITALIC) > 0.5f;
        hb_font_destroy(font);
        found.push_back(sf);
      }
      hb_face_destroy(face);
    }
  }
  return found;
}

// The map owns the returned reference, so a caller that keeps the blob must add its own. Failures
// are not stored, and a later call tries the file again.
hb_blob_t* FontLibrary::fileBlob(const std::string& path) {
  auto it = blobs_.find(path);
  if (it == blobs_.end()) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) return nullptr;
    it = blobs_.emplace(path, blob).first;
  }
  return it->second;
}

int FontLibrary::openFile(const std::string& path, int index) {
  hb_blob_t* blob = fileBlob(path);
  if (!blob) {
    log::warn(path, "cannot read font file");
    return -1;
  }
  return open(hb_blob_reference(blob), index, path);
}

int FontLibrary::openMemory(std::vector<std::uint8_t> bytes, int index, std::string_view where) {
  if (bytes.empty()) {
    log::warn(where, "font data is empty");
    return -1;
  }
  // The vector moves to the heap so that the bytes outlive this call; the blob's callback deletes
  // it when the last reference is dropped.
  auto* owned = new std::vector<std::uint8_t>(std::move(bytes));
  hb_blob_t* blob =
      hb_blob_create(reinterpret_cast<const char*>(owned->data()), static_cast<unsigned>(owned->size()),
                     HB_MEMORY_MODE_READONLY, owned,
                     [](void* p) { delete static_cast<std::vector<std::uint8_t>*>(p); });
  return open(blob, index, where);
}

// Takes over the caller's blob reference: each failure path destroys it, and success stores it in
// the Face for the destructor to release.
int FontLibrary::open(hb_blob_t* blob, int index, std::string_view where) {
  if (!ft_) {
    hb_blob_destroy(blob);
    return -1;
  }
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  FT_Face ft = nullptr;
  if (FT_New_Memory_Face(ft_, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length), index,
                         &ft) != 0) {
    log::warn(where, "not a font this engine can read (face " + std::to_string(index) + ")");
    hb_blob_destroy(blob);
    return -1;
  }
  auto face = std::make_unique<Face>();
  face->blob = blob;
  face->ft = ft;
  face->family = ft->family_name ? ft->family_name : std::string(where);
  face->style = ft->style_name ? ft->style_name : "";
  readStyle(ft, face->weight, face->italic);
  face->hbFace = hb_face_create(blob, static_cast<unsigned>(index));
  face->upem = static_cast<int>(hb_face_get_upem(face->hbFace));
  face->hbFont = hb_font_create(face->hbFace);
  // At this scale HarfBuzz answers in font units, and dividing by upem gives em: an ascender of
  // 1600 with upem 2000 becomes 0.8. HarfBuzz reports the descender as negative, hence the sign
  // flip below. Without usable extents the defaults of Face stay.
  hb_font_set_scale(face->hbFont, face->upem, face->upem);
  hb_font_extents_t ext{};
  if (hb_font_get_h_extents(face->hbFont, &ext) && ext.ascender > 0) {
    const float em = static_cast<float>(face->upem);
    face->ascender = static_cast<float>(ext.ascender) / em;
    face->descender = static_cast<float>(-ext.descender) / em;
    face->lineGap = static_cast<float>(ext.line_gap) / em;
  }
  faces_.push_back(std::move(face));
  return static_cast<int>(faces_.size()) - 1;
}

}  // namespace engine::text::internal
