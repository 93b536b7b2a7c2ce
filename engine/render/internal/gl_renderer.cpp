// The OpenGL 3.3 core renderer. Per camera: shadow maps for the shadowed
// directional and spot light and cube maps for the nearest shadowed point
// lights (once per frame each), opaque items, the clear colour where none
// drew, then transparent items far to near, the lights' halos, then the
// outline of highlighted items. Screen cameras draw into a smaller picture
// when the look scales them down, which comes up to the screen's size after
// them; their programs put the grain, and the vignette, on each pixel as they
// draw it (a pass of its own over the picture costs the software rasteriser
// as much as a lit surface), except where the picture is widened on this
// thread, which darkens its corners on the way. After all cameras, the
// overlay goes onto the screen.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/internal/gl_program.h"
#include "engine/render/internal/row_bands.h"
#include "engine/render/internal/shaders.h"
#include "engine/render/internal/world_data.h"
#include "engine/render/render.h"

namespace engine::render {
namespace {

constexpr const char* kWhere = "render";

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint32_t generation = 0;
  uint64_t version = 0;
};

struct GpuTexture {
  GLuint id = 0;
  uint32_t generation = 0;
  uint64_t version = 0;
};

struct GpuTarget {
  GLuint fbo = 0, colour = 0, depth = 0;
  uint32_t generation = 0;
};

// A depth texture with its framebuffer, and what it was last rendered for.
struct ShadowMap {
  GLuint fbo = 0, depth = 0;
  GLuint sampled = 0;  // a copy that the lights read, on the software rasteriser (see sampledCopies_)
  int size = 0;
  Mat4 matrix{1};      // world -> [0, 1] shadow-map coordinates and depth
  float bias = 0;      // normal offset, metres (spot: per metre from the light)
  long frame = -1;     // frame it was rendered in
  const Light* light = nullptr;  // compared, never read: valid only within its frame
  Vec3 origin{0, 0, 0};          // the spot light's position
  uint64_t signature = 0;        // of what the map holds (castersChanged)
  GLuint read() const { return sampled ? sampled : depth; }
};

// Six depth faces around a point light, and what they were rendered for.
struct CubeShadow {
  GLuint fbo = 0, depth = 0;
  GLuint sampled = 0;  // as ShadowMap::sampled
  int size = 0;
  float nearClip = 0.05f, farClip = 10;
  long frame = -1;
  const Light* light = nullptr;  // compared, never read
  uint64_t signature = 0;        // of what the faces hold (castersChanged)
  GLuint read() const { return sampled ? sampled : depth; }
};

struct Plane {
  Vec3 n;
  float d;
};
using Frustum = std::array<Plane, 6>;

Frustum frustumOf(const Mat4& m) {
  // Rows of the combined matrix give the six clip planes (Gribb and Hartmann).
  auto row = [&m](int i) { return Vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  Frustum f;
  for (int i = 0; i < 6; ++i) {
    const float len = glm::length(Vec3(p[i]));
    f[size_t(i)] = {Vec3(p[i]) / len, p[i].w / len};
  }
  return f;
}

bool sphereInside(const Frustum& f, Vec3 c, float r) {
  for (const Plane& p : f)
    if (glm::dot(p.n, c) + p.d < -r) return false;
  return true;
}

// Maps clip space [-1, 1] to texture space [0, 1].
const Mat4 kClipToTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
// A designer's colour as light: squared (sRGB to linear, near enough, and the
// shader's square root undoes it) when the look is filmic.
Vec3 linear(Color c, bool filmic) { return filmic ? Vec3{c.r * c.r, c.g * c.g, c.b * c.b} : rgb(c); }

// A flame's waver: two slow sines and a faster flutter, never below 1 - amount.
float flickerAt(float time, uint32_t seed, float amount) {
  if (amount <= 0) return 1;
  const float p = float(seed % 1000) * 0.731f;
  const float w = 0.5f + 0.25f * std::sin(time * 7.3f + p) + 0.15f * std::sin(time * 13.1f + p * 1.7f) +
                  0.1f * std::sin(time * 29.7f + p * 2.3f);
  return 1 - std::clamp(amount, 0.f, 1.f) * 0.6f * std::clamp(w, 0.f, 1.f);
}

// Each item is shaded by the few point and spot lights that reach its box:
// the software rasteriser pays for every light in the loop on every pixel.
constexpr int kMaxItemLights = 4;

struct Visible {
  const DrawItem* item;
  const MeshEntry* mesh;
  GpuMesh* gpu;
  Aabb bounds;
  float distance;
  std::array<uint8_t, kMaxItemLights> lights{};  // indices into the camera's light list
  int lightCount = 0;
  uint32_t lightKey = 0;  // the program features its lights give it (orderItemLights)
};

// Whether a point or spot light can reach any of a box.
bool lightReaches(const Light& l, const Aabb& b) {
  const Vec3 closest = glm::clamp(l.position, b.min, b.max);
  const float d2 = glm::dot(closest - l.position, closest - l.position);
  if (d2 > l.range * l.range) return false;
  if (l.kind != LightKind::Spot) return true;
  // The cone against the box's bounding sphere.
  const Vec3 c = b.centre();
  const float r = glm::length(b.size()) * 0.5f;
  const Vec3 to = c - l.position;
  const float dist = glm::length(to);
  if (dist <= r) return true;
  const float half = glm::radians(std::clamp(l.spotAngle, 1.f, 179.f)) * 0.5f;
  const float angle = std::acos(std::clamp(glm::dot(to / dist, glm::normalize(l.rotation * kForward)), -1.f, 1.f));
  return angle - std::asin(std::min(r / dist, 1.f)) < half;
}

class GlRenderer final : public Renderer {
 public:
  bool init();
  ~GlRenderer() override;

  void renderFrame(RenderWorld& world, glm::ivec2 screen) override;
  void renderCamera(RenderWorld& world, CameraId camera, glm::ivec2 screen) override;
  Picture readTarget(const RenderWorld& world, TargetId target) override;
  Picture readScreen(glm::ivec2 screen) override;
  void finish() override { glFinish(); }
  bool drawsPixels() const override { return true; }
  std::string describe() const override { return description_; }
  FrameStats lastFrame() const override { return stats_; }

 private:
  void beginFrame(RenderWorld& world);
  void drawCamera(RenderWorld& world, const Camera& camera, glm::ivec2 screen, bool scaled = false,
                  bool finished = false);
  void drawOverlay(RenderWorld& world, glm::ivec2 screen);

  GpuMesh* gpuMesh(MeshId id);
  GLuint gpuTexture(TextureId id, int* mode);
  GpuTarget* gpuTarget(TargetId id);
  void releaseAll();
  void sweep();

  void ensureShadowMap(ShadowMap& sm, int size);
  void renderShadowMap(ShadowMap& sm, const Mat4& lightViewProj, const Frustum& casterVolume);
  void drawCasters(const Mat4& lightViewProj, const Frustum& casterVolume);
  bool castersChanged(uint64_t& signature, const Mat4& lightViewProj, const Frustum& casterVolume);
  void fitDirectionalShadow(const Light& light, const Camera& camera, float aspect);
  void fitSpotShadow(const Light& light);
  void renderCubeShadow(CubeShadow& cs, const Light& light, int size);
  void drawHalos(const std::vector<const Light*>& lights, const Camera& cam, const Mat4& viewProj);
  void ensureScene(glm::ivec2 size);
  void widenUp(glm::ivec2 screen, int factor, float vignette);
  void prepareVignette(glm::ivec2 size, float strength);
  void darkenRow(int y, uint32_t* row) const;
  int wholeFactor(glm::ivec2 screen) const;
  void scaleUp(glm::ivec2 screen, float vignette);
  /// The screen's channel order, which the pictures copied onto it share:
  /// Mesa's software rasterisers keep their windows blue first (whatever the
  /// read format they name).
  GLenum screenOrder() const { return software_ ? GL_BGRA : GL_RGBA; }
  void drawBackground(const Camera& cam);
  float exposureFor(const Camera& cam, const Light* sun, const std::vector<const Light*>& locals);
  void drawSubmeshes(const Visible& v, bool transparentPass);
  void setItemLights(const Visible& v);
  uint32_t orderItemLights(Visible& v) const;
  void applyMaterial(const Material& m);
  void drawOutline(const std::vector<const Visible*>& outlined, const Mat4& viewProj, glm::ivec2 size, GLuint fbo);

  void bindWorld(const RenderWorld& world);

  const RenderWorld* world_ = nullptr;
  uint64_t worldSerial_ = 0;
  const RenderWorld::Internals* data_ = nullptr;
  // Deques: growing one keeps the entries where they are, so a frame may hold
  // a GpuMesh* (the visible list does) while later look-ups add new slots.
  std::deque<GpuMesh> meshes_;
  std::vector<GpuTexture> textures_;
  std::deque<GpuTarget> targets_;
  // What every surface program of one camera pass shares.
  struct CameraUniforms {
    Mat4 viewProj{1};
    Vec3 ambient{0, 0, 0};
    Vec3 fogColor{0, 0, 0};
    Vec2 fogRange{0, 0};
    Vec3 sunToLight{0, 0, 1}, sunColor{0, 0, 0};
    int lightCount = 0;
    std::array<Vec4, shaders::kMaxLights> posRange{}, spot{};
    std::array<Vec3, shaders::kMaxLights> colour{};
    std::array<float, shaders::kMaxLights> inner{};
    int spotShadowIndex = -1;
    std::array<int, 2> pointShadowIndex{-1, -1};
    std::array<Vec2, 2> pointShadowDepth{};
    Vec3 eye{0, 0, 0};
    Vec2 shadowTexel{0, 0};
    Vec4 heightFog{0, 0, 0, 0};
    Vec3 heightFogColour{0, 0, 0};
    float exposure = 1;
    Vec2 grain{0, 0};  // strength, time
    Vec3 vignette{0, 0, 0};  // strength, 1 / picture width, 1 / picture height
    bool filmic = false;
    bool normalMaps = true;
    uint32_t sceneKey = 0;  // the feature bits the camera's lights and fog give lit surfaces
  };
  struct Surface {
    GlProgram program;
    uint32_t key = 0;
    long pass = -1;  // camera pass whose uniforms it holds
  };
  Surface* surfaceFor(uint32_t key);
  void useSurface(Surface* s);

  std::unordered_map<uint32_t, std::unique_ptr<Surface>> surfaces_;
  Surface* current_ = nullptr;
  const DrawItem* boundItem_ = nullptr;
  CameraUniforms cu_;
  long pass_ = 0;
  GlProgram flat_, outline_, overlay_, halo_, background_;
  GLuint emptyVao_ = 0, overlayVao_ = 0, overlayVbo_ = 0;
  GLuint dummyShadow_ = 0;  // bound to shadow samplers that have no map this draw
  ShadowMap dirShadow_, spotShadow_;
  std::array<CubeShadow, 2> cubeShadows_;
  GLuint dummyCube_ = 0;  // bound to cube samplers that have no map this draw
  GLuint sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0;  // the scaled-down screen picture
  glm::ivec2 sceneSize_{0, 0};
  // The screen-sized picture that a scaled-down one is widened into on its way
  // to the screen.
  GLuint presentFbo_ = 0, presentColour_ = 0;
  glm::ivec2 presentSize_{0, 0};
  bool software_ = false;  // a software rasteriser draws
  // Lights read copies of the shadow maps, not the maps drawn into: the
  // software rasteriser takes a texture that an earlier pass drew into for
  // one still being drawn, long after, and whenever a frame binds it again
  // (after a program without it) waits for every queued draw to finish.
  bool sampledCopies_ = false;
  bool flushEarly_ = false;  // a software rasteriser with three cores or more
  std::vector<uint32_t> smallPixels_, largePixels_;
  // This frame's scaled-down screen picture comes up on this thread (a
  // software rasteriser, a whole factor), and takes its vignette there.
  bool widening_ = false;
  glm::ivec2 vignetteSize_{0, 0};
  float vignetteStrength_ = -1;
  std::unique_ptr<RowBands> bands_;  // helpers for widening, made on first use
  std::vector<uint16_t> vignetteTable_;
  std::vector<std::pair<int, int>> vignetteSpans_;
  float exposure_ = -1;    // adapted exposure; below zero: not yet set
  float exposureTime_ = 0; // Settings::time when it was last adapted
  GLuint maskFbo_ = 0, maskColour_ = 0, maskDepth_ = 0;
  glm::ivec2 maskSize_{0, 0};
  long frame_ = 0;
  FrameStats stats_;
  std::string description_;
  std::vector<Visible> visible_;
  std::vector<const Visible*> order_;
  const Material* lastMaterial_ = nullptr;
};

// A compared depth texture of `size` for a shadow map.
void sizeShadowTexture(GLuint texture, int size) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering of a compared depth texture gives 2x2 percentage-closer filtering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float farDepth[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farDepth);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

// Six compared depth faces of `size` for a point light.
void sizeCubeShadowTexture(GLuint texture, int size) {
  glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
  for (int f = 0; f < 6; ++f)
    glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_DEPTH_COMPONENT24, size, size, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // One compared texel per lookup: a filtered cube lookup costs four, and
  // lamp shadows in soft light hide the hard edge.
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
    glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

bool GlRenderer::init() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    log::error(kWhere, "no current OpenGL context");
    return false;
  }
  if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    log::error(kWhere, std::string("OpenGL 3.3 core is needed, the context has ") + version);
    return false;
  }
  description_ = std::string("OpenGL ") + version + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!surfaceFor(0) || !flat_.build("render/flat", shaders::kFlatVertex, shaders::kFlatFragment) ||
      !outline_.build("render/outline", shaders::kFullscreenVertex, shaders::kOutlineFragment) ||
      !overlay_.build("render/overlay", shaders::kOverlayVertex, shaders::kOverlayFragment) ||
      !halo_.build("render/halo", shaders::kHaloVertex, shaders::kHaloFragment) ||
      !background_.build("render/background", shaders::kBackgroundVertex, shaders::kBackgroundFragment))
    return false;

  outline_.use();
  outline_.set("uMask", 0);
  overlay_.use();
  overlay_.set("uTexture", 0);

  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  constexpr GLsizei stride = sizeof(OverlayVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
  glBindVertexArray(0);

  // Shadow samplers must always have a depth texture bound, even when unused.
  glGenTextures(1, &dummyShadow_);
  glBindTexture(GL_TEXTURE_2D, dummyShadow_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenTextures(1, &dummyCube_);
  sizeCubeShadowTexture(dummyCube_, 1);
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);

  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
  sampledCopies_ = software_ && (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image"));
  flushEarly_ = software_ && RowBands::coresForThisProcess() >= 3;
  const GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    log::error(kWhere, "OpenGL error during set-up: " + std::to_string(err));
    return false;
  }
  return true;
}

GlRenderer::~GlRenderer() {
  releaseAll();
  for (ShadowMap* sm : {&dirShadow_, &spotShadow_}) {
    glDeleteFramebuffers(1, &sm->fbo);
    glDeleteTextures(1, &sm->depth);
    glDeleteTextures(1, &sm->sampled);
  }
  for (CubeShadow& cs : cubeShadows_) {
    glDeleteFramebuffers(1, &cs.fbo);
    glDeleteTextures(1, &cs.depth);
    glDeleteTextures(1, &cs.sampled);
  }
  glDeleteTextures(1, &dummyCube_);
  glDeleteFramebuffers(1, &sceneFbo_);
  glDeleteTextures(1, &sceneColour_);
  glDeleteRenderbuffers(1, &sceneDepth_);
  glDeleteFramebuffers(1, &presentFbo_);
  glDeleteTextures(1, &presentColour_);
  glDeleteFramebuffers(1, &maskFbo_);
  glDeleteTextures(1, &maskColour_);
  glDeleteRenderbuffers(1, &maskDepth_);
  glDeleteTextures(1, &dummyShadow_);
  glDeleteBuffers(1, &overlayVbo_);
  glDeleteVertexArrays(1, &overlayVao_);
  glDeleteVertexArrays(1, &emptyVao_);
}

// --- GPU copies of the world's tables ---------------------------------------------

// Deleting the name 0 is a no-op in GL, so empty entries release harmlessly.
void release(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  m = {};
}

void release(GpuTexture& t) {
  glDeleteTextures(1, &t.id);
  t = {};
}

void release(GpuTarget& t) {
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.colour);
  glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

void GlRenderer::releaseAll() {
  for (GpuMesh& m : meshes_) release(m);
  for (GpuTexture& t : textures_) release(t);
  for (GpuTarget& t : targets_) release(t);
  meshes_.clear();
  textures_.clear();
  targets_.clear();
}

void GlRenderer::sweep() {
  // GPU objects of destroyed slots go at the next frame.
  auto dead = [](const auto& slots, size_t i, uint32_t generation) {
    return i >= slots.size() || !slots[i].value || slots[i].generation != generation;
  };
  for (size_t i = 0; i < meshes_.size(); ++i)
    if (meshes_[i].vao && dead(data_->meshes.slots(), i, meshes_[i].generation)) release(meshes_[i]);
  for (size_t i = 0; i < textures_.size(); ++i)
    if (textures_[i].id && dead(data_->textures.slots(), i, textures_[i].generation)) release(textures_[i]);
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].fbo && dead(data_->targets.slots(), i, targets_[i].generation)) release(targets_[i]);
}

GpuMesh* GlRenderer::gpuMesh(MeshId id) {
  const MeshEntry* e = data_->meshes.get(id);
  if (!e) return nullptr;
  if (meshes_.size() < id.slot) meshes_.resize(id.slot);
  GpuMesh& g = meshes_[id.slot - 1];
  if (g.vao && g.generation == id.generation && g.version == e->version) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  const MeshData& m = e->data;
  std::vector<float> interleaved;
  interleaved.reserve(m.positions.size() * 8);
  for (size_t i = 0; i < m.positions.size(); ++i)
    interleaved.insert(interleaved.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, m.normals[i].x,
                                           m.normals[i].y, m.normals[i].z, m.uvs[i].x, m.uvs[i].y});
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  constexpr GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  g.generation = id.generation;
  g.version = e->version;
  return &g;
}

GpuTarget* GlRenderer::gpuTarget(TargetId id) {
  const TargetEntry* e = data_->targets.get(id);
  if (!e) return nullptr;
  if (targets_.size() < id.slot) targets_.resize(id.slot);
  GpuTarget& t = targets_[id.slot - 1];
  if (t.fbo && t.generation == id.generation) return &t;
  release(t);
  glGenTextures(1, &t.colour);
  glBindTexture(GL_TEXTURE_2D, t.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e->width, e->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e->width, e->height);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  t.generation = id.generation;
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::error(kWhere, "render target framebuffer incomplete: " + std::to_string(status));
    return nullptr;
  }
  return &t;
}

// The next smaller level of a mip chain: each pixel the rounded mean of the
// 2x2 block under it (an odd last row or column is left out, as GL sizes
// its levels).
std::vector<uint8_t> halved(const std::vector<uint8_t>& from, int width, int height, size_t bpp) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  std::vector<uint8_t> to(size_t(w) * size_t(h) * bpp);
  for (int y = 0; y < h; ++y) {
    const uint8_t* r0 = from.data() + size_t(std::min(2 * y, height - 1)) * size_t(width) * bpp;
    const uint8_t* r1 = from.data() + size_t(std::min(2 * y + 1, height - 1)) * size_t(width) * bpp;
    uint8_t* out = to.data() + size_t(y) * size_t(w) * bpp;
    for (int x = 0; x < w; ++x) {
      const size_t a = size_t(std::min(2 * x, width - 1)) * bpp, b = size_t(std::min(2 * x + 1, width - 1)) * bpp;
      for (size_t c = 0; c < bpp; ++c)
        out[size_t(x) * bpp + c] = uint8_t((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
    }
  }
  return to;
}

GLuint GlRenderer::gpuTexture(TextureId id, int* mode) {
  const TextureEntry* e = data_->textures.get(id);
  *mode = 0;
  if (!e) return 0;
  if (e->target) {
    GpuTarget* t = gpuTarget(e->target);
    if (!t) return 0;
    *mode = 1;
    return t->colour;
  }
  if (e->width <= 0 || e->height <= 0) return 0;  // an atlas that has no pixels yet
  *mode = e->format == TextureFormat::Alpha8 ? 2 : 1;
  if (textures_.size() < id.slot) textures_.resize(id.slot);
  GpuTexture& g = textures_[id.slot - 1];
  if (g.id && g.generation == id.generation && g.version == e->version) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  // Pictures are stored top row first; GL's first row is the bottom (v = 0).
  const size_t bpp = e->format == TextureFormat::Alpha8 ? 1 : 4;
  const size_t row = size_t(e->width) * bpp;
  std::vector<uint8_t> flipped(e->pixels.size());
  for (int y = 0; y < e->height; ++y)
    std::copy_n(e->pixels.begin() + std::ptrdiff_t(size_t(y) * row), row,
                flipped.begin() + std::ptrdiff_t(size_t(e->height - 1 - y) * row));
  const TextureOptions& o = e->options;
  auto upload = [e](int level, int w, int h, const std::vector<uint8_t>& pixels) {
    if (e->format == TextureFormat::Alpha8)
      glTexImage2D(GL_TEXTURE_2D, level, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    else
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  };
  upload(0, e->width, e->height, flipped);
  // The smaller levels are made here, not by glGenerateMipmap: the software
  // rasteriser makes them by drawing into the texture, and from then on takes
  // it for a picture still being drawn, waiting for every queued draw to
  // finish whenever a frame first binds it.
  if (o.mipmaps) {
    int level = 0, w = e->width, h = e->height;
    for (std::vector<uint8_t> pixels = std::move(flipped); w > 1 || h > 1;) {
      pixels = halved(pixels, w, h, bpp);
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      upload(++level, w, h, pixels);
    }
  }
  // Bilinear within the nearest mip level: a trilinear lookup costs twice as
  // much on the software rasteriser, for a blend between levels hardly seen.
  const GLint minFilter = o.mipmaps ? (o.smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                                    : (o.smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, o.smooth ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = o.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.generation = id.generation;
  g.version = e->version;
  return g.id;
}

// --- shadows -------------------------------------------------------------------

void GlRenderer::ensureShadowMap(ShadowMap& sm, int size) {
  if (sm.fbo && sm.size == size) return;
  if (!sm.fbo) {
    glGenFramebuffers(1, &sm.fbo);
    glGenTextures(1, &sm.depth);
    if (sampledCopies_) glGenTextures(1, &sm.sampled);
  }
  sizeShadowTexture(sm.depth, size);
  if (sm.sampled) sizeShadowTexture(sm.sampled, size);
  glBindFramebuffer(GL_FRAMEBUFFER, sm.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sm.depth, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  sm.size = size;
  sm.signature = 0;
}

void GlRenderer::renderShadowMap(ShadowMap& sm, const Mat4& lightViewProj, const Frustum& volume) {
  sm.matrix = kClipToTexture * lightViewProj;
  sm.frame = frame_;
  if (!castersChanged(sm.signature, lightViewProj, volume)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, sm.fbo);
  glViewport(0, 0, sm.size, sm.size);
  drawCasters(lightViewProj, volume);
  if (sm.sampled) glCopyImageSubData(sm.depth, GL_TEXTURE_2D, 0, 0, 0, 0, sm.sampled, GL_TEXTURE_2D, 0, 0, 0, 0, sm.size, sm.size, 1);
}

// FNV-1a over the bytes of what a shadow map shows: its projection and every
// caster inside it (mesh, version, placement). Equal signatures mean the map
// drawn last still holds, which in a still scene is nearly every frame.
bool GlRenderer::castersChanged(uint64_t& signature, const Mat4& lightViewProj, const Frustum& volume) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(&lightViewProj[0][0], sizeof(Mat4));
  for (const auto& slot : data_->items.slots()) {
    if (!slot.value) continue;
    const DrawItem& it = *slot.value;
    if (!it.enabled || it.shadows == ShadowMode::Off) continue;
    const MeshEntry* mesh = data_->meshes.get(it.mesh);
    if (!mesh) continue;
    const Aabb b = transformBounds(mesh->bounds, it.transform);
    if (!sphereInside(volume, b.centre(), glm::length(b.size()) * 0.5f)) continue;
    mix(&it.mesh, sizeof(it.mesh));
    mix(&mesh->version, sizeof(mesh->version));
    mix(&it.transform[0][0], sizeof(Mat4));
    const size_t n = it.materials.size();
    mix(&n, sizeof(n));
  }
  if (h == signature) return false;
  signature = h;
  return true;
}

void GlRenderer::drawCasters(const Mat4& lightViewProj, const Frustum& volume) {
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces cast, so that planes and quads throw shadows; the offset keeps
  // lit faces from shadowing themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  flat_.use();
  flat_.set("uViewProjection", lightViewProj);
  for (const auto& slot : data_->items.slots()) {
    if (!slot.value) continue;
    const DrawItem& it = *slot.value;
    if (!it.enabled || it.shadows == ShadowMode::Off) continue;
    const MeshEntry* mesh = data_->meshes.get(it.mesh);
    if (!mesh) continue;
    const Aabb b = transformBounds(mesh->bounds, it.transform);
    if (!sphereInside(volume, b.centre(), glm::length(b.size()) * 0.5f)) continue;
    GpuMesh* g = gpuMesh(it.mesh);
    if (!g) continue;
    flat_.set("uModel", it.transform);
    glBindVertexArray(g->vao);
    for (size_t s = 0; s < mesh->data.submeshes.size(); ++s) {
      const MaterialId mid = it.materials.empty() ? MaterialId{} : it.materials[std::min(s, it.materials.size() - 1)];
      const Material* m = data_->materials.get(mid);
      if (m && m->transparent) continue;
      const SubMesh& sub = mesh->data.submeshes[s];
      glDrawElements(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(size_t(sub.firstIndex) * sizeof(uint32_t)));
    }
    ++stats_.shadowDraws;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::renderCubeShadow(CubeShadow& cs, const Light& light, int size) {
  if (!cs.fbo || cs.size != size) {
    if (!cs.fbo) {
      glGenFramebuffers(1, &cs.fbo);
      glGenTextures(1, &cs.depth);
      if (sampledCopies_) glGenTextures(1, &cs.sampled);
    }
    sizeCubeShadowTexture(cs.depth, size);
    if (cs.sampled) sizeCubeShadowTexture(cs.sampled, size);
    glBindFramebuffer(GL_FRAMEBUFFER, cs.fbo);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    cs.size = size;
    cs.signature = 0;
  }
  cs.nearClip = std::max(0.05f, light.range * 0.005f);
  cs.farClip = std::max(light.range, cs.nearClip * 2);
  // The faces as GL's cube lookup expects them: each looks down one axis with
  // the conventional up, in a right-handed view of the same world numbers.
  static const Vec3 kDirs[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  static const Vec3 kUps[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
  const Mat4 proj = glm::perspective(glm::radians(90.f), 1.f, cs.nearClip, cs.farClip);
  cs.frame = frame_;
  cs.light = &light;
  // The six faces together see the box around the light's reach.
  const Mat4 reach = glm::ortho(-cs.farClip, cs.farClip, -cs.farClip, cs.farClip, -cs.farClip, cs.farClip) *
                     glm::translate(Mat4(1), -light.position);
  if (!castersChanged(cs.signature, reach * glm::scale(Mat4(1), Vec3(float(size))), frustumOf(reach))) return;
  glBindFramebuffer(GL_FRAMEBUFFER, cs.fbo);
  glViewport(0, 0, size, size);
  for (int f = 0; f < 6; ++f) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), cs.depth,
                           0);
    const Mat4 vp = proj * glm::lookAt(light.position, light.position + kDirs[f], kUps[f]);
    drawCasters(vp, frustumOf(vp));
  }
  if (cs.sampled) glCopyImageSubData(cs.depth, GL_TEXTURE_CUBE_MAP, 0, 0, 0, 0, cs.sampled, GL_TEXTURE_CUBE_MAP, 0, 0, 0, 0, size, size, 6);
}

void GlRenderer::fitDirectionalShadow(const Light& light, const Camera& cam, float aspect) {
  const Settings& s = world_->settings();
  ensureShadowMap(dirShadow_, std::max(s.shadowMapSize, 16));
  // A sphere of the shadow distance around the eye: turning the head leaves
  // it where it is, so the map is drawn again only when the eye has moved
  // about a metre (the centre snaps to steps of 16 texels, which also keeps
  // shadow edges still) or something in it moved.
  (void)aspect;
  const float radius = std::max(std::min(s.shadowDistance, cam.farClip), cam.nearClip + 0.1f);
  Vec3 centre = cam.position;
  const float texel = 2 * radius / float(dirShadow_.size);
  const Mat4 turn = viewMatrix({0, 0, 0}, light.rotation);
  Vec3 p = Vec3(turn * Vec4(centre, 1));
  p = glm::floor(p / (texel * 16)) * (texel * 16);
  centre = Vec3(glm::inverse(turn) * Vec4(p, 1));
  // Casters up to 100 m towards the light from the sphere still throw shadows into it.
  const Mat4 proj = glm::ortho(-radius, radius, -radius, radius, -radius - 100.f, radius);
  const Mat4 vp = proj * viewMatrix(centre, light.rotation);
  renderShadowMap(dirShadow_, vp, frustumOf(vp));
  dirShadow_.bias = texel * 1.5f;
  dirShadow_.light = &light;
}

void GlRenderer::fitSpotShadow(const Light& light) {
  ensureShadowMap(spotShadow_, std::max(world_->settings().shadowMapSize / 2, 16));
  const float angle = std::clamp(light.spotAngle, 1.f, 170.f);
  const float nearClip = std::max(0.05f, light.range * 0.002f);
  const Mat4 vp = projectionMatrix(angle, 1, nearClip, std::max(light.range, nearClip * 2)) *
                  viewMatrix(light.position, light.rotation);
  renderShadowMap(spotShadow_, vp, frustumOf(vp));
  spotShadow_.bias = 2 * std::tan(glm::radians(angle) * 0.5f) / float(spotShadow_.size) * 1.5f;
  spotShadow_.light = &light;
  spotShadow_.origin = light.position;
}

// --- frames and cameras -------------------------------------------------------------

void GlRenderer::bindWorld(const RenderWorld& world) {
  if (world_ == &world && worldSerial_ == world.serial()) return;
  releaseAll();  // the caches belong to one world
  // So do the shadow maps' contents and the adapted exposure.
  for (ShadowMap* sm : {&dirShadow_, &spotShadow_}) sm->signature = 0, sm->frame = -1;
  for (CubeShadow& cs : cubeShadows_) cs.signature = 0, cs.frame = -1;
  exposure_ = -1;
  world_ = &world;
  worldSerial_ = world.serial();
  data_ = &world.internals();
}

void GlRenderer::beginFrame(RenderWorld& world) {
  bindWorld(world);
  sweep();
  ++frame_;
  stats_ = {};
}

void GlRenderer::renderFrame(RenderWorld& world, glm::ivec2 screen) {
  beginFrame(world);
  std::vector<const Camera*> cameras;
  for (const auto& slot : data_->cameras.slots())
    if (slot.value && slot.value->enabled) cameras.push_back(&*slot.value);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->order < b->order; });
  const auto toScreen = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->target; });
  const float scale = std::clamp(world.settings().look.renderScale, 0.25f, 1.f);
  const bool scaled = toScreen != cameras.end() && scale < 0.999f;
  if (scaled) ensureScene({std::max(1, int(float(screen.x) * scale)), std::max(1, int(float(screen.y) * scale))});
  if (toScreen == cameras.end() || (*toScreen)->clear != ClearMode::Color) {
    // Nothing clears the screen otherwise, and the overlay would draw over stale pixels.
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo_ : 0);
    glViewport(0, 0, scaled ? sceneSize_.x : screen.x, scaled ? sceneSize_.y : screen.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  widening_ = scaled && software_ && wholeFactor(screen) > 0;
  for (const Camera* c : cameras) drawCamera(world, *c, screen, scaled, true);
  if (scaled) scaleUp(screen, std::clamp(world.settings().look.vignette, 0.f, 1.f));
  widening_ = false;
  drawOverlay(world, screen);
}

// (Re)sizes an 8-bit RGBA colour texture, with a depth renderbuffer unless
// `depth` is null, on one framebuffer, making the names on first use. With
// `order` GL_BGRA the driver keeps it blue first, as the data it is given.
void sizeColourTarget(GLuint& fbo, GLuint& colour, GLuint* depth, glm::ivec2 size, GLint filter, GLenum depthFormat,
                      GLenum depthAttachment, GLenum order = GL_RGBA) {
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &colour);
    if (depth) glGenRenderbuffers(1, depth);
  }
  glBindTexture(GL_TEXTURE_2D, colour);
  glTexImage2D(GL_TEXTURE_2D, 0, order == GL_BGRA ? GL_RGBA : GL_RGBA8, size.x, size.y, 0, order, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  if (depth) {
    glBindRenderbuffer(GL_RENDERBUFFER, *depth);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, *depth);
  }
}

void GlRenderer::ensureScene(glm::ivec2 size) {
  if (sceneFbo_ && sceneSize_ == size) return;
  sizeColourTarget(sceneFbo_, sceneColour_, &sceneDepth_, size, GL_LINEAR, GL_DEPTH24_STENCIL8,
                   GL_DEPTH_STENCIL_ATTACHMENT, screenOrder());
  sceneSize_ = size;
}

int GlRenderer::wholeFactor(glm::ivec2 screen) const {
  const int factor = sceneSize_.x > 0 ? screen.x / sceneSize_.x : 0;
  return factor >= 1 && screen.x == sceneSize_.x * factor && screen.y == sceneSize_.y * factor ? factor : 0;
}

void GlRenderer::scaleUp(glm::ivec2 screen, float vignette) {
  const int factor = wholeFactor(screen);
  if (widening_) {
    widenUp(screen, factor, vignette);
    return;
  }
  const bool whole = factor > 0;
  // The driver's own scaled copy; a whole multiple comes up crisp, each pixel a block.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, sceneSize_.x, sceneSize_.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                    whole ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Each byte the rounded mean of a's and b's (what SSE2's pavgb does).
inline uint32_t meanOf(uint32_t a, uint32_t b) { return (a | b) - (((a ^ b) & 0xfefefefeu) >> 1); }

// One row of a picture twice as wide: each pixel, then its mean with the next.
void widenRow(const uint32_t* from, int n, uint32_t* to) {
  int x = 0;
#if defined(__SSE2__)
  for (; x + 4 < n; x += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i m = _mm_avg_epu8(a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 1)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * x), _mm_unpacklo_epi32(a, m));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * x + 4), _mm_unpackhi_epi32(a, m));
  }
#endif
  for (; x < n; ++x) {
    to[2 * x] = from[x];
    to[2 * x + 1] = meanOf(from[x], from[std::min(x + 1, n - 1)]);
  }
}

// Each pixel of `to` the mean of the same pixels of `a` and `b`.
void meanRows(const uint32_t* a, const uint32_t* b, size_t n, uint32_t* to) {
  size_t x = 0;
#if defined(__SSE2__)
  for (; x + 4 <= n; x += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                     _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x))));
#endif
  for (; x < n; ++x) to[x] = meanOf(a[x], b[x]);
}

// Pixels [from, to) of a row times their factors in 256ths; alpha keeps.
void darkenRange(uint32_t* row, const uint16_t* factor, int from, int to) {
  int x = from;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i opaque = _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0);
  for (; x + 4 <= to; x += 4) {
    // Each pixel's factor on its three colour bytes, 256 on its alpha.
    const __m128i f = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(factor + x));
    const __m128i pairs = _mm_unpacklo_epi16(f, f);
    const __m128i lo = _mm_or_si128(_mm_and_si128(_mm_unpacklo_epi32(pairs, pairs), colour), opaque);
    const __m128i hi = _mm_or_si128(_mm_and_si128(_mm_unpackhi_epi32(pairs, pairs), colour), opaque);
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i a = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), lo), 8);
    const __m128i b = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), hi), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(a, b));
  }
#endif
  for (; x < to; ++x) {
    const uint32_t p = row[x], f = factor[x];
    row[x] = (p & 0xff000000u) | (((p & 0x00ff00ffu) * f >> 8) & 0x00ff00ffu) | (((p & 0x0000ff00u) * f >> 8) & 0x0000ff00u);
  }
}

// The vignette the screen programs give (vignetteAt in shaders.h), put on the
// read-back picture: each pixel's colour times a factor in 256ths, from a
// table made once per size and strength. The middle of a row, which it
// leaves alone, is skipped.
void GlRenderer::prepareVignette(glm::ivec2 size, float strength) {
  if (vignetteSize_ != size || vignetteStrength_ != strength) {
    vignetteSize_ = size;
    vignetteStrength_ = strength;
    vignetteTable_.resize(size_t(size.x) * size_t(size.y));
    vignetteSpans_.resize(size_t(size.y));
    for (int y = 0; y < size.y; ++y) {
      const float dy = (float(y) + 0.5f) / float(size.y) - 0.5f;
      int firstKept = size.x, lastKept = -1;
      for (int x = 0; x < size.x; ++x) {
        const float dx = (float(x) + 0.5f) / float(size.x) - 0.5f;
        const float t = std::clamp(((dx * dx + dy * dy) * 2 - 0.3f) * (1 / 0.45f), 0.f, 1.f);
        const auto f = uint16_t(std::lround(256 * (1 - strength * t * t * (3 - 2 * t))));
        vignetteTable_[size_t(y) * size_t(size.x) + size_t(x)] = f;
        if (f == 256) firstKept = std::min(firstKept, x), lastKept = x;
      }
      // Darkened: the pixels before the first one kept and after the last.
      vignetteSpans_[size_t(y)] = {firstKept, lastKept + 1};
    }
  }
}

// Row y of a picture of the prepared size, darkened.
void GlRenderer::darkenRow(int y, uint32_t* row) const {
  const int width = vignetteSize_.x;
  const auto [leftEnd, rightStart] = vignetteSpans_[size_t(y)];
  const uint16_t* f = vignetteTable_.data() + size_t(y) * size_t(width);
  darkenRange(row, f, 0, leftEnd);
  darkenRange(row, f, std::max(leftEnd, rightStart), width);
}

// A picture of exactly half (a third...) the screen's size comes up to it
// here, on the CPU: the software rasteriser takes as long for any pass
// over the whole screen, a scaled copy included, as for a good part of the
// scene. The picture is read back and widened (at twice, smoothly: between
// two pixels their mean; at more, in blocks), and goes onto the screen by an
// unscaled copy, which the driver makes a plain memory copy when the channel
// and row orders match the screen's. So the rows go in bottom up and the copy
// turns them over again: the screen keeps its rows top down.
void GlRenderer::widenUp(glm::ivec2 screen, int factor, float vignette) {
  const glm::ivec2 small = sceneSize_;
  smallPixels_.resize(size_t(small.x) * size_t(small.y));
  largePixels_.resize(size_t(screen.x) * size_t(screen.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  glReadPixels(0, 0, small.x, small.y, screenOrder(), GL_UNSIGNED_BYTE, smallPixels_.data());
  if (vignette > 0) prepareVignette(small, vignette);
  const size_t width = size_t(screen.x);
  auto rowOf = [&](int finalRow) { return largePixels_.data() + size_t(screen.y - 1 - finalRow) * width; };
  auto source = [&](int y) { return smallPixels_.data() + size_t(y) * size_t(small.x); };
  // Source row y as it goes up: darkened in a copy of the band's own, so
  // that bands that read the same row never see it half done.
  auto prepared = [&](int y, std::vector<uint32_t>& copy) -> const uint32_t* {
    if (vignette <= 0) return source(y);
    copy.assign(source(y), source(y) + small.x);
    darkenRow(y, copy.data());
    return copy.data();
  };
  // Bands of source rows on this thread and the helpers (the rasteriser's
  // threads have nothing to do until the next frame).
  std::function<void(int, int)> band;
  if (factor == 2) {
    band = [&](int first, int end) {
      // Even rows from the source's rows; each odd one the mean of its
      // neighbours. The band's last odd row needs the next band's first even
      // row, made again here.
      thread_local std::vector<uint32_t> copy, nextWide;
      for (int y = first; y < end; ++y) widenRow(prepared(y, copy), small.x, rowOf(2 * y));
      for (int y = first; y + 1 < end; ++y) meanRows(rowOf(2 * y), rowOf(2 * y + 2), width, rowOf(2 * y + 1));
      const int last = end - 1;
      if (end == small.y) {
        std::memcpy(rowOf(2 * last + 1), rowOf(2 * last), width * sizeof(uint32_t));
        return;
      }
      nextWide.resize(width);
      widenRow(prepared(end, copy), small.x, nextWide.data());
      meanRows(rowOf(2 * last), nextWide.data(), width, rowOf(2 * last + 1));
    };
  } else {
    band = [&](int first, int end) {
      thread_local std::vector<uint32_t> copy;
      for (int y = first; y < end; ++y) {
        const uint32_t* from = prepared(y, copy);
        uint32_t* row = rowOf(y * factor);
        for (int x = 0; x < small.x; ++x)
          for (int i = 0; i < factor; ++i) row[x * factor + i] = from[x];
        for (int j = 1; j < factor; ++j) std::memcpy(row - size_t(j) * width, row, width * sizeof(uint32_t));
      }
    };
  }
  if (!bands_) bands_ = std::make_unique<RowBands>(RowBands::helpersForThisMachine(3));
  bands_->run(small.y, band);
  if (presentSize_ != screen) {
    sizeColourTarget(presentFbo_, presentColour_, nullptr, screen, GL_NEAREST, 0, 0, screenOrder());
    presentSize_ = screen;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, presentColour_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, screen.x, screen.y, screenOrder(), GL_UNSIGNED_BYTE, largePixels_.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, presentFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, screen.y, screen.x, 0, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::drawBackground(const Camera& cam) {
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  background_.use();
  background_.set("uColor", Vec4{cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a});
  background_.set("uVignette", cu_.vignette);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  current_ = nullptr;
}

void GlRenderer::renderCamera(RenderWorld& world, CameraId id, glm::ivec2 screen) {
  beginFrame(world);
  if (const Camera* c = world.camera(id)) drawCamera(world, *c, screen);
}

// Opaque items given to a software rasteriser before it is first flushed.
constexpr size_t kFirstBatch = 3;

// Feature bits of a surface program.
constexpr uint32_t kLit = 1, kTexColour = 2, kTexCoverage = 4, kDirLight = 8, kDirShadow = 16, kFog = 32,
                   kSpotShadow = 64, kNormalMap = 128, kWorldUv = 256, kSpecular = 512, kFilmic = 1024,
                   kHeightFog = 2048, kGrain = 1u << 16, kVignette = 1u << 20;
constexpr int kSoftShadowShift = 12;   // two bits
constexpr int kPointShadowShift = 14;  // two bits
constexpr int kLightCountShift = 17;   // three bits
constexpr int kSpotSlotShift = 21;     // a bit per light slot: that light is a spot

GlRenderer::Surface* GlRenderer::surfaceFor(uint32_t key) {
  auto it = surfaces_.find(key);
  if (it != surfaces_.end()) return it->second.get();
  std::string defines = "#version 330 core\n";
  auto define = [&defines](const char* name, int value) {
    defines += std::string("#define ") + name + " " + std::to_string(value) + "\n";
  };
  define("LIT", (key & kLit) ? 1 : 0);
  define("TEX_MODE", (key & kTexColour) ? 1 : (key & kTexCoverage) ? 2 : 0);
  define("DIR_LIGHT", (key & kDirLight) ? 1 : 0);
  define("DIR_SHADOW", (key & kDirShadow) ? 1 : 0);
  define("FOG", (key & kFog) ? 1 : 0);
  define("SPOT_SHADOW", (key & kSpotShadow) ? 1 : 0);
  define("NORMAL_MAP", (key & kNormalMap) ? 1 : 0);
  define("WORLD_UV", (key & kWorldUv) ? 1 : 0);
  define("SPECULAR", (key & kSpecular) ? 1 : 0);
  define("FILMIC", (key & kFilmic) ? 1 : 0);
  define("HEIGHT_FOG", (key & kHeightFog) ? 1 : 0);
  define("GRAIN", (key & kGrain) ? 1 : 0);
  define("VIGNETTE", (key & kVignette) ? 1 : 0);
  define("SOFT_SHADOWS", int((key >> kSoftShadowShift) & 3));
  const int cubes = int((key >> kPointShadowShift) & 3);
  define("POINT_SHADOWS", cubes);
  define("LIGHT_COUNT", int((key >> kLightCountShift) & 7));
  // The shadowed lights' slots: the spot first, then cube 0's light, then cube 1's.
  std::array<int, kMaxItemLights> slotShadow{};
  size_t slot = 0;
  if (key & kSpotShadow) slotShadow[slot++] = 1;
  for (int c = 0; c < 2; ++c)
    if (cubes & (1 << c)) slotShadow[slot++] = 2 + c;
  for (size_t i = 0; i < slotShadow.size(); ++i) {
    define(("SLOT_SHADOW_" + std::to_string(i)).c_str(), slotShadow[i]);
    define(("SLOT_SPOT_" + std::to_string(i)).c_str(), (key >> (kSpotSlotShift + i)) & 1);
  }
  auto s = std::make_unique<Surface>();
  s->key = key;
  const std::string vs = defines + shaders::kSurfaceVertex, fs = defines + shaders::kSurfaceFragment;
  // A variant that fails to build is kept as a null entry so the log says it once.
  if (!s->program.build("render/surface", vs.c_str(), fs.c_str())) s.reset();
  if (s) {
    s->program.use();
    s->program.set("uTexture", 0);
    s->program.set("uDirShadow", 1);
    s->program.set("uSpotShadow", 2);
    s->program.set("uNormalMap", 3);
    s->program.set("uPointShadow0", 4);
    s->program.set("uPointShadow1", 5);
  }
  Surface* raw = s.get();
  surfaces_.emplace(key, std::move(s));
  current_ = nullptr;
  return raw;
}

void GlRenderer::useSurface(Surface* s) {
  if (current_ == s) return;
  current_ = s;
  lastMaterial_ = nullptr;
  boundItem_ = nullptr;
  GlProgram& p = s->program;
  p.use();
  if (s->pass == pass_) return;
  s->pass = pass_;
  p.set("uViewProjection", cu_.viewProj);
  p.set("uAmbient", cu_.ambient);
  p.set("uFogColor", cu_.fogColor);
  p.set("uFogRange", cu_.fogRange);
  p.set("uDirToLight", cu_.sunToLight);
  p.set("uDirColor", cu_.sunColor);
  p.set("uDirShadowMatrix", dirShadow_.matrix);
  p.set("uDirShadowBias", dirShadow_.bias);
  p.set("uSpotShadowMatrix", spotShadow_.matrix);
  p.set("uSpotShadowPos", spotShadow_.origin);
  p.set("uSpotShadowBias", spotShadow_.bias);
  p.set("uEye", cu_.eye);
  p.set("uShadowTexel", cu_.shadowTexel);
  p.set("uExposure", cu_.exposure);
  p.set("uGrain", cu_.grain);
  p.set("uVignette", cu_.vignette);
  p.set("uHeightFog", cu_.heightFog);
  p.set("uHeightFogColor", cu_.heightFogColour);
  const int pointShadows = int((s->key >> kPointShadowShift) & 3);
  if (pointShadows > 0) p.set("uPointShadowDepth", cu_.pointShadowDepth.data(), 2);
}

void GlRenderer::setItemLights(const Visible& v) {
  GlProgram& p = current_->program;
  const int n = v.lightCount;
  if (n == 0) return;
  std::array<Vec4, kMaxItemLights> posRange{}, spot{};
  std::array<Vec3, kMaxItemLights> colour{};
  std::array<float, kMaxItemLights> inner{};
  for (int k = 0; k < n; ++k) {
    const int i = v.lights[size_t(k)];
    posRange[size_t(k)] = cu_.posRange[size_t(i)];
    spot[size_t(k)] = cu_.spot[size_t(i)];
    colour[size_t(k)] = cu_.colour[size_t(i)];
    inner[size_t(k)] = cu_.inner[size_t(i)];
  }
  p.set("uLightPosRange", posRange.data(), n);
  p.set("uLightColor", colour.data(), n);
  p.set("uLightSpot", spot.data(), n);
  p.set("uLightSpotInner", inner.data(), n);
}

// Puts an item's shadowed lights first (the spot, then cube 0's and cube 1's
// point lights), where the surface program looks their maps up, and says
// which there are. The rest keep their nearest-first order.
uint32_t GlRenderer::orderItemLights(Visible& v) const {
  auto rank = [this](int i) {
    if (i == cu_.spotShadowIndex) return 0;
    for (int c = 0; c < 2; ++c)
      if (i == cu_.pointShadowIndex[size_t(c)]) return 1 + c;
    return 3;
  };
  std::stable_sort(v.lights.begin(), v.lights.begin() + v.lightCount,
                   [&rank](uint8_t a, uint8_t b) { return rank(a) < rank(b); });
  uint32_t key = uint32_t(v.lightCount) << kLightCountShift;
  for (int k = 0; k < v.lightCount; ++k) {
    if (cu_.spot[v.lights[size_t(k)]].w > -1.5f) key |= 1u << (kSpotSlotShift + k);
    const int r = rank(v.lights[size_t(k)]);
    if (r == 0) key |= kSpotShadow;
    else if (r < 3) key |= 1u << (kPointShadowShift + r - 1);
  }
  return key;
}

void GlRenderer::applyMaterial(const Material& m) {
  if (lastMaterial_ == &m) return;
  lastMaterial_ = &m;
  GlProgram& p = current_->program;
  const Vec3 c = linear(m.color, cu_.filmic);
  p.set("uColor", Vec4{c, m.color.a});
  p.set("uEmissive", linear(m.emissive, cu_.filmic));
  p.set("uSurface", Vec2{m.roughness, m.specular});
  const Vec2 scale = m.worldTile > 0 ? m.textureScale / m.worldTile : m.textureScale;
  p.set("uUvTransform", Vec4{scale, m.textureOffset});
  if (m.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
}

void GlRenderer::drawSubmeshes(const Visible& v, bool transparentPass) {
  static const Material kDefault{};
  const DrawItem& it = *v.item;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.transform)));
  bool bound = false;
  for (size_t s = 0; s < v.mesh->data.submeshes.size(); ++s) {
    const MaterialId mid = it.materials.empty() ? MaterialId{} : it.materials[std::min(s, it.materials.size() - 1)];
    const Material* m = data_->materials.get(mid);
    if (!m) m = &kDefault;
    if (m->transparent != transparentPass) continue;
    int mode = 0;
    const GLuint tex = m->texture ? gpuTexture(m->texture, &mode) : 0;
    uint32_t key = mode == 1 ? kTexColour : mode == 2 ? kTexCoverage : 0;
    key |= m->lit ? (kLit | cu_.sceneKey | v.lightKey)
                  : (cu_.sceneKey & (kFog | kHeightFog | kFilmic | kGrain | kVignette));
    if (m->worldTile > 0) key |= kWorldUv;
    int normalMode = 0;
    const GLuint normalTex = m->lit && cu_.normalMaps && m->normalMap ? gpuTexture(m->normalMap, &normalMode) : 0;
    if (normalTex && normalMode == 1) key |= kNormalMap;
    if (m->lit && m->specular > 0) key |= kSpecular;
    Surface* surface = surfaceFor(key);
    if (!surface) continue;
    useSurface(surface);
    if (boundItem_ != &it) {
      boundItem_ = &it;
      current_->program.set("uModel", it.transform);
      current_->program.set("uNormalMatrix", normalMatrix);
      if (m->lit) setItemLights(v);
    }
    if (!bound) {
      glBindVertexArray(v.gpu->vao);
      bound = true;
    }
    applyMaterial(*m);
    if (key & kNormalMap) {
      glActiveTexture(GL_TEXTURE3);
      glBindTexture(GL_TEXTURE_2D, normalTex);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    const SubMesh& sub = v.mesh->data.submeshes[s];
    glDrawElements(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(sub.firstIndex) * sizeof(uint32_t)));
    ++stats_.drawCalls;
  }
}

void GlRenderer::drawCamera(RenderWorld& world, const Camera& cam, glm::ivec2 screen, bool scaled, bool finished) {
  glm::ivec2 size = world.viewportSize(cam, screen);
  if (size.x <= 0 || size.y <= 0) return;
  GLuint fbo = 0;
  if (cam.target) {
    GpuTarget* t = gpuTarget(cam.target);
    if (!t) return;
    fbo = t->fbo;
  } else if (scaled) {
    fbo = sceneFbo_;
    size = sceneSize_;
  }
  ++stats_.cameras;
  const Settings& settings = world.settings();
  const Look& look = settings.look;
  const bool filmic = look.filmic;
  const float aspect = float(size.x) / float(size.y);
  const Mat4 view = viewMatrix(cam.position, cam.rotation);
  const Mat4 viewProj = projectionMatrix(cam.fieldOfView, aspect, cam.nearClip, cam.farClip) * view;
  const Frustum frustum = frustumOf(viewProj);

  // Lights: the first enabled directional one, and the point and spot lights
  // that reach the view, nearest first.
  const Light* sun = nullptr;
  std::vector<std::pair<float, const Light*>> locals;
  std::vector<const Light*> halos;
  for (const auto& slot : data_->lights.slots()) {
    if (!slot.value || !slot.value->enabled) continue;
    const Light& l = *slot.value;
    if (l.kind == LightKind::Directional) {
      if (!sun) sun = &l;
    } else if (l.range > 0 && sphereInside(frustum, l.position, l.range)) {
      locals.push_back({glm::length(l.position - cam.position) - l.range, &l});
      if (l.halo > 0 && look.halos && sphereInside(frustum, l.position, l.halo)) halos.push_back(&l);
    }
  }
  std::sort(locals.begin(), locals.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (locals.size() > size_t(shaders::kMaxLights)) locals.resize(shaders::kMaxLights);
  std::vector<const Light*> near;
  for (const auto& l : locals) near.push_back(l.second);

  if (sun && sun->shadows && !(dirShadow_.frame == frame_ && dirShadow_.light == sun))
    fitDirectionalShadow(*sun, cam, aspect);
  const bool sunShadow = sun && sun->shadows && dirShadow_.frame == frame_;
  int spotShadowIndex = -1;
  for (size_t i = 0; i < near.size(); ++i) {
    const Light& l = *near[i];
    if (l.kind != LightKind::Spot || !l.shadows) continue;
    if (!(spotShadow_.frame == frame_ && spotShadow_.light == &l)) fitSpotShadow(l);
    spotShadowIndex = int(i);
    break;
  }
  cu_.spotShadowIndex = spotShadowIndex;
  // Cube maps for the nearest point lights that ask for shadows.
  cu_.pointShadowIndex = {-1, -1};
  int cubes = 0;
  const int maxCubes = std::clamp(settings.pointShadows, 0, int(cubeShadows_.size()));
  for (size_t i = 0; i < near.size() && cubes < maxCubes; ++i) {
    const Light& l = *near[i];
    if (l.kind != LightKind::Point || !l.shadows) continue;
    CubeShadow& cs = cubeShadows_[size_t(cubes)];
    if (!(cs.frame == frame_ && cs.light == &l)) renderCubeShadow(cs, l, std::max(settings.pointShadowSize, 16));
    cu_.pointShadowIndex[size_t(cubes)] = int(i);
    cu_.pointShadowDepth[size_t(cubes)] = {(cs.farClip + cs.nearClip) / (cs.farClip - cs.nearClip),
                                           2 * cs.farClip * cs.nearClip / (cs.farClip - cs.nearClip)};
    ++cubes;
  }

  // Items this camera draws.
  visible_.clear();
  for (const auto& slot : data_->items.slots()) {
    if (!slot.value) continue;
    const DrawItem& it = *slot.value;
    if (!it.enabled || it.shadows == ShadowMode::ShadowsOnly) continue;
    if (it.layer < 0 || it.layer > 31 || !(cam.cullingMask & (1u << it.layer))) continue;
    const MeshEntry* mesh = data_->meshes.get(it.mesh);
    if (!mesh) continue;
    const Aabb b = transformBounds(mesh->bounds, it.transform);
    if (!sphereInside(frustum, b.centre(), glm::length(b.size()) * 0.5f)) continue;
    GpuMesh* g = gpuMesh(it.mesh);
    if (!g) continue;
    Visible v{&it, mesh, g, b, glm::length(b.centre() - cam.position)};
    for (size_t i = 0; i < near.size() && v.lightCount < kMaxItemLights; ++i)
      if ((near[i]->rooms & it.rooms) && lightReaches(*near[i], b)) v.lights[size_t(v.lightCount++)] = uint8_t(i);
    v.lightKey = orderItemLights(v);
    visible_.push_back(v);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  if (cam.clear == ClearMode::Color) {
    glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else if (cam.clear == ClearMode::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  ++pass_;
  current_ = nullptr;
  cu_.viewProj = viewProj;
  cu_.eye = cam.position;
  cu_.filmic = filmic;
  cu_.normalMaps = look.normalMaps;
  cu_.ambient = linear(settings.ambient, filmic);
  cu_.fogColor = rgb(settings.fog.color);
  cu_.fogRange = {settings.fog.start, settings.fog.end};
  cu_.sceneKey = settings.fog.enabled ? kFog : 0;
  if (filmic) cu_.sceneKey |= kFilmic;
  if (look.grain > 0 && look.allowGrain && !cam.target) cu_.sceneKey |= kGrain;
  cu_.grain = Vec2{std::clamp(look.grain, 0.f, 1.f), settings.time};
  // The frame's screen cameras (not a snapshot or a target) get the vignette,
  // here unless their picture gets it on its way up.
  const float vignette = finished && !cam.target && !widening_ ? std::clamp(look.vignette, 0.f, 1.f) : 0.f;
  cu_.vignette = {vignette, 1.f / float(size.x), 1.f / float(size.y)};
  if (vignette > 0) cu_.sceneKey |= kVignette;
  cu_.sceneKey |= uint32_t(std::clamp(look.softShadows, 0, 2)) << kSoftShadowShift;
  const Fog& fog = settings.fog;
  if (fog.enabled && fog.heightDensity > 0) {
    cu_.sceneKey |= kHeightFog;
    cu_.heightFog = {fog.heightTop, 1.f / std::max(fog.heightFade, 0.01f), fog.heightDensity, 0};
    cu_.heightFogColour = rgb(fog.heightColor);
  }
  cu_.exposure = exposureFor(cam, sun, near);
  cu_.shadowTexel = {dirShadow_.size > 0 ? 1.f / float(dirShadow_.size) : 0,
                     spotShadow_.size > 0 ? 1.f / float(spotShadow_.size) : 0};
  if (sun) {
    cu_.sunToLight = -glm::normalize(sun->rotation * kForward);
    cu_.sunColor = linear(sun->color, filmic) * sun->intensity;
    cu_.sceneKey |= kDirLight | (sunShadow ? kDirShadow : 0);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sunShadow ? dirShadow_.read() : dummyShadow_);
  for (size_t i = 0; i < near.size(); ++i) {
    const Light& l = *near[i];
    cu_.posRange[i] = Vec4{l.position, 1.f / (l.range * l.range)};
    cu_.colour[i] = linear(l.color, filmic) * (l.intensity * flickerAt(settings.time, l.seed, l.flicker));
    const float half = glm::radians(std::clamp(l.spotAngle, 1.f, 179.f)) * 0.5f;
    // Spots fade over the outer fifth of their cone.
    cu_.spot[i] = l.kind == LightKind::Spot ? Vec4{glm::normalize(l.rotation * kForward), std::cos(half)}
                                            : Vec4{0, 0, 1, -2};
    cu_.inner[i] = std::cos(half * 0.8f);
  }
  cu_.lightCount = int(near.size());
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, spotShadowIndex >= 0 ? spotShadow_.read() : dummyShadow_);
  for (int k = 0; k < int(cubeShadows_.size()); ++k) {
    glActiveTexture(GLenum(GL_TEXTURE4 + k));
    glBindTexture(GL_TEXTURE_CUBE_MAP, k < cubes ? cubeShadows_[size_t(k)].read() : dummyCube_);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // front faces are clockwise on screen in this left-handed world
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Opaque near to far, so that hidden fragments fail the depth test before
  // shading; transparent far to near, so that they blend in the right order.
  order_.clear();
  for (const Visible& v : visible_) order_.push_back(&v);
  std::sort(order_.begin(), order_.end(), [](const Visible* a, const Visible* b) { return a->distance < b->distance; });
  for (size_t i = 0; i < order_.size(); ++i) {
    drawSubmeshes(*order_[i], false);
    // The software rasteriser starts on what it has been given only when it
    // is flushed. The nearest few items cover much of the picture: after
    // them its threads draw while this one goes on giving it the rest (on
    // cores left idle: with two, they would only take turns with it).
    if (flushEarly_ && i + 1 == kFirstBatch) glFlush();
  }
  if (vignette > 0 && cam.clear == ClearMode::Color) drawBackground(cam);
  std::reverse(order_.begin(), order_.end());
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Visible* v : order_) drawSubmeshes(*v, true);
  if (!halos.empty()) drawHalos(halos, cam, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  std::vector<const Visible*> outlined;
  for (const Visible& v : visible_)
    if (v.item->outline) outlined.push_back(&v);
  if (!outlined.empty()) drawOutline(outlined, viewProj, size, fbo);
  glBindVertexArray(0);
}

float GlRenderer::exposureFor(const Camera& cam, const Light* sun, const std::vector<const Light*>& locals) {
  const Settings& s = world_->settings();
  const Look& look = s.look;
  if (!look.filmic || look.adaptation <= 0 || cam.target) return look.exposure;
  // What the surroundings of the eye are lit by, as a grey card would show it;
  // the exposure opens in the dark and closes under a lamp, by a little.
  Vec3 around = linear(s.ambient, true);
  if (sun) around += linear(sun->color, true) * (sun->intensity * 0.3f);
  for (const Light* l : locals) {
    const float r = glm::length(l->position - cam.position) / std::max(l->range, 0.01f);
    const float att = std::pow(std::clamp(1 - r * r, 0.f, 1.f), 2.f);
    const float weight = l->kind == LightKind::Spot ? 0.15f : 0.5f;  // a torch lights what it points at, not the eye
    around += linear(l->color, true) * (l->intensity * att * weight);
  }
  const float key = glm::dot(around, Vec3{0.2126f, 0.7152f, 0.0722f});
  const float strength = std::clamp(look.adaptation, 0.f, 1.f) * 0.5f;
  const float target = look.exposure * std::clamp(std::pow(0.2f / std::max(key, 0.005f), strength), 0.6f, 2.5f);
  const float dt = s.time - exposureTime_;
  exposureTime_ = s.time;
  if (exposure_ < 0 || dt < 0 || dt > 1) exposure_ = target;
  else exposure_ += (target - exposure_) * (1 - std::exp(-dt * 1.5f));
  return exposure_;
}

void GlRenderer::drawHalos(const std::vector<const Light*>& lights, const Camera& cam, const Mat4& viewProj) {
  const Settings& s = world_->settings();
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_CULL_FACE);
  halo_.use();
  halo_.set("uViewProjection", viewProj);
  halo_.set("uFogRange", s.fog.enabled ? Vec2{s.fog.start, s.fog.end} : Vec2{1e8f, 1e9f});
  halo_.set("uVignette", cu_.vignette);
  const Vec3 right = cam.rotation * kRight, up = cam.rotation * kUp;
  glBindVertexArray(emptyVao_);
  for (const Light* l : lights) {
    const Vec3 toEye = cam.position - l->position;
    const float dist = glm::length(toEye);
    if (dist < 1e-3f) continue;
    // Drawn a little towards the eye so the lamp's own glass does not cut it in half.
    const Vec3 centre = l->position + toEye / dist * std::min(l->halo, dist * 0.5f);
    const float strength = std::min(l->intensity, 2.f) * 0.22f * flickerAt(s.time, l->seed, l->flicker);
    halo_.set("uCentre", centre);
    halo_.set("uRight", right * l->halo);
    halo_.set("uUp", up * l->halo);
    halo_.set("uColour", rgb(l->color) * strength);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  current_ = nullptr;
}

void GlRenderer::drawOutline(const std::vector<const Visible*>& outlined, const Mat4& viewProj, glm::ivec2 size,
                             GLuint fbo) {
  stats_.outlined += int(outlined.size());
  if (maskSize_ != size) {
    sizeColourTarget(maskFbo_, maskColour_, &maskDepth_, size, GL_NEAREST, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    maskSize_ = size;
  }
  // The screen box of the highlighted items bounds all the work below.
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  bool whole = false;
  for (const Visible* v : outlined)
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{(i & 1) ? v->bounds.max.x : v->bounds.min.x, (i & 2) ? v->bounds.max.y : v->bounds.min.y,
                        (i & 4) ? v->bounds.max.z : v->bounds.min.z};
      const Vec4 clip = viewProj * Vec4(corner, 1);
      if (clip.w <= 1e-4f) {
        whole = true;  // a corner behind the eye: the box has no finite screen image
        continue;
      }
      lo = glm::min(lo, Vec2(clip) / clip.w);
      hi = glm::max(hi, Vec2(clip) / clip.w);
    }
  const float width = std::max(world_->settings().outlineWidth, 0.5f);
  const float pad = width + 2;
  glm::ivec4 box{0, 0, size.x, size.y};  // x0, y0, x1, y1 of the composite
  if (!whole) {
    box = {std::max(0, int(std::floor((lo.x * 0.5f + 0.5f) * float(size.x) - pad))),
           std::max(0, int(std::floor((lo.y * 0.5f + 0.5f) * float(size.y) - pad))),
           std::min(size.x, int(std::ceil((hi.x * 0.5f + 0.5f) * float(size.x) + pad))),
           std::min(size.y, int(std::ceil((hi.y * 0.5f + 0.5f) * float(size.y) + pad)))};
    if (box.z <= box.x || box.w <= box.y) return;
  }

  // The mask holds each highlighted silhouette whole, in its outline colour,
  // so the line goes around the full shape even where something stands in
  // front. Only the composite box, widened by what its samples reach, is cleared.
  glBindFramebuffer(GL_FRAMEBUFFER, maskFbo_);
  glViewport(0, 0, size.x, size.y);
  glEnable(GL_SCISSOR_TEST);
  const int reach = int(std::ceil(width)) + 1;
  glScissor(box.x - reach, box.y - reach, box.z - box.x + 2 * reach, box.w - box.y + 2 * reach);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  flat_.use();
  flat_.set("uViewProjection", viewProj);
  for (const Visible* v : outlined) {
    const Color c = v->item->outlineColor;
    flat_.set("uColor", Vec4{c.r, c.g, c.b, 1});
    flat_.set("uModel", v->item->transform);
    glBindVertexArray(v->gpu->vao);
    glDrawElements(GL_TRIANGLES, GLsizei(v->mesh->data.indices.size()), GL_UNSIGNED_INT, nullptr);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size.x, size.y);
  glScissor(box.x, box.y, box.z - box.x, box.w - box.y);
  glDisable(GL_DEPTH_TEST);
  outline_.use();
  outline_.set("uTexel", Vec2{1.f / float(size.x), 1.f / float(size.y)});
  outline_.set("uWidth", width);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, maskColour_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::drawOverlay(RenderWorld& world, glm::ivec2 screen) {
  const Overlay& o = world.overlay();
  if (o.runs().empty() || screen.x <= 0 || screen.y <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  overlay_.use();
  overlay_.set("uScreen", Vec2{float(screen.x), float(screen.y)});
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(o.vertices().size_bytes()), o.vertices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Overlay::Run& run : o.runs()) {
    if (run.scissor) {
      const ScreenRect& r = *run.scissor;
      glEnable(GL_SCISSOR_TEST);
      // GL counts scissor rows from the bottom.
      glScissor(int(std::floor(r.x)), int(std::floor(float(screen.y) - r.y - r.height)),
                std::max(0, int(std::ceil(r.width))), std::max(0, int(std::ceil(r.height))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    int mode = 0;
    const GLuint tex = run.texture ? gpuTexture(run.texture, &mode) : 0;
    glBindTexture(GL_TEXTURE_2D, tex);
    overlay_.set("uTexMode", mode);
    glDrawArrays(GL_TRIANGLES, GLint(run.firstVertex), GLsizei(run.vertexCount));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

Picture GlRenderer::readTarget(const RenderWorld& world, TargetId target) {
  const auto size = world.targetSize(target);
  if (!size) return {};
  bindWorld(world);
  GpuTarget* t = gpuTarget(target);
  if (!t) return Picture(size->x, size->y, {0, 0, 0, 1});
  Picture p(size->x, size->y);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  glReadPixels(0, 0, size->x, size->y, GL_RGBA, GL_UNSIGNED_BYTE, p.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  p.flipRows();
  return p;
}

Picture GlRenderer::readScreen(glm::ivec2 screen) {
  Picture p(screen.x, screen.y);
  if (p.empty()) return p;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, p.pixels.data());
  p.flipRows();
  return p;
}

}  // namespace

std::unique_ptr<Renderer> makeGlRenderer() {
  auto r = std::make_unique<GlRenderer>();
  if (!r->init()) return nullptr;
  return r;
}

}  // namespace engine::render
