/*
 * Checks that animation state names lead to the right PoseKind and that PoseLibrary::Evaluate
 * gives finite, changing poses at any of the sampled times. Numbers flattens a pose into a vector
 * so that whole poses can be compared and scanned.
 */
#include "platform/render/PoseLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace garrison {
namespace {

TEST(PoseLibrary, StateNamesFindTheirMotion) {
  // The names show that the match ignores case and finds words inside longer names. An empty name
  // means Idle, while a name with no known word falls back to Exercise.
  const struct {
    const char* state;
    PoseKind kind;
  } cases[] = {
      {"_WalkingWithoutRifle", PoseKind::Walk},
      {"_IdleStandingWithoutRifle", PoseKind::Idle},
      {"", PoseKind::Idle},
      {"Running", PoseKind::Run},
      {"CrawlUnderWire", PoseKind::Crawl},
      {"PUSHUPS", PoseKind::PushUp},
      {"Shooting", PoseKind::Aim},
      {"RifleAim", PoseKind::Aim},
      {"ClimbRope", PoseKind::Climb},
      {"Driving", PoseKind::Sit},
      {"Graduation", PoseKind::Cheer},
      {"ThrowGrenade", PoseKind::Throw},
      {"Something new", PoseKind::Exercise},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.kind, PoseLibrary::KindFor(c.state)) << c.state;
}

std::vector<float> Numbers(const Pose& p) {
  std::vector<float> n = {p.pelvisDrop, p.bodyPitch, p.torsoPitch, p.torsoYaw, p.headPitch};
  for (const LimbPose& l : {p.leftArm, p.rightArm, p.leftLeg, p.rightLeg})
    n.insert(n.end(), {l.swing, l.spread, l.bend});
  return n;
}

TEST(PoseLibrary, EveryPoseIsFiniteAndMoves) {
  // The loop needs Exercise to stay the last enumerator; a kind added after it would go untested.
  for (int k = 0; k <= static_cast<int>(PoseKind::Exercise); ++k) {
    const auto kind = static_cast<PoseKind>(k);
    const std::vector<float> start = Numbers(PoseLibrary::Evaluate(kind, 0.0f));
    bool moved = false;
    // Several uneven times are tried because a repeating motion could be back at its start at one
    // of them. Huge, negative and NaN times must still give finite numbers.
    for (float t : {0.13f, 0.4f, 0.77f, 1.9f, 1e6f, -5.0f, NAN}) {
      const std::vector<float> now = Numbers(PoseLibrary::Evaluate(kind, t));
      for (float x : now)
        EXPECT_TRUE(std::isfinite(x)) << k << " at " << t;
      moved = moved || now != start;
    }
    EXPECT_TRUE(moved) << "pose " << k << " stands frozen";
  }
}

TEST(PoseLibrary, AWalkSwingsTheLegsInTurn) {
  const Pose a = PoseLibrary::Evaluate(PoseKind::Walk, 0.25f);
  const Pose b = PoseLibrary::Evaluate(PoseKind::Walk, 0.75f);
  EXPECT_GT(a.leftLeg.swing, 10.0f);
  EXPECT_LT(a.rightLeg.swing, -10.0f);
  EXPECT_LT(b.leftLeg.swing, -10.0f);
  // Arms swing against the legs.
  EXPECT_LT(a.leftArm.swing, 0.0f);
}

}  // namespace
}  // namespace garrison
