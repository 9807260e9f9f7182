/*
 * Checks the median, the 99th percentile and the limited window of a counter of frame times in
 * seconds, including its answer of zero while empty.
 */
#include "platform/render/FrameTimeCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace garrison {
namespace {

TEST(FrameTimeCounter, TheMedianIgnoresOneLongStall) {
  FrameTimeCounter counter;
  EXPECT_EQ(0.0, counter.Median());
  for (double s : {0.016, 0.017, 2.5, 0.015, 0.016})
    counter.Add(s);
  // In order: 0.015, 0.016, 0.016, 0.017, 2.5, so the third value is the median and the stall has
  // no pull.
  EXPECT_DOUBLE_EQ(0.016, counter.Median());
  counter.Add(0.018);
  EXPECT_DOUBLE_EQ(0.0165, counter.Median());  // even count: between the middle two
  // Neither NaN nor a negative time is taken in, so the count stays at six.
  counter.Add(NAN);
  counter.Add(-1.0);
  EXPECT_EQ(6u, counter.count());
}

TEST(FrameTimeCounter, The99thPercentileShowsTheSlowFramesTheMedianHides) {
  FrameTimeCounter counter;
  EXPECT_EQ(0.0, counter.Percentile99());
  for (int i = 0; i < 96; ++i)
    counter.Add(0.010);
  for (double s : {0.030, 0.040, 0.050, 0.060})
    counter.Add(s);
  EXPECT_DOUBLE_EQ(0.010, counter.Median());
  EXPECT_DOUBLE_EQ(0.050, counter.Percentile99());  // the 99th of 100 in order
  counter.Add(0.070);
  EXPECT_DOUBLE_EQ(0.060, counter.Percentile99());  // the 100th of 101
}

TEST(FrameTimeCounter, KeepsOnlyTheNewestFrames) {
  FrameTimeCounter counter(3);
  for (double s : {1.0, 1.0, 1.0, 0.01, 0.02, 0.03})
    counter.Add(s);
  EXPECT_EQ(3u, counter.count());
  // The three values of 1.0 have been pushed out, leaving 0.01, 0.02 and 0.03.
  EXPECT_DOUBLE_EQ(0.02, counter.Median());
}

}  // namespace
}  // namespace garrison
