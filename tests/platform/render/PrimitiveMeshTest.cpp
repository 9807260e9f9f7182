#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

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
      if (glm::length(face) < 1e-7f) continue;  // the point at a pole
      // Convex shapes around the origin: an outward face points away from it.
      EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f)
          << static_cast<int>(primitive) << " triangle " << i / 3;
      EXPECT_GT(glm::dot(face, mesh[i].normal + mesh[i + 1].normal + mesh[i + 2].normal), 0.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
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
      const MeshVertex& v = indexed.vertices.at(indexed.indices[i]);
      ASSERT_EQ(triangles[i].position, v.position);
      ASSERT_EQ(triangles[i].normal, v.normal);
    }
  }
}

TEST(PrimitiveMesh, TheBoxOverItsCornersHasEightCornersAndTheSameTriangles) {
  const IndexedMesh corners = PrimitiveMesh::BoxCorners();
  const std::vector<MeshVertex> faces = PrimitiveMesh::Build(ShapePrimitive::Box);
  ASSERT_EQ(8u, corners.vertices.size());
  ASSERT_EQ(faces.size(), corners.indices.size());
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const MeshVertex& v = corners.vertices[corners.indices[i]];
    EXPECT_EQ(faces[i].position, v.position);
    EXPECT_NEAR(1.0f, glm::dot(v.normal, glm::normalize(v.position)), 1e-6f);
  }
}

}  // namespace
}  // namespace garrison
