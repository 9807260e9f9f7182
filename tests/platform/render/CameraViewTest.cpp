/*
 * Checks that CameraView's mapping from world to screen agrees with its rays back into the world,
 * and that the screen axes run right and up.
 */
#include "platform/render/CameraView.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

// 10 m up and 10 m back, looking north (+z) and down 30 degrees.
CameraView View() {
  return CameraView({0, 10, -10}, math::Euler({30, 0, 0}), 60.0f, 0.3f, 500.0f, {1280, 720});
}

TEST(CameraView, RaysThroughPixelsMeetTheirPointsAgain) {
  const CameraView view = View();
  for (const Vector3 world : {Vector3(0, 0, 5), Vector3(-7, 2, 20), Vector3(12, 0, 40)}) {
    const auto screen = view.WorldToScreenPoint(world);
    ASSERT_TRUE(screen.has_value());
    const Ray ray = view.ScreenPointToRay(Vector2(*screen));
    // The depth in the screen point is dropped, so the distance is found again by projecting the
    // point onto the ray; a wrong ray would pass beside it.
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_TRUE(Near(world, ray.origin + ray.direction * along, 1e-3f));
  }
}

TEST(CameraView, TheEnginesAxesShowTheRightWayRound) {
  const CameraView view = View();
  const Vector3 ahead = view.position() + view.forward() * 20.0f;
  // Straight ahead is the middle of 1280x720, and the third component is the distance of 20.
  EXPECT_TRUE(Near(Vector3(640, 360, 20), *view.WorldToScreenPoint(ahead), 1e-2f));
  EXPECT_GT(view.WorldToScreenPoint(ahead + Vector3(5, 0, 0))->x, 640.0f);  // east is right
  EXPECT_GT(view.WorldToScreenPoint(ahead + Vector3(0, 5, 0))->y, 360.0f);  // up is up
  EXPECT_FALSE(view.WorldToScreenPoint({0, 10, -20}).has_value());          // behind
}

}  // namespace
}  // namespace garrison
