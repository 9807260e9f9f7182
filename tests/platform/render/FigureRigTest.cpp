/*
 * Checks the size of the figures that FigureRig builds from a pose, by measuring the boxes it
 * appends to a RenderList. The pose comes from PoseLibrary, the placement from a matrix, and
 * Heights reduces the result to its lowest and highest point.
 */
#include "platform/render/FigureRig.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Figure.h"
#include "platform/render/PoseLibrary.h"
#include "platform/render/RenderList.h"

namespace garrison {
namespace {

// The lowest and highest corner of every box the figure is made of.
std::pair<float, float> Heights(const RenderList& list) {
  float lo = 1e9f, hi = -1e9f;
  for (const InstanceData& part : list.figures(ShapePrimitive::Box)) {
    for (float x : {-0.5f, 0.5f}) {
      for (float y : {-0.5f, 0.5f}) {
        for (float z : {-0.5f, 0.5f}) {
          // Parts are unit boxes, so their corners lie at plus and minus 0.5; w = 1 lets the model
          // matrix's translation count.
          const float h = (part.model * glm::vec4(x, y, z, 1.0f)).y;
          lo = std::min(lo, h);
          hi = std::max(hi, h);
        }
      }
    }
  }
  return {lo, hi};
}

TEST(FigureRig, AStandingFigureReachesFromTheGroundToItsHeight) {
  Figure figure;
  RenderList list;
  const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 4));
  FigureRig::Append(figure, PoseLibrary::Evaluate(PoseKind::Idle, 0.0f), at, list);
  EXPECT_EQ(static_cast<std::size_t>(FigureRig::kPartCount), list.size());
  auto [lo, hi] = Heights(list);
  EXPECT_NEAR(0.0f, lo, 0.05f);
  EXPECT_NEAR(1.8f, hi, 0.06f);

  figure.height = 0.9f;  // a child-sized figure keeps its proportions
  // Append adds to the list, so without this the first figure's boxes would still set the top at
  // 1.8.
  list.Clear();
  FigureRig::Append(figure, PoseLibrary::Evaluate(PoseKind::Idle, 0.0f), at, list);
  std::tie(lo, hi) = Heights(list);
  EXPECT_NEAR(0.9f, hi, 0.03f);
}

TEST(FigureRig, ACrawlingFigureLiesLow) {
  Figure figure;
  RenderList list;
  FigureRig::Append(figure, PoseLibrary::Evaluate(PoseKind::Crawl, 0.3f), glm::mat4(1.0f), list);
  const auto [lo, hi] = Heights(list);
  EXPECT_GT(lo, -0.15f);
  EXPECT_LT(hi, 0.9f);
}

}  // namespace
}  // namespace garrison
