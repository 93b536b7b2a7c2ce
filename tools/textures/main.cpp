// hollow_textures OUT_DIR [--size N] [--seed N] [--wear W] [KIND...]
// Writes KIND.png (colour) and KIND_normal.png (normal, gloss in alpha) for
// each kind (every kind when none is named) and sheet.png, all colour
// pictures side by side.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/surface_texture.h"

using namespace engine;

// Generates a colour and a normal picture for each requested surface kind, prints the time each
// took, and gathers them on one sheet. A single recipe carries size, seed and wear through the
// whole run, and only its kind changes from round to round. Options and kinds may come in any
// order, and the first picture that cannot be saved ends the run with 1.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hollow_textures OUT_DIR [--size N] [--seed N] [--wear W] [KIND...]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  render::SurfaceRecipe recipe;
  std::vector<std::string> kinds;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // An option in last place has no value to take, so it falls through and is tested as a kind
    // name.
    if ((a == "--size" || a == "--seed" || a == "--wear") && i + 1 < argc) {
      const char* v = argv[++i];
      if (a == "--size") recipe.size = std::atoi(v);
      else if (a == "--seed") recipe.seed = uint32_t(std::strtoul(v, nullptr, 10));
      else recipe.wear = float(std::atof(v));
    } else if (render::isSurfaceKind(a)) {
      kinds.push_back(a);
    } else {
      std::fprintf(stderr, "hollow_textures: unknown kind or option '%s'\n", a.c_str());
      return 2;
    }
  }
  if (kinds.empty()) kinds = render::surfaceKinds();
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  Picture sheet;
  int at = 0;
  for (const std::string& kind : kinds) {
    recipe.kind = kind;
    const auto t0 = std::chrono::steady_clock::now();
    const render::SurfaceTextures t = render::generateSurface(recipe);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!savePng(t.albedo, (out / (kind + ".png")).string()) ||
        !savePng(t.normal, (out / (kind + "_normal.png")).string()))
      return 1;
    std::printf("%-12s %dx%d  %.1f ms\n", kind.c_str(), t.albedo.width, t.albedo.height, ms);
    // Sized once, from the first result: three kinds at 256x256 give a sheet of 768x512. This
    // relies on every kind having the same picture size.
    if (sheet.empty()) sheet = Picture(t.albedo.width * int(kinds.size()), t.albedo.height * 2, {0, 0, 0, 1});
    for (int y = 0; y < t.albedo.height; ++y)
      for (int x = 0; x < t.albedo.width; ++x) {
        sheet.set(at + x, y, t.albedo.at(x, y));
        // Normals fill the lower half, each directly below its colour picture.
        sheet.set(at + x, y + t.albedo.height, t.normal.at(x, y));
      }
    at += t.albedo.width;
  }
  return savePng(sheet, (out / "sheet.png").string()) ? 0 : 1;
}
