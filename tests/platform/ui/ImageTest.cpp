/*
 * Gives a fresh Image fill amounts inside, below and above the range, plus NaN and infinity, and
 * expects each to read back within 0 to 1, NaN as 0.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace garrison {
namespace {

TEST(ImageTest, TheFillAmountStaysWithinZeroAndOne) {
  const struct {
    float set;
    float expected;
  } cases[] = {{0.25f, 0.25f},
               {-0.5f, 0.0f},
               {1.5f, 1.0f},
               {std::nanf(""), 0.0f},
               {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& test : cases) {
    Image image;
    image.SetFillAmount(test.set);
    EXPECT_FLOAT_EQ(image.fillAmount(), test.expected) << test.set;
  }
}

}  // namespace
}  // namespace garrison
