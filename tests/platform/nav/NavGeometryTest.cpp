/*
 * Checks how boxes placed in a scene become the triangles and obstacle volumes used for
 * navigation. Boxes are built as components on scene objects, then asked for their world corners
 * directly or gathered by NavGeometryBuilder::Collect. Collect reads the scene as it stands, so a
 * test changes a transform or size first and collects again afterwards.
 */
#include "platform/nav/NavGeometry.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"
#include "platform/nav/NavGeometryBuilder.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavWalkableArea.h"

namespace garrison {
namespace {

class NavGeometryTest : public SceneTest {
 protected:
  // Box may be any component with a size field. The yaw is in degrees about +y, and a test that
  // needs another center sets it on the returned box.
  template <class Box>
  Box* MakeBox(const char* name, const Vector3& at, const Vector3& size, float yaw = 0.0f) {
    GameObject* object = Make(name);
    object->transform()->SetPosition(at);
    object->transform()->SetEulerAngles({0, yaw, 0});
    auto* box = object->AddComponent<Box>();
    box->size = size;
    return box;
  }

  // Normals of the triangles lying in the plane y = height.
  static std::vector<Vector3> NormalsAt(const NavGeometry& geometry, float height) {
    std::vector<Vector3> normals;
    // The arrays are flat: vertex i fills three floats from 3 * i, triangle t three indices from 3
    // * t.
    const auto vertex = [&](int i) {
      const float* v = &geometry.vertices[static_cast<std::size_t>(3 * i)];
      return Vector3(v[0], v[1], v[2]);
    };
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
      const Vector3 a = vertex(geometry.triangles[static_cast<std::size_t>(3 * t)]);
      const Vector3 b = vertex(geometry.triangles[static_cast<std::size_t>(3 * t + 1)]);
      const Vector3 c = vertex(geometry.triangles[static_cast<std::size_t>(3 * t + 2)]);
      if (std::abs(a.y - height) < 1e-4f && std::abs(b.y - height) < 1e-4f &&
          std::abs(c.y - height) < 1e-4f) {
        // The cross product follows the winding, so swapping two corners of a triangle would flip
        // this normal.
        normals.push_back(glm::normalize(glm::cross(b - a, c - a)));
      }
    }
    return normals;
  }
};

TEST_F(NavGeometryTest, BoxCornersFollowTheirObjectsPlacement) {
  auto* box = MakeBox<NavObstacle>("Crate", {10, 0, 0}, {2, 1, 4}, 90.0f);
  box->center = {0, 0.5f, 0};
  box->transform()->SetLocalScale({2, 1, 1});
  const auto corners = box->WorldCorners();
  // Local -x/-z corner: x scaled to -2, then turned a quarter toward -z... about +y.
  EXPECT_TRUE(Near({8, 0, 2}, corners[0], 1e-4f));
  // The opposite corner (1, 1, 2) scales to (2, 1, 2); the quarter turn takes (x, z) to (z, -x),
  // giving (2, 1, -2), and the position adds 10 to x.
  EXPECT_TRUE(Near({12, 1, -2}, corners[7], 1e-4f));
}

TEST_F(NavGeometryTest, TheSceneGivesItsActiveGroundAndObstacles) {
  MakeBox<NavWalkableArea>("Ground", {0, -0.5f, 0}, {40, 1, 40});
  MakeBox<NavObstacle>("Tower", {5, 1, 5}, {2, 2, 2}, 45.0f);
  MakeBox<NavObstacle>("Stored", {0, 1, 0}, {1, 1, 1})->gameObject()->SetActive(false);
  MakeBox<NavWalkableArea>("Closed", {0, 5, 0}, {1, 1, 1})->SetEnabled(false);
  const NavGeometry geometry = NavGeometryBuilder::Collect(scene);
  // Two of the four boxes count, with two triangles on each of six faces: 2 * 12 = 24.
  EXPECT_EQ(geometry.TriangleCount(), 24);
  EXPECT_TRUE(geometry.HasGround());
  ASSERT_EQ(geometry.obstacles.size(), 1u);
  const NavVolume& tower = geometry.obstacles[0];
  EXPECT_EQ(tower.footprint.size(), 4u);
  EXPECT_NEAR(tower.bottom, 0.0f, 1e-5f);
  EXPECT_NEAR(tower.top, 2.0f, 1e-5f);
  for (const Vector2& p : tower.footprint) {
    // Half the diagonal of a 2 by 2 square is sqrt(2), whatever the yaw.
    EXPECT_NEAR(glm::length(p - Vector2(5, 5)), std::sqrt(2.0f), 1e-4f);
  }
}

TEST_F(NavGeometryTest, TopFacesPointUpEvenOnAMirroredBox) {
  // A scale of -1 on x mirrors the corners, which reverses the winding unless AddBox makes up for
  // it.
  for (const float flip : {1.0f, -1.0f}) {
    NavGeometry geometry;
    auto* box = MakeBox<NavWalkableArea>("Deck", {0, 0, 0}, {4, 2, 4});
    box->transform()->SetLocalScale({flip, 1, 1});
    geometry.AddBox(box->WorldCorners(), true);
    const std::vector<Vector3> top = NormalsAt(geometry, 1.0f);
    ASSERT_EQ(top.size(), 2u);
    for (const Vector3& normal : top)
      EXPECT_TRUE(Near({0, 1, 0}, normal)) << flip;
    for (const Vector3& normal : NormalsAt(geometry, -1.0f))
      EXPECT_TRUE(Near({0, -1, 0}, normal)) << flip;
  }
}

TEST_F(NavGeometryTest, TheHashFollowsTheGeometry) {
  auto* ground = MakeBox<NavWalkableArea>("Ground", {0, 0, 0}, {40, 1, 40});
  auto* tower = MakeBox<NavObstacle>("Tower", {5, 1, 5}, {2, 2, 2});
  const std::uint64_t first = NavGeometryBuilder::Collect(scene).Hash();
  EXPECT_EQ(NavGeometryBuilder::Collect(scene).Hash(), first);
  tower->transform()->SetPosition({5, 1, 5.5f});
  const std::uint64_t moved = NavGeometryBuilder::Collect(scene).Hash();
  EXPECT_NE(moved, first);
  // Compared with the moved hash, so that the ground's size alone can explain the difference.
  ground->size = {40, 1, 41};
  EXPECT_NE(NavGeometryBuilder::Collect(scene).Hash(), moved);
}

}  // namespace
}  // namespace garrison
