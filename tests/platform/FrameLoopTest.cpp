#include "platform/FrameLoop.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"
#include "platform/Time.h"

namespace garrison {
namespace {

using FrameLoopTest = SceneTest;

TEST_F(FrameLoopTest, DeltaIsScaledByTheTimeScaleAndCappedByMaximumDeltaTime) {
  constexpr float kDefaultCap = 1.0f / 3.0f;
  const struct {
    float timeScale;
    float cap;
    float step;
    float scaled;
    float unscaled;
  } cases[] = {
      {1.0f, kDefaultCap, 0.02f, 0.02f, 0.02f},
      {0.5f, kDefaultCap, 0.02f, 0.01f, 0.02f},
      {0.0f, kDefaultCap, 0.02f, 0.0f, 0.02f},
      {2.0f, kDefaultCap, 0.1f, 0.2f, 0.1f},
      {1.0f, kDefaultCap, 1.0f, kDefaultCap, kDefaultCap},
      {1.0f, 2.0f, 1.0f, 1.0f, 1.0f},
      {1.0f, kDefaultCap, -0.5f, 0.0f, 0.0f},
  };
  for (const auto& test : cases) {
    Time::Reset();
    Time::timeScale = test.timeScale;
    Time::maximumDeltaTime = test.cap;
    loop.Step(test.step);
    loop.Step(test.step);
    SCOPED_TRACE(::testing::Message()
                 << "scale " << test.timeScale << " step " << test.step << " cap " << test.cap);
    EXPECT_FLOAT_EQ(Time::deltaTime, test.scaled);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, test.unscaled);
    EXPECT_NEAR(Time::time, 2.0 * test.scaled, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 2.0 * test.unscaled, 1e-6);
    EXPECT_EQ(Time::frameCount, 2);
  }
}

TEST_F(FrameLoopTest, ComponentsReadTheTimeOfTheFrameTheyRunIn) {
  Time::timeScale = 0.5f;
  std::vector<std::pair<int, float>> seen;
  AddProbe(Make("clock"), "C")->onUpdate = [&](Probe&) {
    seen.emplace_back(Time::frameCount, Time::deltaTime);
  };
  loop.RunFrames(3, 0.1f);
  EXPECT_EQ(seen, (std::vector<std::pair<int, float>>{{1, 0.05f}, {2, 0.05f}, {3, 0.05f}}));
}

TEST_F(FrameLoopTest, RunForStepsWholeFramesUntilTheTimeHasPassed) {
  const struct {
    double seconds;
    float step;
    int frames;
  } cases[] = {{1.0, 0.1f, 10}, {2.0, 1.0f / 60.0f, 120}, {10.0, 0.5f, 20}, {0.0, 0.1f, 0}};
  for (const auto& test : cases) {
    Time::Reset();
    Time::timeScale = 0.5f;
    Time::maximumDeltaTime = 1.0f;
    loop.RunFor(test.seconds, test.step);
    EXPECT_EQ(Time::frameCount, test.frames) << test.seconds;
    EXPECT_NEAR(Time::unscaledTime, test.seconds, 1e-4) << test.seconds;
    EXPECT_NEAR(Time::time, test.seconds * 0.5, 1e-4) << test.seconds;
  }
}

}  // namespace
}  // namespace garrison
