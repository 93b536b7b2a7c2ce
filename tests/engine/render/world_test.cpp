// The render world without a GPU: primitives, handles, projections, the
// overlay's batching and the null renderer.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render.h"

namespace engine::render {
namespace {

// Drives the renderer's CPU side and checks the results as plain numbers, with no graphics
// context. Apart from the primitive and picture tests, which call free functions, a test builds
// its own RenderWorld, creates meshes, items, cameras or targets in it and keeps the handles it
// gets back. Reading through those handles shows the outcome: a refused or destroyed resource
// comes back as a false handle, a null pointer or an empty optional. The null renderer test passes
// such a world through a whole frame and reads pictures back from it.
TEST(Primitives, HaveTheirDocumentedSizesAndFaceOutwards) {
  struct Case {
    Primitive p;
    Vec3 size;
  };
  const Case cases[] = {
      {Primitive::Box, {1, 1, 1}},      {Primitive::Sphere, {1, 1, 1}}, {Primitive::Cylinder, {1, 2, 1}},
      {Primitive::Capsule, {1, 2, 1}},  {Primitive::Plane, {10, 0, 10}}, {Primitive::Quad, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.p));
    const MeshData m = makePrimitive(c.p);
    const Aabb b = meshBounds(m);
    // The length of the difference covers three axes with one tolerance, so a shape that is right
    // in height but wrong in width still fails.
    EXPECT_NEAR(glm::length(b.size() - c.size), 0, 1e-4f);
    EXPECT_NEAR(glm::length(b.centre()), 0, 1e-4f);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    // Every triangle's front (cross(b - a, c - a)) points away from the centre,
    // or along the one normal of the flat primitives.
    int wrong = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.positions[m.indices[i]], bb = m.positions[m.indices[i + 1]], cc = m.positions[m.indices[i + 2]];
      const Vec3 face = glm::cross(bb - a, cc - a);
      if (glm::length(face) < 1e-9f) continue;  // the poles of round shapes
      // Closed shapes are centred on the origin, so a triangle's centroid serves as its outward
      // direction. On a flat shape through the origin the centroid lies in the surface and its dot
      // product with the normal would be 0, so a fixed normal is used: +Y for the plane (no
      // height), -Z for the quad (no depth).
      const Vec3 out = c.size.y == 0 ? Vec3{0, 1, 0} : c.size.z == 0 ? Vec3{0, 0, -1} : (a + bb + cc) / 3.f;
      if (glm::dot(face, out) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Meshes, BadDataIsRefusedAndMissingAttributesAreFilled) {
  RenderWorld w;
  MeshData tri;
  tri.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  tri.indices = {0, 1, 2};
  const MeshId ok = w.createMesh(tri, "tri");
  ASSERT_TRUE(ok);
  // cross((0,1,0), (1,0,0)) = (0,0,-1): the computed normal faces the front.
  EXPECT_NEAR(glm::length(w.mesh(ok)->normals[0] - Vec3{0, 0, -1}), 0, 1e-6f);
  // The triangle came without submeshes; the stored mesh has one.
  EXPECT_EQ(w.mesh(ok)->submeshes.size(), 1u);

  // These variants each break one thing in the valid triangle: an index of 3 with only vertices 0
  // to 2, two indices instead of a multiple of three, one normal for three positions, and a {0, 6}
  // submesh on three indices. The loop below adds an empty mesh.
  MeshData outOfRange = tri;
  outOfRange.indices = {0, 1, 3};
  MeshData notTriangles = tri;
  notTriangles.indices = {0, 1};
  MeshData shortNormals = tri;
  shortNormals.normals = {{0, 0, 1}};
  MeshData badSubmesh = tri;
  badSubmesh.submeshes = {{0, 6}};
  for (const MeshData& bad : {outOfRange, notTriangles, shortNormals, badSubmesh, MeshData{}})
    EXPECT_FALSE(w.createMesh(bad, "bad"));
  EXPECT_FALSE(w.updateMesh(ok, outOfRange));
  EXPECT_TRUE(w.mesh(ok));  // a refused update keeps the old mesh
}

TEST(Handles, ReadAsNoneAfterDestroyEvenWhenTheSlotIsReused) {
  RenderWorld w;
  const ItemId a = w.createItem();
  w.destroyItem(a);
  EXPECT_EQ(w.item(a), nullptr);
  const ItemId b = w.createItem();
  // Getting the same slot back is what gives the next check its meaning: the old handle must read
  // as none although its slot is occupied again.
  EXPECT_EQ(b.slot, a.slot);
  EXPECT_EQ(w.item(a), nullptr);
  EXPECT_NE(w.item(b), nullptr);
  w.destroyItem(a);  // a stale handle destroys nothing
  EXPECT_NE(w.item(b), nullptr);

  // Shared primitives outlive destroy calls; a target's colour goes with it.
  const MeshId box = w.primitive(Primitive::Box);
  w.destroyMesh(box);
  EXPECT_TRUE(w.mesh(box));
  EXPECT_EQ(w.primitive(Primitive::Box), box);
  const TargetId t = w.createTarget(16, 8);
  const TextureId colour = w.targetTexture(t);
  // The colour texture belongs to its target, so destroying it directly has no effect; it goes
  // only with destroyTarget below.
  w.destroyTexture(colour);
  EXPECT_TRUE(w.textureSize(colour));
  w.destroyTarget(t);
  EXPECT_FALSE(w.textureSize(colour));
  EXPECT_FALSE(w.createTarget(0, 8));
}

TEST(Projection, WorldToScreenAndScreenRayAgree) {
  RenderWorld w;
  Camera c;
  c.position = {1, 2, 3};
  c.rotation = fromEuler({20, 30, 0});
  const CameraId id = w.createCamera(c);
  const glm::ivec2 screen{640, 360};
  // The axes come from the camera's own rotation, so the expected positions hold for this tilted
  // pose without working out world coordinates by hand.
  const Vec3 forward = c.rotation * kForward, right = c.rotation * kRight, up = c.rotation * kUp;

  const auto centre = w.worldToScreen(id, c.position + forward * 10.f, screen);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->position.x, 320, 1e-3f);
  EXPECT_NEAR(centre->position.y, 180, 1e-3f);
  // Depth is measured in metres along the view direction, here the 10 used to build the point.
  EXPECT_NEAR(centre->depth, 10, 1e-4f);
  EXPECT_TRUE(centre->inFront);
  EXPECT_GT(w.worldToScreen(id, c.position + forward * 10.f + right, screen)->position.x, 320);
  EXPECT_LT(w.worldToScreen(id, c.position + forward * 10.f + up, screen)->position.y, 180);  // up is smaller y
  EXPECT_FALSE(w.worldToScreen(id, c.position - forward, screen)->inFront);

  for (const Vec2 pixel : {Vec2{0, 0}, Vec2{640, 360}, Vec2{100, 300}}) {
    const auto ray = w.screenRay(id, pixel, screen);
    ASSERT_TRUE(ray);
    // The distance of 7 is arbitrary: a point further along the ray must still project to the
    // pixel the ray came from.
    const auto back = w.worldToScreen(id, ray->origin + ray->direction * 7.f, screen);
    EXPECT_NEAR(glm::length(back->position - pixel), 0, 1e-2f);
  }

  // A camera with a target measures its image in the target's pixels.
  w.camera(id)->target = w.createTarget(100, 50);
  // The passed screen is still 640 wide, yet the centre is at x = 50, half of the target's 100
  // pixels.
  EXPECT_NEAR(w.worldToScreen(id, c.position + forward * 10.f, screen)->position.x, 50, 1e-3f);
  w.destroyCamera(id);
  EXPECT_FALSE(w.worldToScreen(id, {0, 0, 0}, screen));
}

TEST(Bounds, FollowTheItemTransform) {
  RenderWorld w;
  DrawItem it;
  it.mesh = w.primitive(Primitive::Cylinder);
  // The rightmost factor applies first: the 1 x 2 x 1 cylinder is scaled to 2 x 2 x 2, turned
  // about z, then moved to x = 5.
  it.transform = glm::translate(Mat4(1), Vec3{5, 0, 0}) * glm::mat4_cast(fromEuler({0, 0, 90})) *
                 glm::scale(Mat4(1), Vec3{2, 1, 2});
  const auto b = w.itemBounds(w.createItem(it));
  ASSERT_TRUE(b);
  // Laid on its side: 2 m tall along x, 2 m wide in y and z.
  EXPECT_NEAR(glm::length(b->size() - Vec3{2, 2, 2}), 0, 1e-4f);
  EXPECT_NEAR(glm::length(b->centre() - Vec3{5, 0, 0}), 0, 1e-4f);
  EXPECT_FALSE(w.itemBounds(w.createItem()));  // no mesh
}

TEST(Overlay, BatchesRunsByTextureAndScissor) {
  RenderWorld w;
  const TextureId tex = w.createTexture(Picture(2, 2, {1, 1, 1, 1}));
  Overlay& o = w.overlay();
  o.quad({0, 0, 10, 10}, {1, 0, 0, 1});
  o.quad({10, 0, 10, 10}, {0, 1, 0, 1});
  o.quad({20, 0, 10, 10}, {1, 1, 1, 1}, tex);
  o.setScissor(ScreenRect{0, 0, 5, 5});
  o.quad({30, 0, 10, 10}, {1, 1, 1, 1}, tex);
  const OverlayVertex stray[2] = {};
  o.triangles(stray);  // not a whole triangle: ignored
  // Four quads make three runs. The two untextured ones share a run of 2 x 6 = 12 vertices, the
  // texture opens the second, and the scissor opens the third although the texture stays the same.
  // The stray vertices add nothing to the total of 4 x 6 = 24.
  ASSERT_EQ(o.runs().size(), 3u);
  EXPECT_EQ(o.runs()[0].vertexCount, 12u);
  EXPECT_EQ(o.runs()[1].texture, tex);
  EXPECT_TRUE(o.runs()[2].scissor);
  EXPECT_EQ(o.vertices().size(), 24u);
  EXPECT_EQ(o.vertices()[2].uv, (Vec2{1, 1}));  // bottom-right of the picture
  o.clear();
  EXPECT_TRUE(o.runs().empty());
}

TEST(NullRenderer, DrawsNothingAndReadsBlankPicturesOfTheRightSize) {
  RenderWorld w;
  auto r = makeNullRenderer();
  // The target and the screen differ in size, so the checks below can tell which of them a blank
  // picture was made for.
  const TargetId t = w.createTarget(32, 16);
  Camera c;
  c.target = t;
  w.createCamera(c);
  r->renderFrame(w, {64, 48});
  EXPECT_FALSE(r->drawsPixels());
  const Picture p = r->readTarget(w, t);
  EXPECT_EQ(p.width, 32);
  EXPECT_EQ(p.height, 16);
  EXPECT_EQ(r->readScreen({64, 48}).width, 64);
}

TEST(Pictures, DecodeRefusesGarbageAndPngRoundTrips) {
  Picture p(3, 2, {0.2f, 0.4f, 0.6f, 1});
  // One odd pixel in the last column of the last row, with partial alpha, makes a swapped axis or
  // a lost alpha channel visible.
  p.set(2, 1, {1, 0, 0, 0.5f});
  const std::vector<uint8_t> png = encodePng(p);
  const auto back = decodePicture(png, "roundtrip");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, p.pixels);
  const uint8_t junk[] = {1, 2, 3, 4};
  EXPECT_FALSE(decodePicture(junk, "junk"));
  p.flipRows();
  // Flipping two rows moves row 1 to row 0, so the odd pixel is now at (2, 0), while the decoded
  // copy still has it at (2, 1).
  EXPECT_EQ(p.at(2, 0), back->at(2, 1));
  // A read outside the 3 x 2 picture gives transparent black.
  EXPECT_EQ(p.at(5, 5), (Color{0, 0, 0, 0}));
}

}  // namespace
}  // namespace engine::render
