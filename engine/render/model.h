#pragma once
// Models: meshes built from a short list of shapes, so that a prop is a few
// lines of data rather than hand-placed geometry. The "model" resource kind
// (".model.json"):
//
//   {"materials": {"tyre": {"color": "#1b1b1d"}, "rim": "Materials/steel"},
//    "parts": [
//      {"shape": "torus", "radius": 0.26, "tube": 0.09, "material": "tyre", "rotation": [0, 0, 90]},
//      {"shape": "cylinder", "radius": 0.2, "height": 0.14, "material": "rim", "rotation": [0, 0, 90]},
//      {"shape": "sphere", "radius": 0.02, "material": "rim", "at": [[0.05, 0, 0], [-0.05, 0, 0]]}],
//    "icon": {"yaw": 30, "pitch": 20, "roll": 0, "zoom": 1}}
//
// Sizes are metres. Shapes, each centred on its own origin unless said:
//   box       "size" [x, y, z] (1)
//   sphere    "radius" (0.5); "rings", "segments"
//   cylinder  "radius" (0.5), "height" (1) along Y, closed; "segments"
//   cone      "radius" (0.5) at the bottom, "radiusTop" (0), "height" (1); a frustum when radiusTop > 0
//   capsule   "radius" (0.5), "height" (2) including the caps
//   torus     "radius" (0.5) to the middle of the tube, "tube" (0.1), in the XZ plane; "segments", "sides"
//   lathe     "profile" [[radius, y], ...] bottom to top turned about Y; ends with a radius above 0 are closed
// Every part may add "position", "rotation" (Euler degrees, as templates),
// "scale" [x, y, z], "at" (a list of positions: one copy at each),
// "mirror" "x" (a second copy mirrored across x = 0), "flat" (faceted normals).
// A part names a material of the file's table, or gives a "color" of its
// own. Parts of one material share a submesh; materials are in order of
// first use. "icon" sets how the model is seen in its icon (Icons/<path>).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/mesh.h"

namespace engine {

struct MaterialAsset;
class Resources;

/// How an icon looks at a model: degrees about Y and above the horizon, a
/// roll of the picture (degrees anticlockwise, so long things lie along the
/// diagonal) and a zoom (1: the model's bounds fill the picture with a small
/// margin).
struct IconView {
  float yaw = 30;
  float pitch = 20;
  float roll = 0;
  float zoom = 1;
};

struct ModelAsset {
  static constexpr const char* kResourceKind = "model";
  MeshData mesh;  ///< complete: normals, uvs, one submesh per material
  std::vector<std::shared_ptr<const MaterialAsset>> materials;  ///< one per submesh
  IconView icon;
  std::string name;  ///< resource path
};

/// Builds a model description; none, with a log line naming `where` and the
/// part, when a part is malformed (an unknown shape, a size of the wrong
/// kind, an unknown material name, a non-positive size).
/// Materials given as paths are loaded from `resources` (none: such a model fails).
std::shared_ptr<ModelAsset> buildModel(const nlohmann::json& description, const std::string& where,
                                       Resources* resources = nullptr);

/// Registers the "model" resource kind (registerRenderTypes calls it).
void registerModelKind();

}  // namespace engine
