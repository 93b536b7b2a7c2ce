#pragma once
// Surface textures made from a few numbers instead of painted: brick,
// plaster, wallpaper, wood planks, floorboards, concrete, gravel, grass,
// dirt, metal, rust, fabric and glass. Each comes as a colour picture and a
// normal map (tangent space, +Z out of the surface; alpha holds the gloss,
// 1 - roughness, so that mortar stays dull beside a glazed brick). Every
// picture tiles: noise is periodic over the square.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace engine::render {

struct SurfaceRecipe {
  std::string kind;            ///< one of surfaceKinds()
  int size = 256;              ///< texels per side, a power of two from 16 to 1024
  uint32_t seed = 1;
  std::optional<Color> base;   ///< the main colour (brick, wood, paper ...); none: the kind's own
  std::optional<Color> second; ///< the accent (mortar, pattern, rust, joints ...)
  float bump = 1;              ///< strength of the relief in the normal map
  float wear = 0.5f;           ///< 0 clean .. 1 stained, cracked, worn
};

struct SurfaceTextures {
  Picture albedo;  ///< colour (sRGB), alpha = coverage (glass is partly clear)
  Picture normal;  ///< rgb = normal * 0.5 + 0.5, alpha = gloss
};

/// The kinds a recipe may name, in a fixed order.
const std::vector<std::string>& surfaceKinds();
bool isSurfaceKind(std::string_view kind);

/// Makes both pictures; an unknown kind gives a plain grey surface (callers check the kind first).
SurfaceTextures generateSurface(const SurfaceRecipe& recipe);

/// What a kind looks like as a material, unless its material says otherwise.
struct SurfaceLook {
  float tile = 1;        ///< metres one repeat of the texture covers
  float roughness = 0.8f;
  float specular = 0.3f; ///< strength of highlights
  bool transparent = false;
};
SurfaceLook surfaceLook(std::string_view kind);

}  // namespace engine::render
