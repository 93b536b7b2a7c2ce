/*
 * Turns JSON descriptions into materials and surface recipes, and feeds scene components and scene
 * settings into the render world. A material asset passes through sharedMaterial() to resolve(),
 * which asks surface() and picture() for textures; the results are cached by path, name or asset
 * address, so later requests get the same ids. Each frame render() lets the live components copy
 * their state across, drawFrame() hands the world to the renderer, and endFrame() drops cached
 * materials that nothing else holds. A scene load first resets fog, ambient and look, then applies
 * the quality, then lets the scene's own settings override.
 */
#include <algorithm>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/render/icon_painter.h"
#include "engine/render/internal/scene_codecs.h"
#include "engine/render/render_scene.h"

namespace engine {
namespace {

constexpr int kIconSize = 128;  // pixels per side of an icon painted from a model

// Reads an optional key of a material description; false when present with the wrong kind.
template <class T>
bool readKey(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  // An absent key counts as success and leaves `out` untouched, so whatever default the caller put
  // there stands.
  if (it == j.end()) return true;
  RefContext ctx;
  return FieldCodec<T>::read(*it, out, ctx);
}

}  // namespace

std::shared_ptr<const MaterialAsset> parseMaterial(const Json& j, const std::string& where) {
  if (!j.is_object()) {
    log::warn(where, "material is not an object");
    return nullptr;
  }
  auto m = std::make_shared<MaterialAsset>();
  m->name = where;
  render::Material& r = m->material;
  Color emissive{0, 0, 0, 1};
  // Both spellings go into the same field, "colour" second, so it wins when a description has
  // both. The chain stops at the first bad key; the half-filled asset is then dropped, so a caller
  // gets a complete material or none.
  const bool ok = readKey(j, "color", r.color) && readKey(j, "colour", r.color) && readKey(j, "texture", m->texture) &&
                  readKey(j, "textureOffset", r.textureOffset) && readKey(j, "textureScale", r.textureScale) &&
                  readKey(j, "lit", r.lit) && readKey(j, "emissive", emissive) &&
                  readKey(j, "transparent", r.transparent) && readKey(j, "doubleSided", r.doubleSided);
  if (!ok) {
    log::warn(where, "material has a key of the wrong kind");
    return nullptr;
  }
  r.emissive = emissive;
  const bool more = readKey(j, "surface", m->surface) && readKey(j, "normalMap", m->normalMap) &&
                    readKey(j, "roughness", r.roughness) && readKey(j, "specular", r.specular) &&
                    readKey(j, "tile", r.worldTile);
  if (!more) {
    log::warn(where, "material has a key of the wrong kind");
    return nullptr;
  }
  // These record that the key was present, whatever its value. A material that writes "roughness":
  // 0.8, the same as the default, still keeps 0.8 in resolve() instead of taking the surface
  // kind's value.
  m->givesRoughness = j.contains("roughness");
  m->givesSpecular = j.contains("specular");
  m->givesTile = j.contains("tile");
  m->givesTransparent = j.contains("transparent");
  return m;
}

std::shared_ptr<const SurfaceRecipeAsset> parseSurfaceRecipe(const Json& j, const std::string& where) {
  auto a = std::make_shared<SurfaceRecipeAsset>();
  render::SurfaceRecipe& r = a->recipe;
  if (!j.is_object() || !readKey(j, "kind", r.kind) || !render::isSurfaceKind(r.kind)) {
    log::warn(where, "surface recipe needs a \"kind\" that the generator knows");
    return nullptr;
  }
  Color base, second;
  // The colours are read into plain locals and copied over only when their key is present; an
  // unconditional copy would replace the recipe's own value with a default Color.
  const bool hasBase = j.contains("base"), hasSecond = j.contains("second");
  // The seed is read as a signed number and converted afterwards, so a negative one wraps: -1
  // becomes 4294967295.
  int seed = int(r.seed);
  if (!readKey(j, "size", r.size) || !readKey(j, "seed", seed) || !readKey(j, "base", base) ||
      !readKey(j, "second", second) || !readKey(j, "bump", r.bump) || !readKey(j, "wear", r.wear)) {
    log::warn(where, "surface recipe has a key of the wrong kind");
    return nullptr;
  }
  r.seed = uint32_t(seed);
  if (hasBase) r.base = base;
  if (hasSecond) r.second = second;
  return a;
}

// A number is taken as the bit pattern itself: 5 means layers 0 and 2, and -1 wraps to all 32
// bits. In a list, an unknown name is logged and skipped without failing the read, so a list with
// no known name gives an empty mask, which draws nothing.
bool FieldCodec<LayerMask>::read(const Json& j, LayerMask& v, RefContext& ctx) {
  if (j.is_number_integer()) {
    v.bits = uint32_t(j.get<int64_t>());
    return true;
  }
  if (!j.is_array()) return false;
  v.bits = 0;
  for (const Json& e : j) {
    const int layer = e.is_string() ? layers::fromName(e.get<std::string>()) : -1;
    if (layer < 0) {
      detail::logFieldProblem(ctx, "unknown layer " + e.dump());
      continue;
    }
    v.bits |= 1u << layer;
  }
  return true;
}

Json FieldCodec<LayerMask>::write(const LayerMask& v) {
  // The full mask goes out as -1, which read() turns back into every bit set, rather than as a
  // list of 32 entries.
  if (v.bits == 0xFFFFFFFFu) return -1;
  Json out = Json::array();
  for (int i = 0; i < 32; ++i)
    if (v.has(i)) out.push_back(layers::name(i).empty() ? Json(i) : Json(layers::name(i)));
  return out;
}

bool FieldCodec<MaterialSlot>::read(const Json& j, MaterialSlot& v, RefContext& ctx) {
  // Cleared first because get() prefers `given`: an inline material left from an earlier read
  // would hide a path read now. Null therefore means an empty slot, and so does a failed inline
  // parse.
  v = {};
  if (j.is_null()) return true;
  if (j.is_string()) {
    // Only the path is stored here; nothing is loaded or checked at this point.
    v.asset.path = j.get<std::string>();
    return true;
  }
  // Each read of an inline description makes a new asset, so equal descriptions in two instances
  // still get separate entries in the address-keyed material table.
  v.given = parseMaterial(j, ctx.where.empty() ? "(inline material)" : ctx.where);
  return bool(v.given);
}

Json FieldCodec<MaterialSlot>::write(const MaterialSlot& v) {
  if (!v.given) return v.asset.path.empty() ? Json(nullptr) : Json(v.asset.path);
  const render::Material& m = v.given->material;
  return Json{{"color", {m.color.r, m.color.g, m.color.b, m.color.a}}, {"texture", v.given->texture}};
}

// ---- the system ------------------------------------------------------------------

RenderSystem::RenderSystem(render::RenderWorld& renderWorld, render::Renderer* renderer)
    : rw_(renderWorld), renderer_(renderer) {}

// The render world outlives this system, so whatever the caches created must be handed back or it
// would stay in the world's tables. The pictures kept by generatedSurface() are not touched, only
// the textures made from them.
RenderSystem::~RenderSystem() {
  for (auto& [asset, entry] : shared_) rw_.destroyMaterial(entry.second);
  for (auto& [asset, entry] : models_) rw_.destroyMesh(entry.second);
  for (auto& [path, tex] : pictures_) rw_.destroyTexture(tex);
  for (auto& [name, ids] : surfaces_) {
    rw_.destroyTexture(ids.albedo);
    rw_.destroyTexture(ids.normal);
  }
}

void RenderSystem::setQuality(render::Quality q) {
  // Remembered as well as applied, because sceneLoaded() replaces the whole look and has to put
  // the quality back.
  quality_ = q;
  render::applyQuality(rw_.settings(), q);
}

render::TextureId RenderSystem::picture(const std::string& path) {
  auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second;
  render::TextureId id;
  World* world = World::current();
  std::optional<std::string> bytes;
  // The .png is tried first, so it wins when both files exist.
  if (world)
    for (const char* ext : {".png", ".jpg"})
      if ((bytes = world->resources().readFile(path + ext))) break;
  if (!bytes) {
    // Reached only when no picture file was found, so a file at an icon's path takes precedence
    // over painting the model.
    std::optional<std::string_view> modelPath = iconModelPath(path);
    std::shared_ptr<const ModelAsset> model =
        world && modelPath ? world->resources().load<ModelAsset>(*modelPath) : nullptr;
    // Clamped rather than repeated: with bilinear filtering, wrapping would blend the opposite
    // edge into the icon's border.
    if (model) id = rw_.createTexture(paintIcon(*model, kIconSize), {.smooth = true, .repeat = false, .mipmaps = false});
    else log::warn(path, "no picture (looked for .png and .jpg)");
  } else if (auto pic = decodePicture(
                 std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), path)) {
    id = rw_.createTexture(*pic);
  }
  // A failure is stored too, as a none id, so a missing or undecodable picture is logged once and
  // its files are not read again on each request. A file added later under that path is not picked
  // up by this system.
  pictures_.emplace(path, id);
  return id;
}

render::MeshId RenderSystem::modelMesh(const std::shared_ptr<const ModelAsset>& m) {
  if (!m) return {};
  auto it = models_.find(m.get());
  if (it != models_.end()) return it->second.second;
  // The mesh data is copied, as the asset is shared and const. When the data is bad the none id is
  // cached like any other, so the mesh is not tried again; entries stay until the system is
  // destroyed.
  const render::MeshId id = rw_.createMesh(m->mesh, m->name);
  models_.emplace(m.get(), std::make_pair(m, id));
  return id;
}

namespace {

// Generated pictures outlive render systems and worlds: a scene load or a
// second world draws the same bricks without making them again.
const render::SurfaceTextures& generatedSurface(const render::SurfaceRecipe& r) {
  // Entries are never erased and map nodes do not move, so the returned reference stays valid
  // while others are added.
  static std::map<std::string, render::SurfaceTextures> cache;
  // Writes the channels as decimal text; "-" marks an unset colour, which keeps it distinct from
  // an explicit black.
  auto hex = [](const std::optional<Color>& c) {
    return c ? std::to_string(c->r) + "," + std::to_string(c->g) + "," + std::to_string(c->b) : std::string("-");
  };
  // The key has to cover whatever changes the generated picture, or two different recipes would
  // share one. A brick recipe of size 256 and seed 3 with neither colour set starts
  // "brick|256|3|-|-|". A new recipe field that affects the result must be added here.
  const std::string key = r.kind + "|" + std::to_string(r.size) + "|" + std::to_string(r.seed) + "|" + hex(r.base) +
                          "|" + hex(r.second) + "|" + std::to_string(r.bump) + "|" + std::to_string(r.wear);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, render::generateSurface(r)).first;
  return it->second;
}

}  // namespace

const RenderSystem::SurfaceIds& RenderSystem::surface(const std::string& name) {
  auto it = surfaces_.find(name);
  if (it != surfaces_.end()) return it->second;
  std::optional<render::SurfaceRecipe> recipe;
  // A bare name is looked up in the surfaces folder: "brick" becomes "Textures/Surfaces/brick",
  // while a name with a slash is used as it is.
  const std::string path = name.find('/') == std::string::npos ? "Textures/Surfaces/" + name : name;
  // An existing recipe takes precedence over the built-in kind of the same name. If it exists but
  // fails to load, the built-in kind is not tried and the surface stays empty.
  if (World* world = World::current(); world && world->resources().exists<SurfaceRecipeAsset>(path)) {
    if (auto a = world->resources().load<SurfaceRecipeAsset>(path)) recipe = a->recipe;
  } else if (render::isSurfaceKind(name)) {
    recipe = render::SurfaceRecipe{};
    recipe->kind = name;
  }
  SurfaceIds ids;
  if (!recipe) {
    log::warn(name, "no surface recipe by this name and no such surface kind");
  } else {
    const render::SurfaceTextures& t = generatedSurface(*recipe);
    ids.albedo = rw_.createTexture(t.albedo);
    ids.normal = rw_.createTexture(t.normal);
    ids.kind = recipe->kind;
  }
  // Unknown names are cached with empty ids, so the warning comes once. The reference handed out
  // remains valid as the map grows.
  return surfaces_.emplace(name, ids).first->second;
}

// Works from the general to the specific: the surface supplies pictures and its kind's look,
// values the material gave itself are kept, and an explicit texture or normal map then replaces
// the surface's. With "surface": "brick" and "roughness": 0.4, the 0.4 stays while highlights and
// tile size come from the kind.
render::Material RenderSystem::resolve(const MaterialAsset& m) {
  render::Material r = m.material;
  if (!m.surface.empty()) {
    const SurfaceIds& ids = surface(m.surface);
    r.texture = ids.albedo;
    r.normalMap = ids.normal;
    // An empty kind means the surface was not found; the material then keeps its own numbers.
    if (!ids.kind.empty()) {
      const render::SurfaceLook look = render::surfaceLook(ids.kind);
      if (!m.givesRoughness) r.roughness = look.roughness;
      if (!m.givesSpecular) r.specular = look.specular;
      if (!m.givesTile) r.worldTile = look.tile;
      if (!m.givesTransparent) r.transparent = look.transparent;
    }
  }
  if (!m.texture.empty()) r.texture = picture(m.texture);
  if (!m.normalMap.empty()) r.normalMap = picture(m.normalMap);
  return r;
}

render::MaterialId RenderSystem::sharedMaterial(const std::shared_ptr<const MaterialAsset>& m) {
  if (!m) return {};
  auto it = shared_.find(m.get());
  if (it != shared_.end()) return it->second.second;
  // Textures are looked up once, on first use; later calls for the same asset return the stored id
  // without resolving again.
  const render::MaterialId id = rw_.createMaterial(resolve(*m));
  // The entry holds the asset, so its address is never reused by another.
  shared_.emplace(m.get(), std::make_pair(m, id));
  return id;
}

Picture RenderSystem::readTarget(render::TargetId t) {
  if (renderer_) return renderer_->readTarget(rw_, t);
  // A target that is gone gives an empty 0 x 0 picture instead of a black one.
  const auto size = rw_.targetSize(t).value_or(glm::ivec2{0, 0});
  return Picture(size.x, size.y, {0, 0, 0, 1});
}

Picture RenderSystem::readScreen() {
  return renderer_ ? renderer_->readScreen(screen_) : Picture(screen_.x, screen_.y, {0, 0, 0, 1});
}

void RenderSystem::drawFrame() {
  if (renderer_) renderer_->renderFrame(rw_, screen_);
}

void RenderSystem::drawCamera(Camera& camera) {
  // A snapshot may be asked for between render phases, or of a disabled camera that render() does
  // not visit, so its current state has to be pushed before drawing.
  camera.sync();
  if (renderer_ && camera.id_) renderer_->renderCamera(rw_, camera.id_, screen_);
}

void RenderSystem::render(World& world) {
  rw_.settings().time = float(world.time().time);
  for (MeshRenderer* r : renderers_) r->sync();
  for (Camera* c : cameras_) c->sync();
  for (Light* l : lights_) l->sync();
  for (Flashlight* f : flashlights_) f->sync();
}

void RenderSystem::endFrame(World&) {
  if (!sweepShared_) return;
  sweepShared_ = false;
  // Inline template materials are parsed per instance; once their renderers
  // are gone only this table holds them. Resource materials stay in the store.
  for (auto it = shared_.begin(); it != shared_.end();) {
    // A count of 1 means the table's own pointer is the last one. While a renderer's slot still
    // holds an inline material the count is at least 2 and it stays.
    if (it->second.first.use_count() == 1) {
      rw_.destroyMaterial(it->second.second);
      // erase() returns the next entry, so the iterator advances by itself only in the other
      // branch.
      it = shared_.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderSystem::sceneLoaded(World& world) {
  render::Settings& s = rw_.settings();
  const Json& settings = world.sceneSettings();
  // Reset before the scene's values are read, so nothing carries over from the previous scene when
  // a key is absent.
  s.fog = render::Fog{};
  s.ambient = render::Settings{}.ambient;
  // The game's own look: linear light with a tone curve, a little adaptation and vignette.
  s.look = render::Look{};
  s.look.filmic = true;
  s.look.adaptation = 0.6f;
  s.look.exposure = 1.5f;
  s.look.vignette = 0.35f;
  // Must follow the look's reset, which would wipe the fields the quality sets, and precede the
  // return below, so that a scene without settings gets the quality too.
  render::applyQuality(s, quality_);
  if (!settings.is_object()) return;
  RefContext ctx;
  ctx.where = "scene " + world.sceneName() + ": settings";
  if (auto fog = settings.find("fog"); fog != settings.end() && fog->is_object()) {
    // Having a "fog" object is enough to switch fog on; "enabled": false inside it turns it off
    // again.
    s.fog.enabled = true;
    bool ok = true;
    for (const char* key : {"colour", "color"})
      if (auto c = fog->find(key); c != fog->end()) ok &= FieldCodec<Color>::read(*c, s.fog.color, ctx);
    if (auto v = fog->find("start"); v != fog->end()) ok &= FieldCodec<float>::read(*v, s.fog.start, ctx);
    if (auto v = fog->find("end"); v != fog->end()) ok &= FieldCodec<float>::read(*v, s.fog.end, ctx);
    if (auto v = fog->find("enabled"); v != fog->end()) ok &= FieldCodec<bool>::read(*v, s.fog.enabled, ctx);
    // The reads above each run whatever the others gave, but this chain stops at its first bad
    // key, leaving the later height values at their defaults. Fog stays on with what was read.
    ok &= readKey(*fog, "heightDensity", s.fog.heightDensity) && readKey(*fog, "heightTop", s.fog.heightTop) &&
          readKey(*fog, "heightFade", s.fog.heightFade) && readKey(*fog, "heightColour", s.fog.heightColor) &&
          readKey(*fog, "heightColor", s.fog.heightColor);
    if (!ok) log::warn(ctx.where, "fog has a value of the wrong kind");
  }
  if (auto a = settings.find("ambient"); a != settings.end() && !FieldCodec<Color>::read(*a, s.ambient, ctx))
    log::warn(ctx.where, "ambient is not a colour");
  if (auto look = settings.find("look"); look != settings.end() && look->is_object()) {
    render::Look& l = s.look;
    // Quality-related fields such as renderScale and softShadows are not read, so a scene file
    // cannot override them. A bad key ends the chain, and values read before it are kept.
    if (!readKey(*look, "filmic", l.filmic) || !readKey(*look, "exposure", l.exposure) ||
        !readKey(*look, "adaptation", l.adaptation) || !readKey(*look, "vignette", l.vignette) ||
        !readKey(*look, "grain", l.grain))
      log::warn(ctx.where, "look has a value of the wrong kind");
  }
}

void registerRenderTypes() {
  registerSceneTypes();
  registerClass<Camera>();
  registerClass<MeshRenderer>();
  registerClass<Light>();
  registerModelKind();
  registerClass<Flashlight>();
  Resources::registerKind({SurfaceRecipeAsset::kResourceKind, {".surface.json"},
                           [](const std::string& bytes, const std::string& path, Resources&) -> std::shared_ptr<void> {
                             // Parses without exceptions: malformed text gives a discarded value,
                             // which is not an object, so parseSurfaceRecipe() rejects and logs
                             // it.
                             const Json j = Json::parse(bytes, nullptr, false);
                             auto r = parseSurfaceRecipe(j, path);
                             // The const is cast away only because a pointer to const does not
                             // convert to the shared_ptr<void> a loader returns.
                             return r ? std::const_pointer_cast<SurfaceRecipeAsset>(r) : nullptr;
                           }});
  Resources::registerKind({MaterialAsset::kResourceKind, {".mat.json"},
                           [](const std::string& bytes, const std::string& path, Resources&) -> std::shared_ptr<void> {
                             std::string error;
                             const auto j = json::parse(bytes, error);
                             if (!j) {
                               log::warn(path, "material is not JSON: " + error);
                               return nullptr;
                             }
                             auto m = parseMaterial(*j, path);
                             return m ? std::const_pointer_cast<MaterialAsset>(m) : nullptr;
                           }});
}

}  // namespace engine
