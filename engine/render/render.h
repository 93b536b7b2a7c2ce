#pragma once
// The render world: a retained set of meshes, textures, materials, draw
// items, cameras, lights and render targets, addressed by handles, with fog
// and a 2D overlay. It knows no scene objects: the components of the object
// layer push their state into it. A Renderer draws it: OpenGL 3.3 core, or
// the null renderer of headless runs (same calls, no pixels).
//
// Conventions: the world is left-handed, Y up; a camera or light looks along
// its own +Z, +X is screen right, +Y screen up. Screen positions are pixels,
// origin top-left, +y down. Texture coordinates of meshes have v = 0 at the
// bottom of the picture; overlay coordinates of pictures have (0, 0) at the
// top-left. Colours are used as they are (no sRGB conversion) unless the
// look is filmic: then colours and colour textures are taken as sRGB, light
// adds up in linear terms, and a tone curve with exposure brings it back.
//
// Pointers returned by the accessors (material(), item(), ...) stay valid
// until the next create of the same kind.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/picture.h"

namespace engine::render {

/// A weak handle into one of the world's tables; reads as none after the
/// thing it names is destroyed.
template <class Tag>
struct Handle {
  uint32_t slot = 0;        ///< table slot + 1; 0 is none
  uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  bool operator==(const Handle&) const = default;
};
using MeshId = Handle<struct MeshTag>;
using TextureId = Handle<struct TextureTag>;
using MaterialId = Handle<struct MaterialTag>;
using ItemId = Handle<struct ItemTag>;
using CameraId = Handle<struct CameraTag>;
using LightId = Handle<struct LightTag>;
using TargetId = Handle<struct TargetTag>;

struct TextureOptions {
  bool smooth = true;    ///< bilinear filtering (else nearest)
  bool repeat = true;    ///< wrap outside [0, 1] (else clamp)
  bool mipmaps = true;
};

struct Material {
  Color color{1, 1, 1, 1};        ///< multiplies the texture; alpha used when transparent
  TextureId texture;              ///< none: the colour alone
  Vec2 textureOffset{0, 0};       ///< added to the mesh's uvs after scaling
  Vec2 textureScale{1, 1};
  bool lit = true;                ///< false: colour as it is, no lights (fog still applies)
  Color emissive{0, 0, 0, 1};     ///< added after lighting (rgb)
  bool transparent = false;       ///< alpha-blended, drawn after the opaque items, far to near
  bool doubleSided = false;       ///< drawn from behind as well
  TextureId normalMap;            ///< tangent-space normals (+Z out), gloss in alpha; none: the mesh's own
  float roughness = 0.8f;         ///< 0 polished .. 1 matte: how tight and bright highlights are
  float specular = 0;             ///< strength of highlights; 0 draws none
  /// > 0: texture coordinates come from the position along the object's own
  /// axes in metres, one repeat per `worldTile` metres, projected along the
  /// face's main axis, so scaled boxes need no uvs and tile evenly.
  float worldTile = 0;
};

enum class ShadowMode {
  On,           ///< drawn, casts shadows
  Off,          ///< drawn, casts none
  ShadowsOnly,  ///< not drawn, casts shadows
};

struct DrawItem {
  MeshId mesh;
  std::vector<MaterialId> materials;  ///< one per submesh; the last one repeats
  Mat4 transform{1};                  ///< local to world
  bool enabled = true;
  ShadowMode shadows = ShadowMode::On;
  int layer = 0;                      ///< 0..31, matched against a camera's culling mask
  bool outline = false;               ///< highlight: a line of outlineColor around the silhouette
  Color outlineColor{1, 1, 1, 1};
  uint32_t rooms = 0xffffffffu;       ///< lit only by point and spot lights sharing a bit (Light::rooms)
};

enum class ClearMode { Color, DepthOnly, Nothing };

struct Camera {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;          ///< vertical, degrees
  float nearClip = 0.3f;           ///< metres
  float farClip = 1000;            ///< metres
  int order = 0;                   ///< lower orders draw first
  bool enabled = true;
  uint32_t cullingMask = 0xffffffffu;  ///< bit n draws layer n
  ClearMode clear = ClearMode::Color;
  Color clearColor{0, 0, 0, 1};
  TargetId target;                 ///< none: the screen
};

enum class LightKind { Directional, Point, Spot };

struct Light {
  LightKind kind = LightKind::Directional;
  Vec3 position{0, 0, 0};          ///< point and spot
  Quat rotation{1, 0, 0, 0};       ///< directional and spot shine along +Z
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;                ///< point and spot: no light beyond, metres
  float spotAngle = 30;            ///< spot: full cone angle, degrees
  /// Directional and spot: one shadow map each kind; point: a cube of
  /// shadow maps for the nearest few that ask (Settings::pointShadows).
  bool shadows = false;
  bool enabled = true;
  float flicker = 0;               ///< 0 steady .. 1: the intensity wavers like a flame
  uint32_t seed = 0;               ///< makes two flickering lamps waver apart
  float halo = 0;                  ///< point and spot: radius in metres of a glow drawn around the light
  /// Point and spot: lights only items whose rooms share a bit with these,
  /// so a lamp outside leaves the inner faces of a house's walls dark where
  /// it gets no shadow map. Every bit by default: lights all in range.
  uint32_t rooms = 0xffffffffu;
};

/// Linear fog by depth along the camera's view axis: none before start, full
/// at end. Height fog, where its density is set, fills whatever lies below
/// `heightTop` with its own colour, thicker with depth below it and with
/// distance, so that pits and drops read as deep.
struct Fog {
  bool enabled = false;
  Color color{0.5f, 0.5f, 0.5f, 1};
  float start = 0;    ///< metres
  float end = 300;    ///< metres
  float heightDensity = 0;              ///< per metre of view distance; 0: no height fog
  float heightTop = 0;                  ///< world y where it begins
  float heightFade = 3;                 ///< metres below the top where it is full
  Color heightColor{0.01f, 0.01f, 0.015f, 1};
};

/// How much the renderer spends on a frame (see applyQuality).
enum class Quality { Low, Medium, High };

/// The picture's treatment after lighting.
struct Look {
  bool filmic = false;       ///< linear light, exposure and a tone curve (else colours as they are)
  float exposure = 1;        ///< multiplies the light before the tone curve
  float adaptation = 0;      ///< 0 .. 1: how far the exposure follows the light around the camera
  float vignette = 0;        ///< 0 .. 1: darkening towards the corners of the screen
  float grain = 0;           ///< 0 .. 1: film grain
  float renderScale = 1;     ///< the screen's cameras draw at this fraction of its size, scaled up after
  int softShadows = 0;       ///< filtered taps per shadow lookup: 0 one, 1 two, 2 four (softest)
  bool normalMaps = true;    ///< materials' normal maps apply (else flat faces)
  bool halos = true;         ///< lights that ask for a glow get one
  bool allowGrain = true;    ///< the grain above is drawn (it costs every pixel a little)
};

struct Settings {
  Fog fog;
  Color ambient{0.2f, 0.2f, 0.2f, 1};  ///< light from everywhere on lit materials
  float outlineWidth = 3;              ///< pixels
  int shadowMapSize = 1024;            ///< texels per side of the sun's map (the spot light's has half)
  float shadowDistance = 30;           ///< directional shadows reach this far from the camera, metres
  int pointShadows = 0;                ///< point lights with shadows that get a cube map, nearest first
  int pointShadowSize = 256;           ///< texels per side of each cube face
  Look look;
  float time = 0;                      ///< seconds: flicker and grain move with it
};

/// Sets shadows, effects and resolution for a quality level; leaves fog,
/// ambient and exposure alone.
void applyQuality(Settings& settings, Quality quality);
/// "Low", "Medium", "High" (any case); none for another text.
std::optional<Quality> qualityFromName(std::string_view name);

/// A rectangle in pixels (or, for picture coordinates, fractions), top-left origin.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct OverlayVertex {
  Vec2 position;  ///< pixels
  Vec2 uv;        ///< picture fraction, (0, 0) top-left
  Color color;
};

/// The 2D pass drawn over every camera onto the screen, in the order given:
/// coloured or textured triangles, each run clipped to a scissor rectangle.
/// The widget layer rebuilds it every frame (clear(), then its draws).
class Overlay {
 public:
  struct Run {
    TextureId texture;
    std::optional<ScreenRect> scissor;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
  };

  void clear();
  /// Clips the draws that follow; none lifts the clip.
  void setScissor(std::optional<ScreenRect> rect) { scissor_ = rect; }
  /// An axis-aligned rectangle; `uv` is the part of the picture it shows.
  void quad(ScreenRect rect, Color color, TextureId texture = {}, ScreenRect uv = {0, 0, 1, 1});
  /// Triangles (three vertices each), for shapes a quad cannot make.
  void triangles(std::span<const OverlayVertex> vertices, TextureId texture = {});

  std::span<const Run> runs() const { return runs_; }
  std::span<const OverlayVertex> vertices() const { return vertices_; }

 private:
  Run& runFor(TextureId texture);
  std::vector<Run> runs_;
  std::vector<OverlayVertex> vertices_;
  std::optional<ScreenRect> scissor_;
};

/// Where a world point lands on a camera's image.
struct ScreenPoint {
  Vec2 position;    ///< pixels, top-left origin
  float depth = 0;  ///< distance along the camera's forward axis, metres
  bool inFront = false;  ///< depth > 0 (behind the camera the position is meaningless)
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  ///< unit length
};

struct FrameStats {
  int cameras = 0;      ///< cameras drawn
  int drawCalls = 0;    ///< colour passes
  int shadowDraws = 0;  ///< shadow-map passes
  int outlined = 0;     ///< items drawn with an outline
};

class RenderWorld {
 public:
  RenderWorld();
  ~RenderWorld();
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  // --- meshes ------------------------------------------------------------
  /// None (with a log line naming `name`) when the data is bad.
  MeshId createMesh(MeshData data, std::string_view name = "mesh");
  bool updateMesh(MeshId id, MeshData data);
  /// The world's shared mesh of a primitive (made on first use, never destroyed).
  MeshId primitive(Primitive p);
  void destroyMesh(MeshId id);
  const MeshData* mesh(MeshId id) const;
  std::optional<Aabb> meshBounds(MeshId id) const;

  // --- textures ------------------------------------------------------------
  TextureId createTexture(const Picture& picture, TextureOptions options = {});
  /// An 8-bit coverage texture (a glyph atlas): `pixels` is width * height
  /// bytes, top row first. Drawn as white with this alpha, tinted by colour.
  TextureId createAlphaTexture(int width, int height, std::span<const uint8_t> pixels, uint64_t version);
  /// Replaces the pixels when `version` differs from the stored one.
  void updateAlphaTexture(TextureId id, int width, int height, std::span<const uint8_t> pixels, uint64_t version);
  void destroyTexture(TextureId id);
  /// Size of a texture, none if it is gone.
  std::optional<glm::ivec2> textureSize(TextureId id) const;

  // --- materials -----------------------------------------------------------
  MaterialId createMaterial(const Material& m = {});
  Material* material(MaterialId id);
  void destroyMaterial(MaterialId id);

  // --- draw items ------------------------------------------------------------
  ItemId createItem(const DrawItem& item = {});
  DrawItem* item(ItemId id);
  const DrawItem* item(ItemId id) const;
  void destroyItem(ItemId id);
  /// World-space box of an item's mesh (what it would draw), none if it has none.
  std::optional<Aabb> itemBounds(ItemId id) const;

  // --- cameras and lights -------------------------------------------------------
  CameraId createCamera(const Camera& c = {});
  Camera* camera(CameraId id);
  const Camera* camera(CameraId id) const;
  void destroyCamera(CameraId id);
  LightId createLight(const Light& l = {});
  Light* light(LightId id);
  void destroyLight(LightId id);

  // --- render targets ---------------------------------------------------------
  /// width x height RGBA8 colour with a 24-bit depth buffer; none for a bad size.
  TargetId createTarget(int width, int height);
  void destroyTarget(TargetId id);
  std::optional<glm::ivec2> targetSize(TargetId id) const;
  /// The target's colour as a texture (for materials and overlay images).
  TextureId targetTexture(TargetId id) const;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  Overlay& overlay() { return overlay_; }
  const Overlay& overlay() const { return overlay_; }

  // --- queries (the same with any renderer) ----------------------------------
  /// Pixel size of what a camera draws into: its target, or `screen`.
  glm::ivec2 viewportSize(const Camera& c, glm::ivec2 screen) const;
  std::optional<ScreenPoint> worldToScreen(CameraId id, Vec3 world, glm::ivec2 screen) const;
  /// The ray from the camera through a pixel (for presses on world objects).
  std::optional<Ray> screenRay(CameraId id, Vec2 pixel, glm::ivec2 screen) const;

  /// Tells worlds apart where an address cannot: a world made where a
  /// destroyed one lived has a new serial, so a backend drops its GPU copies.
  uint64_t serial() const { return serial_; }

  /// Backend access: the tables, in slot order (dead slots hold nullptrs).
  struct Internals;
  Internals& internals() { return *data_; }
  const Internals& internals() const { return *data_; }

 private:
  std::unique_ptr<Internals> data_;
  uint64_t serial_ = 0;
  Settings settings_;
  Overlay overlay_;
};

/// View matrix of an eye at `position` with `rotation` (looks along its +Z),
/// into OpenGL's right-handed eye space (the Z axis mirrored).
Mat4 viewMatrix(Vec3 position, Quat rotation);
/// OpenGL projection (clip z in [-1, 1]) of a vertical field of view in degrees.
Mat4 projectionMatrix(float fieldOfView, float aspect, float nearClip, float farClip);

class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Draws every enabled camera by order (into its target or the screen),
  /// then the overlay onto the screen. `screen` is the drawable size.
  virtual void renderFrame(RenderWorld& world, glm::ivec2 screen) = 0;
  /// Draws one camera now, whether enabled or not (a snapshot into its target).
  virtual void renderCamera(RenderWorld& world, CameraId camera, glm::ivec2 screen) = 0;
  /// The pixels of a target (top row first); blank from the null renderer.
  virtual Picture readTarget(const RenderWorld& world, TargetId target) = 0;
  /// The screen as last drawn (before the window presents it).
  virtual Picture readScreen(glm::ivec2 screen) = 0;
  /// Waits until the GPU has finished (benchmarks).
  virtual void finish() {}
  virtual bool drawsPixels() const = 0;
  /// "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe" or "null".
  virtual std::string describe() const = 0;
  virtual FrameStats lastFrame() const = 0;
};

std::unique_ptr<Renderer> makeNullRenderer();
/// An OpenGL renderer on the current context; null (with a log line) when
/// the context is missing or older than 3.3 core.
std::unique_ptr<Renderer> makeGlRenderer();

}  // namespace engine::render
