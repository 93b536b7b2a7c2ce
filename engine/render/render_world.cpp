/*
 * Keeps a scene's meshes, textures, materials, items, cameras, lights and targets in tables looked
 * up by id, and gathers screen-space triangles in an overlay. Callers hold ids; where the methods
 * here read an entry that is not found, they give back an empty result or do nothing. Mesh and
 * texture entries carry a version number that moves on when their contents are replaced.
 * Projecting a point and casting a ray follow the same camera conventions, so the two agree. A
 * renderer that draws nothing and the quality presets come last.
 */
#include <cctype>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/internal/world_data.h"
#include "engine/render/render.h"

namespace engine::render {
namespace {
constexpr const char* kWhere = "render";
}

// A point 5 units ahead of an unrotated camera comes out at eye z = -5, which is why worldToScreen
// negates z to get a depth.
Mat4 viewMatrix(Vec3 position, Quat rotation) {
  // The world is left-handed with eyes looking along +Z; OpenGL's eye space
  // is right-handed and looks along -Z, so Z is mirrored after the inverse.
  const Mat4 eyeToWorld = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  return glm::scale(Mat4(1), Vec3{1, 1, -1}) * glm::inverse(eyeToWorld);
}

// fieldOfView is the vertical angle in degrees, and the width follows from aspect. screenRay works
// out the same frustum from a tangent, so the two must change together.
Mat4 projectionMatrix(float fieldOfView, float aspect, float nearClip, float farClip) {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// --- overlay -------------------------------------------------------------

void Overlay::clear() {
  runs_.clear();
  vertices_.clear();
  scissor_.reset();
}

// Consecutive triangles with the same texture and scissor share a run; a change in either starts a
// new one. Comparing with the last run alone keeps the painting order: textures A, A, B, A give
// three runs, not two.
Overlay::Run& Overlay::runFor(TextureId texture) {
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().scissor != scissor_)
    runs_.push_back({texture, scissor_, uint32_t(vertices_.size()), 0});
  return runs_.back();
}

void Overlay::quad(ScreenRect r, Color color, TextureId texture, ScreenRect uv) {
  const OverlayVertex tl{{r.x, r.y}, {uv.x, uv.y}, color};
  const OverlayVertex tr{{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, color};
  const OverlayVertex br{{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, color};
  const OverlayVertex bl{{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, color};
  // Two triangles split along the diagonal from tl to br, both wound the same way round.
  const OverlayVertex v[6] = {tl, tr, br, tl, br, bl};
  triangles(v, texture);
}

void Overlay::triangles(std::span<const OverlayVertex> v, TextureId texture) {
  // Leftover vertices that make no whole triangle are dropped: 7 become 6, and 2 become none, in
  // which case no run is opened.
  const size_t n = v.size() - v.size() % 3;
  if (n == 0) return;
  // The run has to be fetched before the insert, because a new run records the current vertex
  // count as its start.
  Run& run = runFor(texture);
  vertices_.insert(vertices_.end(), v.begin(), v.begin() + std::ptrdiff_t(n));
  run.vertexCount += uint32_t(n);
}

// --- world -----------------------------------------------------------------

RenderWorld::RenderWorld() : data_(std::make_unique<Internals>()) {
  // Shared by the worlds of the process, so each gets its own serial, counted from 1. Two worlds
  // can be told apart even if one is built at the address of another that is gone.
  static uint64_t next = 0;
  serial_ = ++next;
}
RenderWorld::~RenderWorld() = default;

MeshId RenderWorld::createMesh(MeshData data, std::string_view name) {
  const char* problem = "";
  if (!completeMesh(data, &problem)) {
    log::warn(name, std::string("mesh not created: ") + problem);
    return {};
  }
  // Bounds are measured while data still holds the mesh; the next line moves it into the table at
  // version 1.
  const Aabb bounds = engine::meshBounds(data);
  return data_->meshes.add({std::move(data), bounds, 1, false});
}

// Replaces the contents under the same id, so items that refer to the mesh take on the new shape.
// A rejected mesh leaves the old data, bounds and version as they were.
bool RenderWorld::updateMesh(MeshId id, MeshData data) {
  MeshEntry* e = data_->meshes.get(id);
  if (!e || e->primitive) return false;
  const char* problem = "";
  if (!completeMesh(data, &problem)) {
    log::warn(kWhere, std::string("mesh not updated: ") + problem);
    return false;
  }
  e->bounds = engine::meshBounds(data);
  e->data = std::move(data);
  ++e->version;
  return true;
}

MeshId RenderWorld::primitive(Primitive p) {
  // A reference into the cache, so the id stored below is found by the next call. The shape is
  // built on first request, when the cached id does not resolve yet.
  MeshId& id = data_->primitives[size_t(p)];
  if (!data_->meshes.get(id)) {
    MeshData m = makePrimitive(p);
    const Aabb bounds = engine::meshBounds(m);
    id = data_->meshes.add({std::move(m), bounds, 1, true});
  }
  return id;
}

void RenderWorld::destroyMesh(MeshId id) {
  const MeshEntry* e = data_->meshes.get(id);
  // Built-in primitives stay, since other callers of primitive() hold the same id.
  if (e && !e->primitive) data_->meshes.remove(id);
}

const MeshData* RenderWorld::mesh(MeshId id) const {
  const MeshEntry* e = data_->meshes.get(id);
  return e ? &e->data : nullptr;
}

std::optional<Aabb> RenderWorld::meshBounds(MeshId id) const {
  const MeshEntry* e = data_->meshes.get(id);
  if (!e) return std::nullopt;
  return e->bounds;
}

TextureId RenderWorld::createTexture(const Picture& picture, TextureOptions options) {
  // Four bytes per pixel, so a 2 by 3 picture needs 24. Widening before the multiplication keeps
  // large dimensions from overflowing int.
  if (picture.empty() || picture.pixels.size() != size_t(picture.width) * size_t(picture.height) * 4) {
    log::warn(kWhere, "texture not created: empty or malformed picture");
    return {};
  }
  return data_->textures.add({picture.width, picture.height, TextureFormat::Rgba8, picture.pixels, options, 1, {}});
}

TextureId RenderWorld::createAlphaTexture(int width, int height, std::span<const uint8_t> pixels, uint64_t version) {
  // The entry starts empty at version 0 and updateAlphaTexture fills it, so the first version
  // passed in has to differ from 0 or the pixels are skipped as already held. If the size check
  // fails, the returned id still names a 0 by 0 texture.
  const TextureId id = data_->textures.add({0, 0, TextureFormat::Alpha8, {}, {true, false, false}, 0, {}});
  updateAlphaTexture(id, width, height, pixels, version);
  return id;
}

void RenderWorld::updateAlphaTexture(TextureId id, int width, int height, std::span<const uint8_t> pixels,
                                     uint64_t version) {
  TextureEntry* e = data_->textures.get(id);
  // An equal version means the stored pixels are current, so repeated calls cost only a lookup.
  // The size check below returns without touching the version, so the same version can be offered
  // again.
  if (!e || e->format != TextureFormat::Alpha8 || e->version == version) return;
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) {
    log::warn(kWhere, "glyph atlas not updated: size and pixel count differ");
    return;
  }
  e->width = width;
  e->height = height;
  e->pixels.assign(pixels.begin(), pixels.end());
  e->version = version;
}

void RenderWorld::destroyTexture(TextureId id) {
  const TextureEntry* e = data_->textures.get(id);
  if (e && !e->target) data_->textures.remove(id);  // a target's colour goes with the target
}

std::optional<glm::ivec2> RenderWorld::textureSize(TextureId id) const {
  const TextureEntry* e = data_->textures.get(id);
  if (!e) return std::nullopt;
  return glm::ivec2{e->width, e->height};
}

MaterialId RenderWorld::createMaterial(const Material& m) { return data_->materials.add(m); }
Material* RenderWorld::material(MaterialId id) { return data_->materials.get(id); }
void RenderWorld::destroyMaterial(MaterialId id) { data_->materials.remove(id); }

ItemId RenderWorld::createItem(const DrawItem& item) { return data_->items.add(item); }
DrawItem* RenderWorld::item(ItemId id) { return data_->items.get(id); }
const DrawItem* RenderWorld::item(ItemId id) const { return data_->items.get(id); }
void RenderWorld::destroyItem(ItemId id) { data_->items.remove(id); }

// Worked out per call from the mesh and the transform, so edits made through item() or updateMesh
// show at once.
std::optional<Aabb> RenderWorld::itemBounds(ItemId id) const {
  const DrawItem* it = item(id);
  if (!it) return std::nullopt;
  const auto local = meshBounds(it->mesh);
  if (!local) return std::nullopt;
  return transformBounds(*local, it->transform);
}

CameraId RenderWorld::createCamera(const Camera& c) { return data_->cameras.add(c); }
Camera* RenderWorld::camera(CameraId id) { return data_->cameras.get(id); }
const Camera* RenderWorld::camera(CameraId id) const { return data_->cameras.get(id); }
void RenderWorld::destroyCamera(CameraId id) { data_->cameras.remove(id); }

LightId RenderWorld::createLight(const Light& l) { return data_->lights.add(l); }
Light* RenderWorld::light(LightId id) { return data_->lights.get(id); }
void RenderWorld::destroyLight(LightId id) { data_->lights.remove(id); }

TargetId RenderWorld::createTarget(int width, int height) {
  // 8192 is the least texture size GL 4.x guarantees; larger would fail on the GPU.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    log::warn(kWhere, "render target not created: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return {};
  }
  // Target and texture refer to each other, so the target goes in first with an empty colour, the
  // texture is added with the target's id, and the colour is then filled in.
  const TargetId t = data_->targets.add({width, height, {}});
  const TextureId colour =
      data_->textures.add({width, height, TextureFormat::Rgba8, {}, {true, false, false}, 1, t});
  data_->targets.get(t)->colour = colour;
  return t;
}

void RenderWorld::destroyTarget(TargetId id) {
  const TargetEntry* t = data_->targets.get(id);
  if (!t) return;
  // The colour goes first, while t still points at a live entry, and straight from the table,
  // because destroyTexture refuses a target's texture.
  data_->textures.remove(t->colour);
  data_->targets.remove(id);
}

std::optional<glm::ivec2> RenderWorld::targetSize(TargetId id) const {
  const TargetEntry* t = data_->targets.get(id);
  if (!t) return std::nullopt;
  return glm::ivec2{t->width, t->height};
}

TextureId RenderWorld::targetTexture(TargetId id) const {
  const TargetEntry* t = data_->targets.get(id);
  return t ? t->colour : TextureId{};
}

// A camera with a target ignores the screen's size. If that target is gone the size is 0 by 0, for
// which screenRay gives no ray.
glm::ivec2 RenderWorld::viewportSize(const Camera& c, glm::ivec2 screen) const {
  if (c.target) return targetSize(c.target).value_or(glm::ivec2{0, 0});
  return screen;
}

std::optional<ScreenPoint> RenderWorld::worldToScreen(CameraId id, Vec3 world, glm::ivec2 screen) const {
  const Camera* c = camera(id);
  if (!c) return std::nullopt;
  const glm::ivec2 size = viewportSize(*c, screen);
  const float aspect = size.y > 0 ? float(size.x) / float(size.y) : 1.f;
  const Vec4 eye = viewMatrix(c->position, c->rotation) * Vec4(world, 1);
  const Vec4 clip = projectionMatrix(c->fieldOfView, aspect, c->nearClip, c->farClip) * eye;
  ScreenPoint p;
  p.depth = -eye.z;
  p.inFront = p.depth > 0;
  // Keeps the division finite for a point level with the camera. A point behind has a negative w
  // and lands mirrored, so callers need inFront before using the position.
  const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
  const Vec2 ndc{clip.x / w, clip.y / w};
  // Clip space has y up and pixels have y down, hence the flipped sign. On an 800 by 600 screen,
  // ndc (0, 0) gives (400, 300) and ndc y = 1 gives row 0.
  p.position = {(ndc.x * 0.5f + 0.5f) * float(size.x), (0.5f - ndc.y * 0.5f) * float(size.y)};
  return p;
}

std::optional<Ray> RenderWorld::screenRay(CameraId id, Vec2 pixel, glm::ivec2 screen) const {
  const Camera* c = camera(id);
  if (!c) return std::nullopt;
  const glm::ivec2 size = viewportSize(*c, screen);
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  const float aspect = float(size.x) / float(size.y);
  const float t = std::tan(glm::radians(c->fieldOfView) * 0.5f);
  const Vec2 ndc{pixel.x / float(size.x) * 2 - 1, 1 - pixel.y / float(size.y) * 2};
  // Built in the camera's own left-handed space, so forward is +1 and no mirroring is needed. With
  // a 90 degree field of view t is 1, and a pixel on the top edge gives local y = 1, which is 45
  // degrees up.
  const Vec3 local{ndc.x * t * aspect, ndc.y * t, 1};
  return Ray{c->position, glm::normalize(c->rotation * local)};
}

// --- null renderer ---------------------------------------------------------------

namespace {

class NullRenderer final : public Renderer {
 public:
  void renderFrame(RenderWorld&, glm::ivec2) override {}
  void renderCamera(RenderWorld&, CameraId, glm::ivec2) override {}
  Picture readTarget(const RenderWorld& world, TargetId target) override {
    // A target that does not exist reads back as a 0 by 0 picture.
    const auto size = world.targetSize(target).value_or(glm::ivec2{0, 0});
    return Picture(size.x, size.y, {0, 0, 0, 1});
  }
  Picture readScreen(glm::ivec2 screen) override { return Picture(screen.x, screen.y, {0, 0, 0, 1}); }
  bool drawsPixels() const override { return false; }
  std::string describe() const override { return "null"; }
  FrameStats lastFrame() const override { return {}; }
};

}  // namespace

std::unique_ptr<Renderer> makeNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace engine::render

namespace engine::render {

void applyQuality(Settings& s, Quality q) {
  Look& l = s.look;
  switch (q) {
    case Quality::Low:
      s.shadowMapSize = 512;
      // With no point shadows their map size does not matter, so pointShadowSize keeps its earlier
      // value here.
      s.pointShadows = 0;
      l.softShadows = 0;
      l.normalMaps = false;
      l.renderScale = 0.5f;
      l.allowGrain = false;
      break;
    case Quality::Medium:
      s.shadowMapSize = 1024;
      s.pointShadows = 1;
      s.pointShadowSize = 128;
      // Half the screen's size, each pixel a block of four, and one filtered
      // shadow tap: on the software rasteriser the lit pixels are nearly all
      // of a frame, and this keeps it near low's cost with the normal maps
      // and the lantern's shadow kept.
      l.softShadows = 0;
      l.normalMaps = true;
      l.renderScale = 0.5f;
      l.allowGrain = false;
      break;
    case Quality::High:
      s.shadowMapSize = 2048;
      s.pointShadows = 2;
      s.pointShadowSize = 256;
      l.softShadows = 2;
      l.normalMaps = true;
      l.renderScale = 1;
      l.allowGrain = true;
      break;
  }
}

std::optional<Quality> qualityFromName(std::string_view name) {
  std::string lower(name);
  // tolower is undefined for negative values, which a plain char can hold, hence the cast. "HIGH"
  // and "High" both match.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "low") return Quality::Low;
  if (lower == "medium") return Quality::Medium;
  if (lower == "high") return Quality::High;
  return std::nullopt;
}

}  // namespace engine::render
