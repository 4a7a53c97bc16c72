/*
 * Builds the primitive meshes at both levels of detail and checks their geometry against a table
 * of expected bounds. One pass measures the vertices for extent, unit normals, texture range and
 * bounding radius, and a second walks the triangles to compare winding with the normals. Further
 * tests compare triangle counts between the two levels and check the texture layout of the box.
 */
#include "platform/sdl/primitive_meshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ih::test {
namespace {

struct MeshCase {
  MeshKind kind;
  const char* name;
  Vec3 min, max;  // the unit size MeshKind promises
};

const MeshCase k_meshes[] = {
    {MeshKind::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Plane, "plane", {-5, 0, -5}, {5, 0, 5}},
    {MeshKind::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {MeshKind::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {MeshKind::Cone, "cone", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
};

TEST(PrimitiveMeshesTest, SizesNormalsUvsAndOutwardWinding) {
  for (const MeshDetail detail : {MeshDetail::Full, MeshDetail::Coarse})
  for (const MeshCase& c : k_meshes) {
    SCOPED_TRACE(testing::Message() << c.name << (detail == MeshDetail::Coarse ? " coarse" : " full"));
    const MeshData mesh = build_primitive_mesh(c.kind, detail);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // The bounds start inside out, so the first vertex replaces both of them.
    Vec3 lo(1e9f), hi(-1e9f);
    float farthest = 0;
    for (const MeshVertex& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      farthest = std::max(farthest, glm::length(v.position));
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_GE(v.uv.x, 0.0f);
      EXPECT_LE(v.uv.x, 1.0f);
      EXPECT_GE(v.uv.y, 0.0f);
      EXPECT_LE(v.uv.y, 1.0f);
    }
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(lo[a], c.min[a], 1e-4f) << "axis " << a;
      EXPECT_NEAR(hi[a], c.max[a], 1e-4f) << "axis " << a;
    }
    // The radius is measured from the mesh origin and has to be tight: for the box it is the half
    // diagonal, sqrt(0.75) or about 0.866.
    EXPECT_NEAR(mesh.bounding_radius, farthest, 1e-5f);

    int faces = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
      // The direction of this cross product follows the order of the three indices, and its length
      // is twice the triangle's area, so a collapsed triangle gives nearly zero.
      const Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::length(n) < 1e-7f) continue;  // the pole rows of round meshes
      ++faces;
      // The renderer culls by winding, so a triangle wound inwards would vanish.
      const Vec3 shading = a.normal + b.normal + d.normal;
      EXPECT_GT(glm::dot(n, shading), 0.0f) << "triangle " << i / 3;
      // Every primitive is convex around its origin (the plane is its own case).
      const Vec3 centre = (a.position + b.position + d.position) / 3.0f;
      // On the plane each centre has y = 0 while n points along y, so the dot product would be 0
      // and prove nothing. The sign of n.y is tested instead.
      if (c.kind != MeshKind::Plane) EXPECT_GT(glm::dot(n, centre), 0.0f) << "triangle " << i / 3;
      else EXPECT_GT(n.y, 0.0f);
    }
    // Without this, a mesh made wholly of collapsed triangles would skip every check above and
    // pass.
    EXPECT_EQ(faces > 0, true);
    EXPECT_GE(mesh.triangle_count(), faces);
  }
}

TEST(PrimitiveMeshesTest, TheCoarseCutOfARoundMeshHasAtMostHalfItsTriangles) {
  for (const MeshKind kind : {MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder}) {
    EXPECT_LE(build_primitive_mesh(kind, MeshDetail::Coarse).triangle_count() * 2,
              build_primitive_mesh(kind).triangle_count());
  }
  // A box has no curve to simplify, so asking for the coarse cut changes nothing.
  EXPECT_EQ(build_primitive_mesh(MeshKind::Box, MeshDetail::Coarse).triangle_count(),
            build_primitive_mesh(MeshKind::Box).triangle_count());
}

TEST(PrimitiveMeshesTest, BoxFacesEachCarryTheWholeTexture) {
  const MeshData box = build_primitive_mesh(MeshKind::Box);
  // Corners are not shared between faces, because each face needs its own normal and texture
  // corners: 6 * 4 = 24 vertices.
  ASSERT_EQ(box.vertices.size(), 24u);
  ASSERT_EQ(box.triangle_count(), 12);
  for (size_t f = 0; f < 6; ++f) {
    Vec2 lo(1), hi(0);
    for (size_t v = f * 4; v < f * 4 + 4; ++v) {
      lo = glm::min(lo, box.vertices[v].uv);
      hi = glm::max(hi, box.vertices[v].uv);
      EXPECT_EQ(box.vertices[v].normal, box.vertices[f * 4].normal);
    }
    EXPECT_EQ(lo, Vec2(0, 0));
    EXPECT_EQ(hi, Vec2(1, 1));
  }
}

}  // namespace
}  // namespace ih::test
