#pragma once
// The renderer's test scene, shared by the tests and the benchmark: a room
// floor, lit boxes in fog, one shadowed sun, a camera at eye height.
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "engine/render/internal/world_data.h"
#include "engine/render/surface_texture.h"

namespace engine::render::testing {

/// An off-screen window and a GL renderer on it; both null when no GL
/// context can be made on this machine.
struct GlContext {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;

  static GlContext make(int width, int height) {
    GlContext c;
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    config.vsync = false;
    c.window = Window::create(config);
    if (c.window) c.renderer = makeGlRenderer();
    return c;
  }
  explicit operator bool() const { return window && renderer; }
};

inline MaterialId addMaterial(RenderWorld& w, Color color, bool lit = true) {
  Material m;
  m.color = color;
  m.lit = lit;
  return w.createMaterial(m);
}

inline Mat4 placed(Vec3 position, Vec3 scale, Quat rotation = Quat(1, 0, 0, 0)) {
  return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
}

inline ItemId addBox(RenderWorld& w, Vec3 position, Vec3 scale, MaterialId material) {
  DrawItem it;
  it.mesh = w.primitive(Primitive::Box);
  it.materials = {material};
  it.transform = placed(position, scale);
  return w.createItem(it);
}

struct Scene {
  CameraId camera;
  LightId sun;
  ItemId floor;
  std::vector<ItemId> boxes;
};

/// `boxes` crates on a 60 x 60 m floor in a grid in front of the camera,
/// fog from 5 to 45 m, a sun from high behind the camera's left with shadows.
inline Scene buildTestScene(RenderWorld& w, int boxes) {
  Scene s;
  Settings& set = w.settings();
  set.fog = {true, {0.25f, 0.28f, 0.32f, 1}, 5, 45};
  set.ambient = {0.25f, 0.25f, 0.3f, 1};
  Camera cam;
  cam.position = {0, 1.7f, 0};
  cam.rotation = fromEuler({10, 0, 0});  // looking a little down
  cam.clearColor = set.fog.color;
  cam.farClip = 200;
  s.camera = w.createCamera(cam);
  Light sun;
  sun.kind = LightKind::Directional;
  sun.rotation = fromEuler({50, 30, 0});
  sun.color = {1, 0.95f, 0.85f, 1};
  sun.shadows = true;
  s.sun = w.createLight(sun);
  s.floor = addBox(w, {0, -0.05f, 20}, {60, 0.1f, 60}, addMaterial(w, {0.55f, 0.5f, 0.45f, 1}));
  const MaterialId crate = addMaterial(w, {0.6f, 0.4f, 0.2f, 1});
  const int perRow = 10;
  for (int i = 0; i < boxes; ++i) {
    const float x = float(i % perRow - perRow / 2) * 2.5f + 1.25f;
    const float z = 4.f + float(i / perRow) * 3.f;
    s.boxes.push_back(addBox(w, {x, 0.5f, z}, {1, 1, 1}, crate));
  }
  return s;
}

/// A generated surface as a material: its pictures, its kind's roughness,
/// highlights and tile size (what a material resource naming it gets).
inline MaterialId addSurface(RenderWorld& w, const std::string& kind, int size = 256) {
  SurfaceRecipe r;
  r.kind = kind;
  r.size = size;
  const SurfaceTextures t = generateSurface(r);
  const SurfaceLook look = surfaceLook(kind);
  Material m;
  m.texture = w.createTexture(t.albedo);
  m.normalMap = w.createTexture(t.normal);
  m.roughness = look.roughness;
  m.specular = look.specular;
  m.worldTile = look.tile;
  m.transparent = look.transparent;
  return w.createMaterial(m);
}

struct LookScene {
  Scene base;
  std::vector<LightId> lanterns;
  LightId torch;
};

/// The test scene dressed as the game draws it: concrete floor and brick
/// crates, the filmic look with adaptation and vignette, height fog, two
/// flickering lanterns with halos and cube shadows, and a shadowed torch at
/// the camera. The quality is applied last.
inline LookScene buildLookScene(RenderWorld& w, int boxes, Quality quality) {
  LookScene s;
  s.base = buildTestScene(w, boxes);
  w.item(s.base.floor)->materials = {addSurface(w, "concrete")};
  const MaterialId brick = addSurface(w, "brick");
  const MaterialId planks = addSurface(w, "planks");
  for (size_t i = 0; i < s.base.boxes.size(); ++i) w.item(s.base.boxes[i])->materials = {i % 3 ? brick : planks};
  Settings& set = w.settings();
  set.look.filmic = true;
  set.look.exposure = 1.5f;
  set.look.adaptation = 0.6f;
  set.look.vignette = 0.35f;
  set.look.grain = 0.2f;
  set.fog.heightDensity = 0.3f;
  set.fog.heightTop = 0.3f;
  set.fog.heightFade = 4;
  w.light(s.base.sun)->intensity = 0.5f;
  for (Vec3 p : {Vec3{-2.5f, 2.2f, 6}, Vec3{3.5f, 2.2f, 13}}) {
    Light l;
    l.kind = LightKind::Point;
    l.position = p;
    l.color = {1, 0.69f, 0.38f, 1};
    l.intensity = 1.6f;
    l.range = 9;
    l.shadows = true;
    l.flicker = 0.4f;
    l.halo = 0.45f;
    s.lanterns.push_back(w.createLight(l));
  }
  Light torch;
  torch.kind = LightKind::Spot;
  torch.position = {0.3f, 1.5f, 0};
  torch.rotation = fromEuler({12, 0, 0});
  torch.spotAngle = 48;
  torch.range = 22;
  torch.intensity = 2.2f;
  torch.shadows = true;
  s.torch = w.createLight(torch);
  applyQuality(set, quality);
  return s;
}

}  // namespace engine::render::testing
