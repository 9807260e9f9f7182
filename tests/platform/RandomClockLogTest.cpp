/*
 * Checks the random generator, the clock and the log, three services reached through static calls
 * and therefore shared by the tests. Random tests seed the generator first, so that their draws
 * don't depend on what ran before. Clock and log tests use fixtures whose destructors put the
 * shared setting back, and they observe the services through a ManualClock or a LogCapture that
 * lives within the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace garrison {
namespace {

// --- random ------------------------------------------------------------------

std::vector<float> Draws(std::uint32_t seed) {
  // Seeding here makes each call independent of earlier draws, and of the order in which EXPECT_EQ
  // evaluates its two arguments.
  Random::InitState(seed);
  std::vector<float> drawn;
  for (int i = 0; i < 8; ++i) {
    drawn.push_back(Random::value());
    drawn.push_back(Random::Range(-3.0f, 7.0f));
    // Whole numbers from 0 to 999 are exact as floats, so the cast can't hide a difference.
    drawn.push_back(static_cast<float>(Random::Range(0, 1000)));
  }
  return drawn;
}

TEST(Random, SeedReproducesTheSequence) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));
}

// Every seeded run and every replay rests on these exact numbers: a change
// of the mapping from raw bits must show up here first.
TEST(Random, AFixedSeedGivesTheseExactDraws) {
  // Hex floats state each bit, where a rounded decimal could not: 0x1.7f8772p-2f is about 0.3745.
  // The three kinds of draw take turns on one sequence, so their order in the loop matters as much
  // as the numbers.
  const struct {
    float value;
    float range;
    int whole;
  } expected[] = {
      {0x1.7f8772p-2f, 0x1.3dc99cp+2f, 950},
      {0x1.77acaap-3f, 0x1.1479e4p+2f, 779},
      {0x1.32835ep-1f, 0x1.7bf7ep+1f, 156},
      {0x1.c88862p-2f, -0x1.70a774p+0f, 99},
  };
  Random::InitState(42);
  for (const auto& draw : expected) {
    EXPECT_EQ(Random::value(), draw.value);
    EXPECT_EQ(Random::Range(-3.0f, 7.0f), draw.range);
    EXPECT_EQ(Random::Range(0, 1000), draw.whole);
  }
}

TEST(Random, FloatRangeStaysWithinBothEndsAndReachesNearThem) {
  Random::InitState(7);
  const struct {
    float min;
    float max;
  } cases[] = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {100.0f, 100.5f}, {2.5f, 2.5f}};
  for (const auto& test : cases) {
    // The extremes start reversed, so the first draw replaces both.
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 20000; ++i) {
      const float drawn = Random::Range(test.min, test.max);
      lowest = std::min(lowest, drawn);
      highest = std::max(highest, drawn);
    }
    // A thousandth of the width, so for -5..5 some draw must fall within 0.01 of each end. For
    // 2.5..2.5 the slack is 0 and each draw must be exactly 2.5.
    const float slack = (test.max - test.min) * 0.001f;
    EXPECT_GE(lowest, test.min) << test.min << ".." << test.max;
    EXPECT_LE(highest, test.max) << test.min << ".." << test.max;
    EXPECT_LE(lowest, test.min + slack) << test.min << ".." << test.max;
    EXPECT_GE(highest, test.max - slack) << test.min << ".." << test.max;
  }
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, IntRangeExcludesTheTop) {
  Random::InitState(11);
  // The width from kMin to kMax is 4294967295, which doesn't fit in an int, so this case catches a
  // range computed in plain int arithmetic.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    int min;
    int max;
    std::set<int> everyValue;  // empty: only the bounds are checked
  } cases[] = {
      {0, 3, {0, 1, 2}}, {-2, 2, {-2, -1, 0, 1}}, {5, 5, {5}}, {5, 6, {5}}, {9, 4, {9}}, {kMin, kMax, {}},
  };
  for (const auto& test : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int drawn = Random::Range(test.min, test.max);
      // When max isn't above min, as in 5..5 or 9..4, the draw is min itself, which the upper
      // bound check would reject.
      if (test.max > test.min) {
        ASSERT_GE(drawn, test.min);
        ASSERT_LT(drawn, test.max);
      }
      seen.insert(drawn);
    }
    if (!test.everyValue.empty()) {
      EXPECT_EQ(seen, test.everyValue) << test.min << ".." << test.max;
    }
  }
}

// --- clock -------------------------------------------------------------------

class ClockTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ends a test early, so no later test reads a ManualClock that lived
  // on this one's stack.
  ~ClockTest() override { Clock::SetSource(nullptr); }
};

TEST_F(ClockTest, InjectedClockGivesUtcAndLocalTime) {
  constexpr std::int64_t kHour = 3600 * kTicksPerSecond;
  const DateTime start{kUnixEpochTicks + 1'000 * kTicksPerSecond};
  ManualClock manual(start, 2 * kHour);
  Clock::SetSource(&manual);
  EXPECT_EQ(Clock::UtcNow(), start);
  EXPECT_EQ(Clock::LocalNow().ticks, start.ticks + 2 * kHour);
  // ToLocal just adds the source's current offset, so tick 0 becomes two hours' worth of ticks.
  EXPECT_EQ(Clock::ToLocal(DateTime{0}).ticks, 2 * kHour);

  manual.AdvanceSeconds(90.5);
  // This takes seconds, while the constructor took the offset in ticks. The new offset replaces
  // the old one: local time is now UTC minus 5 hours, not minus 3.
  manual.SetOffsetSeconds(-5 * 3600);
  EXPECT_EQ(Clock::UtcNow().ticks, start.ticks + 905'000'000);
  EXPECT_EQ(Clock::LocalNow().ticks, start.ticks + 905'000'000 - 5 * kHour);
}

TEST_F(ClockTest, NoSourceMeansTheSystemClock) {
  ManualClock manual;
  // Installed first so that the null below has a source to remove.
  Clock::SetSource(&manual);
  Clock::SetSource(nullptr);
  // Later than 2020-01-01, which is 637'134'336'000'000'000 ticks.
  EXPECT_GT(Clock::UtcNow().ticks, 637'134'336'000'000'000);
}

// --- log -----------------------------------------------------------------------

class LogTest : public ::testing::Test {
 protected:
  LogTest() { Log::SetConsoleEnabled(false); }
  ~LogTest() override { Log::SetConsoleEnabled(true); }
};

TEST_F(LogTest, CaptureKeepsExactTextsAndLevelsInOrder) {
  LogCapture capture;
  Log::Debug("MoneyManager is null");
  Log::Warning("slow frame");
  Log::Error("can't spent more money than already has");
  Log::Debug("MoneyManager is null");

  // Fatal on a mismatch, because the lines below index into the entries. The repeated text counts
  // as an entry of its own.
  ASSERT_EQ(capture.Entries().size(), 4u);
  EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.Entries()[2].text, "can't spent more money than already has");
  EXPECT_EQ(capture.Count("MoneyManager is null"), 2);
  EXPECT_EQ(capture.Count("MoneyManager"), 0) << "whole texts only";
  EXPECT_EQ(capture.Count(LogLevel::Debug, "MoneyManager is null"), 2);
  EXPECT_EQ(capture.Count(LogLevel::Error, "MoneyManager is null"), 0);
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(capture.ContainsFragment("more money"));
}

TEST_F(LogTest, NestedCapturesEachSeeWhatWasWrittenInTheirLifetime) {
  LogCapture outer;
  Log::Debug("before");
  {
    LogCapture inner;
    Log::Warning("during");
    // The inner capture gets only "during", and it doesn't take that entry away from the outer
    // one, which ends with all three.
    EXPECT_EQ(inner.Entries().size(), 1u);
    EXPECT_FALSE(inner.Contains("before"));
  }
  Log::Error("after");
  EXPECT_EQ(outer.Entries().size(), 3u);
  EXPECT_TRUE(outer.Contains("during"));
  EXPECT_TRUE(outer.Contains("after"));
}

}  // namespace
}  // namespace garrison
