/*
 * Checks how the frame loop turns real time into scene frames. A step is capped, scaled and split
 * into rules steps, and the static Time values then describe the latest one. Components record
 * what they read while updating. The warm-up test uses two component classes, of which one opts
 * in, to show who is stepped.
 */
#include "platform/FrameLoop.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"
#include "platform/Time.h"

namespace garrison {
namespace {

using FrameLoopTest = SceneTest;

// A frame longer than the rules step in scaled time runs as equal rules
// steps, each a whole frame for the scene.
TEST_F(FrameLoopTest, DeltaIsScaledCappedAndSplitIntoRulesSteps) {
  constexpr float kDefaultCap = 1.0f / 3.0f;
  // The capped time times the scale is cut into equal parts of at most 0.1 s. With scale 2 and
  // step 0.1, 0.2 s gives two parts of 0.1 scaled and 0.05 unscaled seconds; a step of 1 s capped
  // to 1/3 gives four. Zero or negative time still runs one.
  const struct {
    float timeScale;
    float cap;
    float step;
    int rulesSteps;  // per frame
    float scaled;    // per rules step
    float unscaled;  // per rules step
  } cases[] = {
      {1.0f, kDefaultCap, 0.02f, 1, 0.02f, 0.02f},
      {0.5f, kDefaultCap, 0.02f, 1, 0.01f, 0.02f},
      {0.0f, kDefaultCap, 0.02f, 1, 0.0f, 0.02f},
      {1.0f, kDefaultCap, 0.1f, 1, 0.1f, 0.1f},
      {2.0f, kDefaultCap, 0.1f, 2, 0.1f, 0.05f},
      {1.0f, kDefaultCap, 1.0f, 4, kDefaultCap / 4, kDefaultCap / 4},
      {1.0f, 2.0f, 1.0f, 10, 0.1f, 0.1f},
      {1000.0f, kDefaultCap, 1.0f / 60.0f, 167, 1000.0f / 60.0f / 167, 1.0f / 60.0f / 167},
      {1.0f, kDefaultCap, -0.5f, 1, 0.0f, 0.0f},
  };
  for (const auto& test : cases) {
    // Comes before the settings, since the clock and counters must start from zero in each case.
    Time::Reset();
    Time::timeScale = test.timeScale;
    Time::maximumDeltaTime = test.cap;
    std::vector<float> seen;
    Probe* probe = AddProbe(Make("clock"), "C");
    probe->onUpdate = [&](Probe&) { seen.push_back(Time::deltaTime); };
    loop.Step(test.step);
    loop.Step(test.step);
    SCOPED_TRACE(::testing::Message()
                 << "scale " << test.timeScale << " step " << test.step << " cap " << test.cap);
    EXPECT_FLOAT_EQ(Time::deltaTime, test.scaled);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, test.unscaled);
    EXPECT_NEAR(Time::time, 2.0 * test.rulesSteps * test.scaled, 1e-5);
    EXPECT_NEAR(Time::unscaledTime, 2.0 * test.rulesSteps * test.unscaled, 1e-5);
    EXPECT_EQ(Time::frameCount, 2 * test.rulesSteps);
    EXPECT_EQ(seen, std::vector<float>(static_cast<std::size_t>(2 * test.rulesSteps), Time::deltaTime))
        << "every rules step is a frame for the scene";
    // The callback refers to this pass's list, which is about to go, so the probe must not be
    // stepped in the next case.
    probe->gameObject()->SetActive(false);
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
    // In the third case 10 s at 0.5 make 20 frames of three rules steps each, so 60. The cap of 1
    // s set below keeps the 0.5 s frames whole.
    int frames;  // rules steps: a frame of 0.25 scaled seconds is three
  } cases[] = {{1.0, 0.1f, 10}, {2.0, 1.0f / 60.0f, 120}, {10.0, 0.5f, 60}, {0.0, 0.1f, 0}};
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

// Takes part in a warm-up, as the base's movers do.
class Mover : public ComponentT<Mover> {
 public:
  // Opts the class in; Bystander does not declare it.
  static constexpr bool kStepsInWarmUp = true;
  void Update() override { seconds += Time::deltaTime; }
  float seconds = 0.0f;
};

class Bystander : public ComponentT<Bystander> {
 public:
  void Update() override { ++updates; }
  void LateUpdate() override { ++updates; }
  int updates = 0;
};

// Game seconds whatever the speed, only the classes that take part, and
// the rest of the scene as it was once it ends.
TEST_F(FrameLoopTest, AWarmUpStepsOnlyTheClassesThatTakePartForItsGameSeconds) {
  auto* mover = Make("mover")->AddComponent<Mover>();
  auto* bystander = Make("bystander")->AddComponent<Bystander>();
  loop.Step(0.1f);
  // One frame counts twice, for Update and LateUpdate.
  ASSERT_EQ(bystander->updates, 2);
  Time::timeScale = 4.0f;
  int asked = 0;
  // The condition is asked before each step: the 31st question ends the warm-up after 30 of the 50
  // allowed steps.
  EXPECT_EQ(loop.WarmUp(50, 0.2f, [&] { return ++asked > 30; }), 30);
  // 0.1 s from the first frame plus 6 s of warm-up; the time scale of 4 does not enter.
  EXPECT_NEAR(mover->seconds, 0.1f + 30 * 0.2f, 1e-3);
  EXPECT_EQ(bystander->updates, 2);
  EXPECT_FALSE(scene.warmingUp());
  Time::timeScale = 1.0f;
  loop.Step(0.1f);
  EXPECT_EQ(bystander->updates, 4);
}

}  // namespace
}  // namespace garrison
