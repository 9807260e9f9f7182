/*
 * Animators on scene objects are driven by running whole frames, then asked for their state and
 * its elapsed time. Thirty frames add half a second at normal speed, which the expected times
 * build on.
 */
#include "platform/Animator.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

class AnimatorTest : public SceneTest {
 protected:
  Animator* animator = Make("Figure")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, PlayingSwitchesTheLayersStateAndReplayingItChangesNothing) {
  EXPECT_EQ(animator->CurrentState(), "");
  animator->Play("Walk");
  loop.RunFrames(30);
  // Had this second call restarted the state, the time below would be 0 instead of 0.5.
  animator->Play("Walk");
  EXPECT_TRUE(animator->IsInState("Walk"));
  EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-4f);
  animator->Play("Idle");
  EXPECT_FALSE(animator->IsInState("Walk"));
  EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
  animator->Play("Wave", 1);
  EXPECT_EQ(animator->CurrentState(1), "Wave");
  EXPECT_EQ(animator->CurrentState(0), "Idle");
  EXPECT_EQ(animator->CurrentState(7), "");
}

TEST_F(AnimatorTest, SpeedScalesTimeAndPlaybackHoldsIt) {
  animator->Play("Walk");
  animator->SetSpeed(2.0f);
  loop.RunFrames(30);
  EXPECT_NEAR(animator->StateTime(), 1.0f, 1e-4f);
  animator->StartPlayback();
  loop.RunFrames(30);
  EXPECT_NEAR(animator->StateTime(), 1.0f, 1e-4f);
  EXPECT_TRUE(animator->isInPlayback());
  animator->StopPlayback();
  // Playback is stopped first so that only the zero speed can be holding the time at 1.0.
  animator->SetSpeed(0.0f);
  loop.RunFrames(30);
  EXPECT_NEAR(animator->StateTime(), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, TheDefaultStatePlaysWhenTheAnimatorWakes) {
  GameObject* object = Make("Sleeper");
  // The object is inactive while the component is added, so defaultState is set before the
  // animator wakes.
  object->SetActive(false);
  auto* sleeper = object->AddComponent<Animator>();
  sleeper->defaultState = "Sleep";
  object->SetActive(true);
  EXPECT_EQ(sleeper->CurrentState(), "Sleep");
}

}  // namespace
}  // namespace garrison
