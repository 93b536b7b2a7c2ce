#include <algorithm>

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
  const bool ok = readKey(j, "color", r.color) && readKey(j, "colour", r.color) && readKey(j, "texture", m->texture) &&
                  readKey(j, "textureOffset", r.textureOffset) && readKey(j, "textureScale", r.textureScale) &&
                  readKey(j, "lit", r.lit) && readKey(j, "emissive", emissive) &&
                  readKey(j, "transparent", r.transparent) && readKey(j, "doubleSided", r.doubleSided);
  if (!ok) {
    log::warn(where, "material has a key of the wrong kind");
    return nullptr;
  }
  r.emissive = emissive;
  return m;
}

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
  if (v.bits == 0xFFFFFFFFu) return -1;
  Json out = Json::array();
  for (int i = 0; i < 32; ++i)
    if (v.has(i)) out.push_back(layers::name(i).empty() ? Json(i) : Json(layers::name(i)));
  return out;
}

bool FieldCodec<MaterialSlot>::read(const Json& j, MaterialSlot& v, RefContext& ctx) {
  v = {};
  if (j.is_null()) return true;
  if (j.is_string()) {
    v.asset.path = j.get<std::string>();
    return true;
  }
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

RenderSystem::~RenderSystem() {
  for (auto& [asset, entry] : shared_) rw_.destroyMaterial(entry.second);
  for (auto& [asset, entry] : models_) rw_.destroyMesh(entry.second);
  for (auto& [path, tex] : pictures_) rw_.destroyTexture(tex);
}

render::TextureId RenderSystem::picture(const std::string& path) {
  auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second;
  render::TextureId id;
  World* world = World::current();
  std::optional<std::string> bytes;
  if (world)
    for (const char* ext : {".png", ".jpg"})
      if ((bytes = world->resources().readFile(path + ext))) break;
  if (!bytes) {
    std::optional<std::string_view> modelPath = iconModelPath(path);
    std::shared_ptr<const ModelAsset> model =
        world && modelPath ? world->resources().load<ModelAsset>(*modelPath) : nullptr;
    if (model) id = rw_.createTexture(paintIcon(*model, kIconSize), {.smooth = true, .repeat = false, .mipmaps = false});
    else log::warn(path, "no picture (looked for .png and .jpg)");
  } else if (auto pic = decodePicture(
                 std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), path)) {
    id = rw_.createTexture(*pic);
  }
  pictures_.emplace(path, id);
  return id;
}

render::MeshId RenderSystem::modelMesh(const std::shared_ptr<const ModelAsset>& m) {
  if (!m) return {};
  auto it = models_.find(m.get());
  if (it != models_.end()) return it->second.second;
  const render::MeshId id = rw_.createMesh(m->mesh, m->name);
  models_.emplace(m.get(), std::make_pair(m, id));
  return id;
}

render::Material RenderSystem::resolve(const MaterialAsset& m) {
  render::Material r = m.material;
  if (!m.texture.empty()) r.texture = picture(m.texture);
  return r;
}

render::MaterialId RenderSystem::sharedMaterial(const std::shared_ptr<const MaterialAsset>& m) {
  if (!m) return {};
  auto it = shared_.find(m.get());
  if (it != shared_.end()) return it->second.second;
  const render::MaterialId id = rw_.createMaterial(resolve(*m));
  // The entry holds the asset, so its address is never reused by another.
  shared_.emplace(m.get(), std::make_pair(m, id));
  return id;
}

Picture RenderSystem::readTarget(render::TargetId t) {
  if (renderer_) return renderer_->readTarget(rw_, t);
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
  camera.sync();
  if (renderer_ && camera.id_) renderer_->renderCamera(rw_, camera.id_, screen_);
}

void RenderSystem::render(World&) {
  for (MeshRenderer* r : renderers_) r->sync();
  for (Camera* c : cameras_) c->sync();
  for (Light* l : lights_) l->sync();
}

void RenderSystem::endFrame(World&) {
  if (!sweepShared_) return;
  sweepShared_ = false;
  // Inline template materials are parsed per instance; once their renderers
  // are gone only this table holds them. Resource materials stay in the store.
  for (auto it = shared_.begin(); it != shared_.end();) {
    if (it->second.first.use_count() == 1) {
      rw_.destroyMaterial(it->second.second);
      it = shared_.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderSystem::sceneLoaded(World& world) {
  render::Settings& s = rw_.settings();
  const Json& settings = world.sceneSettings();
  s.fog = render::Fog{};
  s.ambient = render::Settings{}.ambient;
  if (!settings.is_object()) return;
  RefContext ctx;
  ctx.where = "scene " + world.sceneName() + ": settings";
  if (auto fog = settings.find("fog"); fog != settings.end() && fog->is_object()) {
    s.fog.enabled = true;
    bool ok = true;
    for (const char* key : {"colour", "color"})
      if (auto c = fog->find(key); c != fog->end()) ok &= FieldCodec<Color>::read(*c, s.fog.color, ctx);
    if (auto v = fog->find("start"); v != fog->end()) ok &= FieldCodec<float>::read(*v, s.fog.start, ctx);
    if (auto v = fog->find("end"); v != fog->end()) ok &= FieldCodec<float>::read(*v, s.fog.end, ctx);
    if (auto v = fog->find("enabled"); v != fog->end()) ok &= FieldCodec<bool>::read(*v, s.fog.enabled, ctx);
    if (!ok) log::warn(ctx.where, "fog has a value of the wrong kind");
  }
  if (auto a = settings.find("ambient"); a != settings.end() && !FieldCodec<Color>::read(*a, s.ambient, ctx))
    log::warn(ctx.where, "ambient is not a colour");
}

void registerRenderTypes() {
  registerSceneTypes();
  registerClass<Camera>();
  registerClass<MeshRenderer>();
  registerClass<Light>();
  registerModelKind();
  Resources::registerKind({MaterialAsset::kResourceKind, {".mat.json"},
                           [](const std::string& bytes, const std::string& path, Resources&) -> std::shared_ptr<void> {
                             const Json j = Json::parse(bytes, nullptr, false);
                             if (j.is_discarded()) {
                               log::warn(path, "material is not JSON");
                               return nullptr;
                             }
                             auto m = parseMaterial(j, path);
                             return m ? std::const_pointer_cast<MaterialAsset>(m) : nullptr;
                           }});
}

}  // namespace engine
