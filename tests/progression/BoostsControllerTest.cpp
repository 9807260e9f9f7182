#include "progression/BoostsController.h"

#include <gtest/gtest.h>

#include <array>

#include "economy/Customization.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace garrison {
namespace {

constexpr std::size_t kInsta = static_cast<std::size_t>(BoostType::InstaEntry);
constexpr std::size_t kDouble = static_cast<std::size_t>(BoostType::TrainingDouble);

class BoostsControllerTest : public ::testing::Test {
 protected:
  BoostsControllerTest() {
    Time::Reset();
    Customization::ResetBoostTimers();
    GameObject* object = scene->CreateGameObject("Boosts");
    effect = scene->CreateGameObject("InstaParticles");
    effect->SetActive(false);
    controller = object->AddComponent<BoostsController>();
    controller->instaParticlesAnimation = effect;
  }
  // The offers count down in Customization's own array, which outlives the scene.
  ~BoostsControllerTest() override { Customization::boostResetTimers = saved; }

  // Plays at 60 frames a second until the controller has ticked `count` times.
  void Ticks(int count) {
    while (count > 0) {
      const float before = controller->tickTimer;
      loop.Step(1.0f / 60.0f);
      if (controller->tickTimer > before) --count;
    }
  }

  const std::array<float, 6> saved = Customization::boostResetTimers;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("LevelScene");
  FrameLoop loop{scene.get()};
  GameObject* effect = nullptr;
  BoostsController* controller = nullptr;
};

TEST_F(BoostsControllerTest, ItAnswersForTheScene) {
  EXPECT_EQ(BoostsController::Instance(), controller);
  EXPECT_EQ(TrainingBoost::Instance(), controller);
  EXPECT_EQ(&controller->resetTimers, &Customization::boostResetTimers);
}

TEST_F(BoostsControllerTest, TheOffersCountDownOnceASecondFromTheirFirstDelays) {
  ASSERT_EQ(controller->resetTimers, (std::array<float, 6>{0, 45, 30, 40, 50, 25}));
  Ticks(10);
  EXPECT_EQ(controller->resetTimers, (std::array<float, 6>{0, 35, 20, 30, 40, 15}));
  Ticks(30);
  EXPECT_EQ(controller->resetTimers[kInsta], 0.0f);  // due: it stays there until it is answered
}

TEST_F(BoostsControllerTest, AFreePassLetsSoldiersStraightThroughUntilSixSecondsAreLeftAndRunsOutAtZero) {
  controller->timers[kInsta] = 30;
  Ticks(1);
  EXPECT_TRUE(controller->IsInstaEntrySafe());
  EXPECT_TRUE(effect->activeSelf());
  Ticks(22);
  EXPECT_EQ(controller->timers[kInsta], 7.0f);
  EXPECT_TRUE(controller->IsInstaEntrySafe());
  Ticks(1);
  EXPECT_FALSE(controller->IsInstaEntrySafe());
  EXPECT_TRUE(controller->IsInstaEntry());
  Ticks(6);
  EXPECT_EQ(controller->timers[kInsta], 0.0f);
  EXPECT_FALSE(controller->IsInstaEntry());
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(controller->IsDoubleTraining());
}

TEST_F(BoostsControllerTest, DoubleEfficiencyRunsForItsTicks) {
  controller->timers[kDouble] = 120;
  Ticks(119);
  EXPECT_TRUE(controller->IsDoubleTraining());
  EXPECT_FALSE(controller->IsInstaEntry());
  Ticks(1);
  EXPECT_FALSE(controller->IsDoubleTraining());
}

struct Proposal {
  float running;  // seconds of free pass left
  float offer;    // seconds to the free-pass offer
  float expected;
};

class ProposeInstaEntryTest : public BoostsControllerTest, public ::testing::WithParamInterface<Proposal> {};

TEST_P(ProposeInstaEntryTest, ACrowdOnlyBringsAnOfferThatIsFarAndForAFreePassThatIsNotRunning) {
  controller->timers[kInsta] = GetParam().running;
  controller->resetTimers[kInsta] = GetParam().offer;
  controller->ProposeInstaEtnry();
  EXPECT_EQ(controller->resetTimers[kInsta], GetParam().expected);
  EXPECT_EQ(controller->timers[kInsta], GetParam().running);
}

INSTANTIATE_TEST_SUITE_P(Offers, ProposeInstaEntryTest,
                         ::testing::Values(Proposal{0, 7150, 5}, Proposal{0, 4, 4}, Proposal{0, 5, 5},
                                           Proposal{10, 7150, 7150}, Proposal{0, 0, 0}));

}  // namespace
}  // namespace garrison
