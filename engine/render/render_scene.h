#pragma once
// Rendering on scene objects: cameras, mesh renderers, lights, material
// resources, and the RenderSystem that pushes them into the world's
// render::RenderWorld every frame. Game code includes this header.
//
// The application owns the RenderWorld and the Renderer (both outlive the
// World), makes the RenderWorld a world service, adds the system, and draws
// after each step:
//   world.setService<render::RenderWorld>(&renderWorld);
//   auto* rs = world.addSubsystem(std::make_unique<RenderSystem>(renderWorld, renderer.get()));
//   rs->setScreenSize(window->drawableSize());
//   world.step(dt);
//   rs->drawFrame();   // every camera by depth, then the widgets' overlay
// In the frame, the system's render phase copies each live component's
// state (transform, fields) into the render world; nothing is drawn there,
// so widgets that build the overlay in the same phase are never a frame late.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/model.h"
#include "engine/render/render.h"
#include "engine/render/surface_texture.h"
#include "engine/scene/scene.h"

namespace engine {

class Camera;
class MeshRenderer;
class Light;
class Flashlight;

/// The "material" resource kind (".mat.json"):
///   {"color": [r, g, b(, a)], "texture": "Textures/wood", "textureOffset": [u, v],
///    "textureScale": [u, v], "lit": true, "emissive": [r, g, b], "transparent": false,
///    "doubleSided": false, "surface": "brick", "normalMap": "Textures/wood_n",
///    "roughness": 0.8, "specular": 0.3, "tile": 1.2}
/// Every key is optional ("colour" is read as "color"). "surface" names a
/// generated surface (a SurfaceRecipeAsset at "Textures/Surfaces/<name>", or
/// one of the built-in kinds as it comes): its colour picture and normal map,
/// and its kind's roughness, highlights and tile size unless the material
/// gives its own. "tile" (metres per repeat) projects the texture along the
/// object's own axes, so boxes of any size need no uvs.
struct MaterialAsset {
  static constexpr const char* kResourceKind = "material";
  render::Material material;  ///< its textures are resolved from `texture` / `surface` when drawn
  std::string texture;        ///< picture resource path, "" for none
  std::string normalMap;      ///< picture resource path, "" for none
  std::string surface;        ///< generated surface, "" for none
  bool givesRoughness = false, givesSpecular = false, givesTile = false, givesTransparent = false;
  std::string name;           ///< resource path, or "(inline)"
};

/// The "surface recipe" resource kind (".surface.json"): the numbers a
/// generated surface is made from,
///   {"kind": "brick", "size": 256, "seed": 3, "base": colour, "second": colour,
///    "bump": 1, "wear": 0.5}
/// with every key but "kind" optional.
struct SurfaceRecipeAsset {
  static constexpr const char* kResourceKind = "surface recipe";
  render::SurfaceRecipe recipe;
};

/// Parses a material description (the file or an inline template value);
/// none, with a log line naming `where`, when it is not an object or a key
/// has the wrong kind.
std::shared_ptr<const MaterialAsset> parseMaterial(const Json& j, const std::string& where);
/// Parses a surface recipe; none, with a log line, for an unknown kind or a key of the wrong kind.
std::shared_ptr<const SurfaceRecipeAsset> parseSurfaceRecipe(const Json& j, const std::string& where);

/// One material of a renderer: a resource path ("Skins/Players/0"), or one
/// given directly (written inline in a template, or set by code).
struct MaterialSlot {
  Asset<MaterialAsset> asset;
  std::shared_ptr<const MaterialAsset> given;
  std::shared_ptr<const MaterialAsset> get() const { return given ? given : asset.get(); }
};

/// A set of layers: in templates a number (bit n = layer n, -1 = all) or a
/// list of layer names (["Default", "Player"]).
struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;
  bool has(int layer) const { return layer >= 0 && layer < 32 && (bits & (1u << layer)); }
};

class RenderSystem : public Subsystem {
 public:
  /// `renderer` may be null (queries and snapshots then give blank pictures).
  RenderSystem(render::RenderWorld& renderWorld, render::Renderer* renderer);
  ~RenderSystem() override;

  /// The system of a component's world, or none.
  static RenderSystem* of(const Component& c) { return c.world().subsystem<RenderSystem>(); }

  render::RenderWorld& renderWorld() { return rw_; }
  render::Renderer* renderer() { return renderer_; }
  /// The drawable size in pixels; the application sets it when the window changes.
  void setScreenSize(glm::ivec2 size) { screen_ = size; }
  glm::ivec2 screenSize() const { return screen_; }

  /// Fog, ambient light and shadow settings. A scene load resets fog,
  /// ambient and the look to the scene file's "settings": {"fog": {"colour",
  /// "start", "end", "enabled", "heightDensity", "heightTop", "heightFade",
  /// "heightColour"}, "ambient": colour, "look": {"filmic", "exposure",
  /// "adaptation", "vignette", "grain"}}; no "fog" there means no fog. The
  /// look starts filmic with a little adaptation and vignette; then the
  /// quality is applied.
  render::Settings& settings() { return rw_.settings(); }
  render::Fog& fog() { return rw_.settings().fog; }

  /// A picture resource as a texture (cached by path; none, logged once, when
  /// missing). A path "Icons/<model>" without a file is painted from the
  /// model (engine/render/icon_painter.h).
  render::TextureId picture(const std::string& path);
  /// The render-world mesh of a model, shared by every renderer that draws it.
  render::MeshId modelMesh(const std::shared_ptr<const ModelAsset>& model);
  struct SurfaceIds {
    render::TextureId albedo, normal;
    std::string kind;  ///< the generator that made it ("" when the name is unknown)
  };
  /// A generated surface's textures, by material name ("brick") or recipe
  /// path ("Textures/Surfaces/brick_dark"). Made on first use and kept for
  /// the process, so a scene load does not make them again.
  const SurfaceIds& surface(const std::string& name);

  /// The quality every scene load applies (High unless set); applied at once too.
  void setQuality(render::Quality q);
  render::Quality quality() const { return quality_; }
  /// The render-world material of a material resource, shared by every
  /// renderer that draws it unchanged.
  render::MaterialId sharedMaterial(const std::shared_ptr<const MaterialAsset>& m);
  /// A material description with its texture looked up.
  render::Material resolve(const MaterialAsset& m);

  /// A render target for cameras and raw images; none for a bad size.
  render::TargetId createTarget(int width, int height) { return rw_.createTarget(width, height); }
  void releaseTarget(render::TargetId t) { rw_.destroyTarget(t); }
  /// The pixels of a target (blank without a renderer that draws).
  Picture readTarget(render::TargetId t);
  /// The screen as drawn by the last drawFrame().
  Picture readScreen();

  /// The live cameras (active and enabled).
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// Draws every enabled camera, then the overlay, onto the screen.
  void drawFrame();
  /// Draws one camera now into its target (Camera::render()).
  void drawCamera(Camera& camera);

  void render(World& world) override;
  void endFrame(World& world) override;
  void sceneLoaded(World& world) override;

 private:
  friend class Camera;
  friend class MeshRenderer;
  friend class Light;
  friend class Flashlight;
  render::RenderWorld& rw_;
  render::Renderer* renderer_;
  glm::ivec2 screen_{1280, 720};
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Flashlight*> flashlights_;
  std::map<std::string, render::TextureId, std::less<>> pictures_;
  // Keyed by address; the entry holds the model, so an address is never reused.
  std::map<const ModelAsset*, std::pair<std::shared_ptr<const ModelAsset>, render::MeshId>> models_;
  std::map<std::string, SurfaceIds, std::less<>> surfaces_;
  render::Quality quality_ = render::Quality::High;
  // Keyed by address; the entry holds the asset, so an address is never reused while cached.
  std::map<const MaterialAsset*, std::pair<std::shared_ptr<const MaterialAsset>, render::MaterialId>> shared_;
  bool sweepShared_ = false;  // a renderer went: drop materials nobody else holds
};

/// A camera on a scene object: it looks along its object's forward (+Z).
class Camera : public Component {
  HL_COMPONENT(Camera, Component)
 public:
  float fieldOfView = 60;       ///< vertical, degrees
  float nearClipPlane = 0.3f;   ///< metres
  float farClipPlane = 1000;    ///< metres
  float depth = 0;              ///< draw order: lower first
  LayerMask cullingMask;        ///< layers it draws
  render::ClearMode clearFlags = render::ClearMode::Color;  ///< "Color", "DepthOnly", "Nothing"
  Color backgroundColor{0, 0, 0, 1};
  render::TargetId targetTexture;  ///< run time only: none draws to the screen

  /// Draws this camera now into its target, whether enabled or not (a snapshot).
  void render();
  /// Where a world point lands on this camera's image (pixels, top-left origin).
  std::optional<render::ScreenPoint> worldToScreenPoint(Vec3 world) const;
  /// The ray from the camera through a pixel.
  std::optional<render::Ray> screenPointToRay(Vec2 pixel) const;
  /// The first live camera on an object tagged "MainCamera", or none.
  static Camera* main(World& world);
  render::CameraId id() const { return id_; }

  static void registerType(ClassBuilder<Camera>& c);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class RenderSystem;
  void sync();
  SystemLink<RenderSystem, Camera> system_{&RenderSystem::cameras_};
  render::CameraId id_;
};

/// Draws a mesh (a primitive, a model resource, or data given at run time)
/// with its materials at its object's place, on its object's layer.
class MeshRenderer : public Component {
  HL_COMPONENT(MeshRenderer, Component)
 public:
  Primitive mesh = Primitive::Box;  ///< "Box", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"
  /// A model (".model.json") drawn instead of the primitive; its own
  /// materials are used where `materials` gives none.
  Asset<ModelAsset> model;
  std::vector<MaterialSlot> materials;  ///< one per submesh; the last repeats
  render::ShadowMode shadowCastingMode = render::ShadowMode::On;  ///< "On", "Off", "ShadowsOnly"
  bool outline = false;                ///< highlight line around the silhouette
  Color outlineColor{1, 0.85f, 0.3f, 1};
  uint32_t rooms = 0xFFFFFFFFu;        ///< lit only by point and spot lights sharing a bit (Light::rooms)

  /// This renderer's own copy of material `index`, made from the shared one
  /// on first use; changes to it show on this renderer only. None when the
  /// renderer is not in a world with a RenderSystem.
  render::Material* material(int index = 0);
  /// The resource material `index` was set from (none when empty).
  std::shared_ptr<const MaterialAsset> sharedMaterial(int index = 0) const;
  /// Replaces material `index` (the own copy, if any, goes); grows the list.
  void setMaterial(int index, std::shared_ptr<const MaterialAsset> m);
  /// Draws this mesh instead of the primitive (none goes back to the primitive).
  void setMeshData(std::optional<MeshData> data);
  /// The world-space box of what it draws (from its mesh, whether drawn or not).
  std::optional<Aabb> bounds() const;
  render::ItemId item() const { return item_; }

  static void registerType(ClassBuilder<MeshRenderer>& c);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class RenderSystem;
  void sync();
  render::MeshId meshId();
  SystemLink<RenderSystem, MeshRenderer> system_{&RenderSystem::renderers_};
  render::ItemId item_;
  render::MeshId custom_;
  std::vector<render::MaterialId> own_;  // per slot; none draws the shared material
};

/// A light at its object's place, shining along its forward (+Z).
class Light : public Component {
  HL_COMPONENT(Light, Component)
 public:
  render::LightKind kind = render::LightKind::Directional;  ///< field "type": "Directional", "Point", "Spot"
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;       ///< point and spot, metres
  float spotAngle = 30;   ///< spot: full cone, degrees
  bool shadows = false;   ///< directional, spot, and point lights that are worth a cube map
  float flicker = 0;      ///< 0 steady .. 1: wavers like a flame
  float halo = 0;         ///< point and spot: radius in metres of the glow drawn around it
  /// Point and spot: lights only renderers sharing a bit (an outdoor lamp
  /// and a house's inside on different bits: no light through the walls).
  uint32_t rooms = 0xFFFFFFFFu;

  render::LightId id() const { return id_; }
  static void registerType(ClassBuilder<Light>& c);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  void sync();
  SystemLink<RenderSystem, Light> system_{&RenderSystem::lights_};
  render::LightId id_;
};

/// A torch on the camera's object: a spot light that shines where the camera
/// looks, switched by the game (a key, a button). Off until switched on.
class Flashlight : public Component {
  HL_COMPONENT(Flashlight, Component)
 public:
  bool on = false;
  Color color{1, 0.93f, 0.8f, 1};
  float intensity = 2.2f;
  float range = 22;         ///< metres
  float spotAngle = 48;     ///< full cone, degrees
  bool shadows = true;
  Vec3 offset{0.15f, -0.12f, 0.1f};  ///< from the camera, in its own axes (held low and to the right)

  void setOn(bool value) { on = value; }
  void toggle() { on = !on; }
  bool isOn() const { return on; }
  render::LightId id() const { return id_; }
  static void registerType(ClassBuilder<Flashlight>& c);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  void sync();
  SystemLink<RenderSystem, Flashlight> system_{&RenderSystem::flashlights_};
  render::LightId id_;
};

/// Registers Camera, MeshRenderer, Light, Flashlight and the "material" and
/// "surface recipe" resource kinds (idempotent).
void registerRenderTypes();

}  // namespace engine
