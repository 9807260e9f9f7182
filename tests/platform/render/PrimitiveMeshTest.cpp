/*
 * Checks the meshes that PrimitiveMesh builds for the basic shapes, in three forms: a plain
 * triangle list, an indexed list, and a box with just its eight corners. The plain list is tested
 * for size and winding first, then serves as the reference for the indexed one. The corner box is
 * tested by itself, since there a face takes its normal from a single vertex.
 */
#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <map>

namespace garrison {
namespace {

TEST(PrimitiveMesh, EveryPrimitiveFillsTheUnitBoxFacingOutwards) {
  for (ShapePrimitive primitive : {ShapePrimitive::Box, ShapePrimitive::Cylinder, ShapePrimitive::Cone,
                                   ShapePrimitive::Sphere, ShapePrimitive::Capsule}) {
    const std::vector<MeshVertex> mesh = PrimitiveMesh::Build(primitive);
    ASSERT_FALSE(mesh.empty());
    ASSERT_EQ(0u, mesh.size() % 3);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 0; i < mesh.size(); i += 3) {
      const glm::vec3 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
      for (const glm::vec3& p : {a, b, c}) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      const glm::vec3 face = glm::cross(b - a, c - a);
      // Triangles that collapse to a point or line have no direction, so the facing checks below
      // would fail on them.
      if (glm::length(face) < 1e-7f) continue;  // the point at a pole
      // Convex shapes around the origin: an outward face points away from it.
      EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f)
          << static_cast<int>(primitive) << " triangle " << i / 3;
      // The stored normals must agree with the winding too, or a face would be drawn from one side
      // and lit from the other.
      EXPECT_GT(glm::dot(face, mesh[i].normal + mesh[i + 1].normal + mesh[i + 2].normal), 0.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      // Touching both ends on all axes lets a model matrix's scale stand for the size of the
      // shape.
      EXPECT_NEAR(-0.5f, lo[axis], 1e-3f) << static_cast<int>(primitive);
      EXPECT_NEAR(0.5f, hi[axis], 1e-3f) << static_cast<int>(primitive);
    }
  }
}

TEST(PrimitiveMesh, TheIndexedFormDrawsTheSameTrianglesOverSharedCorners) {
  for (ShapePrimitive primitive : {ShapePrimitive::Box, ShapePrimitive::Sphere, ShapePrimitive::Capsule}) {
    const std::vector<MeshVertex> triangles = PrimitiveMesh::Build(primitive);
    const IndexedMesh indexed = PrimitiveMesh::BuildIndexed(primitive);
    ASSERT_EQ(triangles.size(), indexed.indices.size());
    // Flat faces share corners within a face only; round ones share them all round.
    EXPECT_LT(indexed.vertices.size() * (primitive == ShapePrimitive::Box ? 1 : 3), triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
      // Order matters as well: index i must lead to the same position and normal as corner i of
      // the plain list. An index out of range throws here.
      const MeshVertex& v = indexed.vertices.at(indexed.indices[i]);
      ASSERT_EQ(triangles[i].position, v.position);
      ASSERT_EQ(triangles[i].normal, v.normal);
    }
  }
}

TEST(PrimitiveMesh, TheBoxOverItsCornersEndsEachFaceAtACornerCarryingItsNormal) {
  const IndexedMesh corners = PrimitiveMesh::BoxCorners();
  ASSERT_EQ(8u, corners.vertices.size());
  ASSERT_EQ(36u, corners.indices.size());
  std::map<std::uint16_t, int> facesEndingAt;
  for (std::size_t i = 0; i < corners.indices.size(); i += 3) {
    const glm::vec3 a = corners.vertices[corners.indices[i]].position;
    const glm::vec3 b = corners.vertices[corners.indices[i + 1]].position;
    const MeshVertex& last = corners.vertices[corners.indices[i + 2]];
    const glm::vec3 face = glm::cross(b - a, last.position - a);
    // Half of a unit face, facing out, lit by the normal of its last corner.
    EXPECT_NEAR(1.0f, glm::length(face), 1e-6f) << "triangle " << i / 3;
    EXPECT_NEAR(1.0f, glm::dot(glm::normalize(face), last.normal), 1e-6f) << "triangle " << i / 3;
    ++facesEndingAt[corners.indices[i + 2]];
  }
  // A vertex holds one normal, so the six faces need six different last corners, each ending both
  // triangles of its face.
  ASSERT_EQ(6u, facesEndingAt.size());
  for (const auto& [corner, triangles] : facesEndingAt)
    EXPECT_EQ(2, triangles) << "corner " << corner;
}

}  // namespace
}  // namespace garrison
