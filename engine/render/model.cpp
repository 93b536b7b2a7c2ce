/*
 * Turns a JSON description into one indexed mesh with a submesh per material. buildModel reads the
 * material table first, then takes each part in turn: shapeOf makes its geometry in its own frame,
 * facet may split it into flat faces, and appendPlaced bakes every copy into the group of its
 * material. The groups are joined at the end and checked by completeMesh. A malformed description
 * yields null and a log line, not a partial model.
 */
#include "engine/render/model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/log.h"
#include "engine/render/render_scene.h"
#include "engine/scene/resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr float kPi = 3.14159265358979f;
// Two profile segments that meet at a sharper angle than this get a hard edge.
constexpr float kSmoothLimit = 0.57f;  // cosine of about 55 degrees

// Reads an optional number; false when the key holds something else.
bool readNumber(const Json& part, const char* key, float& out) {
  auto it = part.find(key);
  // A missing key leaves out untouched, so the caller's initial value serves as the default.
  if (it == part.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

// Both limits are inclusive. A number written with a decimal point, such as 20.0, is refused, and
// a default is not checked against the range.
bool readInt(const Json& part, const char* key, int& out, int lo, int hi) {
  auto it = part.find(key);
  if (it == part.end()) return true;
  if (!it->is_number_integer()) return false;
  out = it->get<int>();
  return out >= lo && out <= hi;
}

// A single number fills all three components, so a scale of 2 means (2, 2, 2). On failure out may
// already be partly written, so callers must give up on it.
bool readVec3(const Json& j, Vec3& out) {
  if (j.is_number()) {
    out = Vec3(j.get<float>());
    return true;
  }
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[size_t(i)].is_number()) return false;
    out[i] = j[size_t(i)].get<float>();
  }
  return true;
}

// A profile (radius, y) turned about Y, with hard edges where it bends
// sharply and discs closing the ends that do not reach the axis.
MeshData turned(const std::vector<Vec2>& profile, int segments) {
  // The profile needs at least two points: the first and last segment normals are read without a
  // check. shapeOf ensures this for every shape it sends here.
  MeshData m;
  const size_t n = profile.size();
  // The outward normal of each segment (from point i to i + 1).
  std::vector<Vec2> segmentNormal(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec2 t = profile[i + 1] - profile[i];
    const float len = glm::length(t);
    // Turns the segment's direction by a quarter turn, so a segment going up, (0, 1), gets the
    // outward normal (1, 0). This is why profiles must run from bottom to top. A segment of no
    // length, as where a capsule's two arcs meet, gets (1, 0) instead of a division by zero.
    segmentNormal[i] = len > 1e-9f ? Vec2{t.y, -t.x} / len : Vec2{1, 0};
  }
  std::vector<LathePoint> rings;
  float v = 0;
  for (size_t i = 0; i < n; ++i) {
    // The texture v is the distance walked along the profile in model units, not a 0 to 1
    // fraction, so it can pass 1 on a long profile.
    if (i > 0) v += glm::length(profile[i] - profile[i - 1]);
    const bool hasBelow = i > 0, hasAbove = i + 1 < n;
    // An end point has one segment only, which stands in for both sides, so the average below is
    // simply that segment's normal.
    const Vec2 below = hasBelow ? segmentNormal[i - 1] : segmentNormal[0];
    const Vec2 above = hasAbove ? segmentNormal[i] : segmentNormal[n - 2];
    // A sharp bend gets two rings at the same place, one per normal, so that shading does not
    // blend across it. A wall meeting a flat top has normals (1, 0) and (0, 1), whose dot product
    // 0 is below the limit. A sphere of 10 rings bends 18 degrees at a time, cosine 0.95, and
    // stays smooth; one of 3 rings bends 60 degrees, cosine 0.5, and gets edges.
    if (hasBelow && hasAbove && glm::dot(below, above) < kSmoothLimit) {
      rings.push_back({profile[i].x, profile[i].y, below, v});
      rings.push_back({profile[i].x, profile[i].y, above, v});
    } else {
      // The sum cannot vanish here: opposite normals have already gone to the branch above.
      rings.push_back({profile[i].x, profile[i].y, glm::normalize(below + above), v});
    }
  }
  appendLathe(m, rings, segments);
  if (profile.front().x > 1e-6f) appendDisc(m, profile.front().y, profile.front().x, false, segments);
  if (profile.back().x > 1e-6f) appendDisc(m, profile.back().y, profile.back().x, true, segments);
  // Runs after the discs are added, so that the closing faces are turned too.
  orientToNormals(m);
  return m;
}

// Points of a circle arc in the (radius, y) plane, for spheres and capsules.
void arcPoints(std::vector<Vec2>& out, float radius, float centreY, float from, float to, int steps) {
  // Includes both ends, so steps + 1 points are added.
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * float(i) / float(steps);
    out.push_back({radius * std::cos(a), centreY + radius * std::sin(a)});
  }
}

MeshData torus(float radius, float tube, int segments, int sides) {
  MeshData m;
  // Both loops run one step past the full turn, repeating the first vertices at the seam. The
  // copies carry texture coordinate 1 where the first ones carry 0; shared vertices would squeeze
  // the whole picture backwards into the last strip.
  for (int i = 0; i <= segments; ++i) {
    const float u = 2 * kPi * float(i) / float(segments);
    const Vec3 dir{std::cos(u), 0, std::sin(u)};
    for (int j = 0; j <= sides; ++j) {
      const float w = 2 * kPi * float(j) / float(sides);
      // The normal leans from the outward direction towards +Y as w grows; the vertex then lies
      // one tube radius along it from the ring's centre line.
      const Vec3 n = dir * std::cos(w) + Vec3{0, std::sin(w), 0};
      m.positions.push_back(dir * radius + n * tube);
      m.normals.push_back(n);
      m.uvs.push_back({float(i) / float(segments), float(j) / float(sides)});
    }
  }
  const auto row = uint32_t(sides + 1);
  for (uint32_t i = 0; i < uint32_t(segments); ++i)
    for (uint32_t j = 0; j < uint32_t(sides); ++j) {
      // The corner at step i around and j along the tube. With 10 sides a row is 11, so i = 2, j =
      // 3 gives 25 and the quad 25, 26, 37, 36.
      const uint32_t a = i * row + j;
      m.indices.insert(m.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
    }
  orientToNormals(m);
  return m;
}

// One vertex per triangle corner with the face's normal: faceted shading.
MeshData facet(const MeshData& in) {
  MeshData m;
  for (size_t i = 0; i + 2 < in.indices.size(); i += 3) {
    const Vec3 a = in.positions[in.indices[i]], b = in.positions[in.indices[i + 1]], c = in.positions[in.indices[i + 2]];
    // Takes the normal from the winding, so the input's triangles must already face outwards; the
    // shapes built by turned and torus have been through orientToNormals.
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area, as can occur where a ring shrinks to a point on the axis, gets an
    // upward normal instead of a division by zero.
    n = len > 1e-12f ? n / len : Vec3{0, 1, 0};
    for (size_t k = 0; k < 3; ++k) {
      m.indices.push_back(uint32_t(m.positions.size()));
      m.positions.push_back(in.positions[in.indices[i + k]]);
      m.normals.push_back(n);
      m.uvs.push_back(in.uvs.empty() ? Vec2{0, 0} : in.uvs[in.indices[i + k]]);
    }
  }
  return m;
}

// The shape of one part in its own frame; none (and `problem` set) when malformed.
std::optional<MeshData> shapeOf(const Json& part, std::string& problem) {
  auto shapeIt = part.find("shape");
  if (shapeIt == part.end() || !shapeIt->is_string()) {
    problem = "no \"shape\" text";
    return std::nullopt;
  }
  const std::string shape = shapeIt->get<std::string>();
  float radius = 0.5f, height = 1, radiusTop = 0, tube = 0.1f;
  int segments = 20, rings = 10, sides = 10;
  // Every size and count is checked before the shape is looked at, so a bad "tube" rejects even a
  // sphere that does not use it.
  if (!readNumber(part, "radius", radius) || !readNumber(part, "height", height) ||
      !readNumber(part, "radiusTop", radiusTop) || !readNumber(part, "tube", tube) ||
      !readInt(part, "segments", segments, 3, 128) || !readInt(part, "rings", rings, 2, 64) ||
      !readInt(part, "sides", sides, 3, 64)) {
    problem = "a size or count of the wrong kind or out of range";
    return std::nullopt;
  }
  if (radius <= 0 || height <= 0 || tube <= 0 || radiusTop < 0) {
    problem = "a size that is not positive";
    return std::nullopt;
  }
  if (shape == "box") {
    Vec3 size{1, 1, 1};
    if (auto it = part.find("size"); it != part.end() && !readVec3(*it, size)) {
      problem = "\"size\" is not [x, y, z]";
      return std::nullopt;
    }
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) {
      problem = "a size that is not positive";
      return std::nullopt;
    }
    MeshData m = makePrimitive(Primitive::Box);
    // The normals need no change: a box's faces lie along the axes and the size is positive.
    for (Vec3& p : m.positions) p *= size;
    m.submeshes.clear();
    return m;
  }
  if (shape == "sphere") {
    std::vector<Vec2> p;
    arcPoints(p, radius, 0, -kPi / 2, kPi / 2, rings);
    // The cosine of a quarter turn is not exactly 0 in float, so the poles are put on the axis by
    // hand.
    p.front().x = p.back().x = 0;
    return turned(p, segments);
  }
  // Both ends have a radius above 0, so turned closes them with discs. A cone with radiusTop 0
  // ends on the axis and gets only the bottom disc.
  if (shape == "cylinder") return turned({{radius, -height / 2}, {radius, height / 2}}, segments);
  if (shape == "cone") return turned({{radius, -height / 2}, {radiusTop, height / 2}}, segments);
  if (shape == "capsule") {
    // The caps may not be taller than the capsule. With radius 0.5 and height 0.6, r becomes 0.3
    // and both arcs are centred on y = 0, which leaves a sphere.
    const float r = std::min(radius, height / 2);
    std::vector<Vec2> p;
    // The two arcs are joined by the straight side, which is just the segment between them. With
    // 10 rings each arc has 6 steps and 7 points.
    arcPoints(p, r, -height / 2 + r, -kPi / 2, 0, rings / 2 + 1);
    arcPoints(p, r, height / 2 - r, 0, kPi / 2, rings / 2 + 1);
    p.front().x = p.back().x = 0;
    return turned(p, segments);
  }
  if (shape == "torus") return torus(radius, tube, segments, sides);
  if (shape == "lathe") {
    auto it = part.find("profile");
    if (it == part.end() || !it->is_array() || it->size() < 2) {
      problem = "\"profile\" needs two or more [radius, y] points";
      return std::nullopt;
    }
    std::vector<Vec2> p;
    for (const Json& pt : *it) {
      if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number() || pt[0].get<float>() < 0) {
        problem = "a profile point is not [radius >= 0, y]";
        return std::nullopt;
      }
      p.push_back({pt[0].get<float>(), pt[1].get<float>()});
    }
    return turned(p, segments);
  }
  problem = "unknown shape \"" + shape + "\"";
  return std::nullopt;
}

// Appends `shape` placed by `transform` (mirrored across x = 0 when asked).
void appendPlaced(MeshData& out, const MeshData& shape, const Mat4& transform, bool mirrorX) {
  // The inverse transpose keeps normals at right angles to their surface under uneven scale:
  // stretched by 2 along x, the direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A negative determinant and the mirror each turn the triangles inside out, so the winding is
  // swapped for exactly one of them; together they cancel.
  const bool flip = (glm::determinant(glm::mat3(transform)) < 0) != mirrorX;
  // Must be read before vertices are added, since it shifts the shape's indices past those already
  // in out.
  const auto base = uint32_t(out.positions.size());
  for (size_t i = 0; i < shape.positions.size(); ++i) {
    Vec3 p = Vec3(transform * Vec4(shape.positions[i], 1));
    Vec3 n = glm::normalize(normalMatrix * shape.normals[i]);
    // The mirror comes after the transform, so it reflects across the model's x = 0 and not the
    // part's own centre: a copy placed at x = 0.4 gets its twin at -0.4.
    if (mirrorX) {
      p.x = -p.x;
      n.x = -n.x;
    }
    out.positions.push_back(p);
    out.normals.push_back(n);
    out.uvs.push_back(shape.uvs.empty() ? Vec2{0, 0} : shape.uvs[i]);
  }
  for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
    const uint32_t a = base + shape.indices[i], b = base + shape.indices[i + 1], c = base + shape.indices[i + 2];
    if (flip) out.indices.insert(out.indices.end(), {a, c, b});
    else out.indices.insert(out.indices.end(), {a, b, c});
  }
}

}  // namespace

std::shared_ptr<ModelAsset> buildModel(const Json& d, const std::string& where, Resources* resources) {
  const auto fail = [&where](const std::string& message) -> std::shared_ptr<ModelAsset> {
    log::warn(where, "model: " + message);
    return nullptr;
  };
  if (!d.is_object()) return fail("not an object");
  auto model = std::make_shared<ModelAsset>();
  model->name = where;

  // The file's own materials by name.
  std::map<std::string, std::shared_ptr<const MaterialAsset>, std::less<>> table;
  if (auto it = d.find("materials"); it != d.end()) {
    if (!it->is_object()) return fail("\"materials\" is not an object");
    for (const auto& [name, value] : it->items()) {
      std::shared_ptr<const MaterialAsset> m;
      // Text is a resource path, anything else a material description in place. A path without
      // resources leaves m null and fails below, and one unreadable entry rejects the model even
      // if no part uses it.
      if (value.is_string()) {
        if (resources) m = resources->load<MaterialAsset>(value.get<std::string>());
      } else {
        m = parseMaterial(value, where + ": material " + name);
      }
      if (!m) return fail("material \"" + name + "\" cannot be read");
      table.emplace(name, std::move(m));
    }
  }

  auto parts = d.find("parts");
  if (parts == d.end() || !parts->is_array() || parts->empty()) return fail("no \"parts\" list");
  // Per material (in order of first use), the geometry drawn with it.
  std::vector<std::pair<std::string, MeshData>> groups;
  for (size_t i = 0; i < parts->size(); ++i) {
    const Json& part = (*parts)[i];
    const std::string at = "part " + std::to_string(i);
    if (!part.is_object()) return fail(at + " is not an object");
    std::string problem;
    std::optional<MeshData> shape = shapeOf(part, problem);
    if (!shape) return fail(at + ": " + problem);
    // Done before placing, so the face normals go through the same normal matrix as smooth ones.
    if (part.value("flat", false)) *shape = facet(*shape);

    std::string key;
    if (auto m = part.find("material"); m != part.end()) {
      if (!m->is_string() || !table.count(m->get<std::string>()))
        return fail(at + ": no material " + m->dump() + " in the table");
      key = m->get<std::string>();
    } else if (auto c = part.find("color"); c != part.end()) {
      // Keyed by the colour's JSON text, so parts that give the same colour share one material and
      // one submesh.
      key = "#inline " + c->dump();
      if (!table.count(key)) {
        auto m = parseMaterial(Json{{"color", *c}}, where + ": " + at);
        if (!m) return fail(at + ": \"color\" is not a colour");
        table.emplace(key, std::move(m));
      }
    } else {
      // Parts with neither "material" nor "color" share one default material.
      key = "#inline default";
      if (!table.count(key)) table.emplace(key, std::make_shared<MaterialAsset>());
    }

    Vec3 position{0}, scale{1}, euler{0};
    if (auto it = part.find("position"); it != part.end() && !readVec3(*it, position))
      return fail(at + ": \"position\" is not [x, y, z]");
    if (auto it = part.find("rotation"); it != part.end() && !readVec3(*it, euler))
      return fail(at + ": \"rotation\" is not [x, y, z] degrees");
    if (auto it = part.find("scale"); it != part.end() && !readVec3(*it, scale))
      return fail(at + ": \"scale\" is not [x, y, z] or a number");
    // The "at" list replaces "position" and is not added to it: position [1, 0, 0] with at [[0, 2,
    // 0]] gives one copy at (0, 2, 0). Rotation and scale apply to every copy.
    std::vector<Vec3> places;
    if (auto it = part.find("at"); it != part.end()) {
      if (!it->is_array() || it->empty()) return fail(at + ": \"at\" is not a list of positions");
      for (const Json& p : *it) {
        Vec3 v;
        if (!readVec3(p, v)) return fail(at + ": \"at\" is not a list of positions");
        places.push_back(v);
      }
    } else {
      places.push_back(position);
    }
    bool mirror = false;
    if (auto it = part.find("mirror"); it != part.end()) {
      if (*it != "x") return fail(at + ": \"mirror\" can only be \"x\"");
      mirror = true;
    }

    // A list searched by key, not a map, because its order becomes the order of submeshes and
    // materials.
    auto group = std::find_if(groups.begin(), groups.end(), [&key](const auto& g) { return g.first == key; });
    if (group == groups.end()) group = groups.insert(groups.end(), {key, MeshData{}});
    for (const Vec3& place : places) {
      // Read from right to left: scale, then rotate, then move, so the scale follows the part's
      // own axes and does not stretch its position.
      const Mat4 t = glm::translate(Mat4(1), place) * glm::mat4_cast(fromEuler(euler)) * glm::scale(Mat4(1), scale);
      appendPlaced(group->second, *shape, t, false);
      if (mirror) appendPlaced(group->second, *shape, t, true);
    }
  }

  for (auto& [key, mesh] : groups) {
    // Both offsets must be taken before the group is appended. If the first group has 24 vertices
    // and 36 indices, index 5 of the second becomes 29 and its submesh starts at 36.
    const auto first = uint32_t(model->mesh.indices.size());
    const auto offset = uint32_t(model->mesh.positions.size());
    model->mesh.positions.insert(model->mesh.positions.end(), mesh.positions.begin(), mesh.positions.end());
    model->mesh.normals.insert(model->mesh.normals.end(), mesh.normals.begin(), mesh.normals.end());
    model->mesh.uvs.insert(model->mesh.uvs.end(), mesh.uvs.begin(), mesh.uvs.end());
    for (uint32_t index : mesh.indices) model->mesh.indices.push_back(index + offset);
    // The submesh and its material are added together, so equal positions in the two lists belong
    // together.
    model->mesh.submeshes.push_back({first, uint32_t(mesh.indices.size())});
    model->materials.push_back(table.at(key));
  }
  const char* problem = nullptr;
  if (!completeMesh(model->mesh, &problem)) return fail(problem);

  if (auto it = d.find("icon"); it != d.end()) {
    // Keys left out keep the IconView defaults.
    if (!it->is_object() || !readNumber(*it, "yaw", model->icon.yaw) || !readNumber(*it, "pitch", model->icon.pitch) ||
        !readNumber(*it, "roll", model->icon.roll) || !readNumber(*it, "zoom", model->icon.zoom) || model->icon.zoom <= 0)
      return fail("\"icon\" is not {yaw, pitch, roll, zoom > 0}");
  }
  return model;
}

void registerModelKind() {
  Resources::registerKind({ModelAsset::kResourceKind, {".model.json"},
                           [](const std::string& bytes, const std::string& path, Resources& res) -> std::shared_ptr<void> {
                             // With exceptions turned off, bad JSON comes back as a discarded
                             // value, tested next.
                             const Json j = Json::parse(bytes, nullptr, false);
                             if (j.is_discarded()) {
                               log::warn(path, "model is not JSON");
                               return nullptr;
                             }
                             return buildModel(j, path, &res);
                           }});
}

}  // namespace engine
