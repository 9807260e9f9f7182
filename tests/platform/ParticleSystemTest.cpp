/*
 * Follows one non-looping effect from waking through pause, resume, its natural end and an
 * explicit stop.
 */
#include "platform/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

using ParticleSystemTest = SceneTest;

TEST_F(ParticleSystemTest, AnEffectPlaysOnWakingPausesResumesEndsAndStops) {
  GameObject* object = Make("Sparks");
  object->SetActive(false);
  auto* sparks = object->AddComponent<ParticleSystem>();
  // Set while the object is inactive, because waking starts the effect at once.
  sparks->loop = false;
  sparks->duration = 1.0f;
  object->SetActive(true);  // plays on waking
  EXPECT_TRUE(sparks->isPlaying());
  loop.RunFrames(30);
  sparks->Pause();
  EXPECT_TRUE(sparks->isPaused());
  EXPECT_FALSE(sparks->isPlaying());
  loop.RunFrames(30);
  sparks->Play();
  EXPECT_NEAR(sparks->time(), 0.5f, 1e-4f);
  // The 30 frames before the pause gave 0.5 and the paused ones nothing. Another 30 reach the
  // duration of 1, and the extra frame carries it past the end despite rounding.
  loop.RunFrames(31);
  EXPECT_FALSE(sparks->isPlaying());  // one run is over
  EXPECT_TRUE(sparks->isStopped());
  sparks->Play();
  EXPECT_TRUE(sparks->isPlaying());
  sparks->Stop();
  EXPECT_TRUE(sparks->isStopped());
  EXPECT_FLOAT_EQ(sparks->time(), 0.0f);
}

}  // namespace
}  // namespace garrison
