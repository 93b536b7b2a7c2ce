// Models built from shape lists, their icons, and a mesh renderer that draws
// a model: what a malformed description does, how parts group into
// submeshes, mirrored and repeated parts, and that an icon shows the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/icon_painter.h"
#include "engine/render/internal/world_data.h"
#include "engine/render/render_scene.h"

namespace engine {
namespace {

using nlohmann::json;

// Gives the tests a short way from JSON text to a model, which they check for its submeshes,
// bounds, icon pixels or draw items. The text must be valid JSON, since json::parse throws on
// anything else. What buildModel refuses is a well-formed document that describes no usable model,
// and it then returns null.
std::shared_ptr<ModelAsset> build(const std::string& text) { return buildModel(json::parse(text), "test"); }

TEST(Model, MalformedDescriptionsAreRefusedWithTheirReason) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {R"([1, 2])", "not an object"},
      {R"({"parts": []})", "no \"parts\""},
      {R"({"parts": [{"radius": 1}]})", "no \"shape\""},
      {R"({"parts": [{"shape": "pyramid"}]})", "unknown shape"},
      {R"({"parts": [{"shape": "sphere", "radius": -1}]})", "not positive"},
      {R"({"parts": [{"shape": "box", "size": [1, 0, 1]}]})", "not positive"},
      {R"({"parts": [{"shape": "box", "size": "big"}]})", "\"size\""},
      {R"({"parts": [{"shape": "cylinder", "segments": 2}]})", "out of range"},
      {R"({"parts": [{"shape": "lathe", "profile": [[0, 0]]}]})", "two or more"},
      {R"({"parts": [{"shape": "lathe", "profile": [[-1, 0], [1, 1]]}]})", "radius >= 0"},
      {R"({"parts": [{"shape": "box", "material": "gold"}]})", "no material"},
      {R"({"parts": [{"shape": "box", "color": 12}]})", "not a colour"},
      {R"({"parts": [{"shape": "box", "mirror": "y"}]})", "mirror"},
      {R"({"parts": [{"shape": "box", "at": []}]})", "\"at\""},
      {R"({"parts": [{"shape": "box"}], "icon": {"zoom": 0}})", "\"icon\""},
  };
  // Each pass collects its own log lines, so a reason logged for one description cannot satisfy
  // the next.
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    log::setSink([&lines](log::Level, std::string_view, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(build(c.text), nullptr) << c.text;
    // Stops here when nothing was logged, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty()) << c.text;
    // The reason has to be in the last line logged. A substring is enough, so the rest of the
    // wording may change.
    EXPECT_NE(lines.back().find(c.says), std::string::npos) << c.text << " -> " << lines.back();
    // Drops the lambda while the vector it refers to is still alive.
    log::setSink({});
  }
}

// The description names red first, but a blue part comes first, so blue takes slot 0 and red slot
// 1. The third part is blue again and joins slot 0. The torus brings a colour of its own and opens
// slot 2.
TEST(Model, PartsOfOneMaterialShareASubmeshInOrderOfFirstUse) {
  auto m = build(R"({"materials": {"red": {"color": [1, 0, 0]}, "blue": {"color": [0, 0, 1]}},
    "parts": [{"shape": "box", "material": "blue"}, {"shape": "sphere", "material": "red"},
              {"shape": "box", "material": "blue", "position": [2, 0, 0]}, {"shape": "torus", "color": "#00ff00"}]})");
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->mesh.submeshes.size(), 3u);
  ASSERT_EQ(m->materials.size(), 3u);
  EXPECT_EQ(m->materials[0]->material.color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(m->materials[1]->material.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(m->materials[2]->material.color, (Color{0, 1, 0, 1}));
  // A box has 6 faces of 2 triangles with 3 indices each, which makes 36.
  EXPECT_EQ(m->mesh.submeshes[0].indexCount, 2u * 36u);  // two boxes
  uint32_t total = 0;
  for (const SubMesh& s : m->mesh.submeshes) total += s.indexCount;
  // An index left out of the submeshes, or counted in two of them, would upset this sum.
  EXPECT_EQ(total, m->mesh.indices.size());
  EXPECT_EQ(m->mesh.normals.size(), m->mesh.positions.size());
}

TEST(Model, PlacementScaleMirrorAndCopiesMoveTheGeometry) {
  auto m = build(R"({"parts": [{"shape": "box", "size": [0.2, 0.4, 0.2], "position": [1, 0.2, 0], "mirror": "x"},
                               {"shape": "sphere", "radius": 0.1, "at": [[0, 2, 0], [0, 3, 0]]}]})");
  ASSERT_NE(m, nullptr);
  const Aabb b = meshBounds(m->mesh);
  EXPECT_NEAR(b.min.x, -1.1f, 1e-4f);
  EXPECT_NEAR(b.max.x, 1.1f, 1e-4f);
  EXPECT_NEAR(b.min.y, 0.f, 1e-4f);
  EXPECT_NEAR(b.max.y, 3.1f, 1e-4f);
  // Every triangle, mirrored copies too, faces the way its normals point.
  for (size_t i = 0; i < m->mesh.indices.size(); i += 3) {
    const uint32_t a = m->mesh.indices[i], bb = m->mesh.indices[i + 1], c = m->mesh.indices[i + 2];
    // The cross product follows the winding of the triangle. Mirroring one axis reverses that
    // winding, so a mirrored copy whose indices kept their order would point against its normals
    // here.
    const Vec3 face = glm::cross(m->mesh.positions[bb] - m->mesh.positions[a], m->mesh.positions[c] - m->mesh.positions[a]);
    // A triangle with no area has no direction to compare.
    if (glm::length(face) < 1e-10f) continue;
    // Normals on a curved surface differ from corner to corner, so only the sign against their sum
    // is tested.
    EXPECT_GE(glm::dot(face, m->mesh.normals[a] + m->mesh.normals[bb] + m->mesh.normals[c]), 0.f) << "triangle " << i / 3;
  }
}

TEST(Model, TheIconShowsTheModelInItsColoursOnAClearGround) {
  auto m = build(R"({"parts": [{"shape": "sphere", "radius": 0.5, "color": [1, 0, 0]}]})");
  ASSERT_NE(m, nullptr);
  const Picture icon = paintIcon(*m, 64);
  ASSERT_EQ(icon.width, 64);
  // The centre is the ball, lit red; the corners are empty.
  const Color centre = icon.at(32, 32);
  EXPECT_EQ(centre.a, 1.f);
  EXPECT_GT(centre.r, 0.5f);
  // Next to no green at the centre shows that the lighting keeps the hue of the model.
  EXPECT_LT(centre.g, 0.05f);
  EXPECT_EQ(icon.at(1, 1).a, 0.f);
  EXPECT_EQ(icon.at(62, 62).a, 0.f);
  // The ball fills most of the square whatever its size in metres.
  int covered = 0;
  // The comparison adds 1 for a covered pixel and 0 for the others.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) covered += icon.at(x, y).a > 0.5f;
  // The limit is 1843 of 4096 pixels, a disc about 48 pixels across. A disc touching all four
  // sides would cover about 3217, so this leaves room for a margin.
  EXPECT_GT(covered, int(0.45 * 64 * 64));
  // The same model paints the same pixels.
  EXPECT_EQ(paintIcon(*m, 64).pixels, icon.pixels);
  EXPECT_EQ(iconModelPath("Icons/Objects/apple"), std::optional<std::string_view>("Objects/apple"));
  EXPECT_EQ(iconModelPath("Textures/apple"), std::nullopt);
}

TEST(Model, ARendererDrawsItsModelWithTheModelsMaterialsAndAPictureComesFromIt) {
  namespace fs = std::filesystem;
  registerRenderTypes();
  const fs::path root = fs::path(HL_BINARY_DIR) / "test_data" / "model";
  // Files left by an earlier run must not feed this one.
  fs::remove_all(root);
  fs::create_directories(root / "Props");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything loads it.
  std::ofstream(root / "Props/ball.model.json")
      << R"({"parts": [{"shape": "sphere", "color": [1, 0, 0]}, {"shape": "box", "color": [0, 0, 1], "position": [0, 1, 0]}]})";
  render::RenderWorld rw;  // outlives the world, as the application's does
  World world;
  world.setResources(std::make_shared<Resources>(std::vector<std::string>{root.string()}));
  // With no renderer the test needs no OpenGL; it reads what the components put into the render
  // world.
  auto* rs = world.addSubsystem(std::make_unique<RenderSystem>(rw, nullptr));
  Asset<ModelAsset> ball;
  // Only the path is set, so the mesh and materials found after the step must have been resolved
  // from it.
  ball.path = "Props/ball";
  auto* a = world.createObject("A")->addComponent<MeshRenderer>();
  a->model = ball;
  auto* b = world.createObject("B")->addComponent<MeshRenderer>();
  b->model = ball;
  world.step(1.f / 60);
  const render::DrawItem* da = rw.item(a->item());
  const render::DrawItem* db = rw.item(b->item());
  ASSERT_TRUE(da && db);
  EXPECT_EQ(da->mesh, db->mesh);  // one mesh for every renderer of the model
  ASSERT_EQ(da->materials.size(), 2u);
  EXPECT_EQ(rw.material(da->materials[1])->color, (Color{0, 0, 1, 1}));
  ASSERT_TRUE(a->bounds());
  // The box is centred at y = 1 and is one unit high by default, so its top is at 1.5.
  EXPECT_NEAR(a->bounds()->max.y, 1.5f, 1e-4f);
  // Own materials go over the model's.
  a->material(0)->color = {0, 1, 0, 1};
  world.step(1.f / 60);
  EXPECT_EQ(rw.material(rw.item(a->item())->materials[0])->color, (Color{0, 1, 0, 1}));
  // B still has the red of the model, so the change to A went to a copy and not to the shared
  // material.
  EXPECT_EQ(rw.material(rw.item(b->item())->materials[0])->color, (Color{1, 0, 0, 1}));

  const render::TextureId icon = rs->picture("Icons/Props/ball");
  ASSERT_TRUE(icon);
  EXPECT_EQ(rs->picture("Icons/Props/ball"), icon);  // cached
  ASSERT_TRUE(rw.textureSize(icon));
  EXPECT_EQ(rw.textureSize(icon)->x, 128);
  std::vector<std::string> lines;
  // The sink goes in just before the failing request, so the count below covers that request
  // alone.
  log::setSink([&lines](log::Level, std::string_view, std::string_view m) { lines.emplace_back(m); });
  EXPECT_FALSE(rs->picture("Icons/Props/missing"));
  log::setSink({});
  EXPECT_EQ(lines.size(), 2u);  // no model, no picture
}

}  // namespace
}  // namespace engine
