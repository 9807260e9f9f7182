/*
 * Curves built from keys of time, value, incoming and outgoing tangent are evaluated and compared
 * with values worked out by hand. Well-formed curves must match within 1e-5, while keys with equal
 * times or out of order need only give a plausible number.
 */
#include "platform/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace garrison {
namespace {

TEST(AnimationCurveTest, EvaluatesAsAHermiteSplineClampedOutsideItsKeys) {
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve sloped({{0, 0, 0, 2}, {2, 1, -1, 0}});
  const AnimationCurve stepped({{0, 3, 0, inf}, {1, 7, 0, 0}});
  const AnimationCurve threeKeys({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 0, 0, 0}});
  const struct {
    const char* name;
    // A temporary curve bound here lives as long as the array, because brace initialisation of an
    // aggregate extends its lifetime.
    const AnimationCurve& curve;
    float time;
    // With flat tangents a quarter of the way gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    float expected;
  } cases[] = {
      {"linear, inside", AnimationCurve::Linear(0, 0, 1, 2), 0.25f, 0.5f},
      {"linear, before the first key", AnimationCurve::Linear(0, 0, 1, 2), -1.0f, 0.0f},
      {"linear, after the last key", AnimationCurve::Linear(0, 0, 1, 2), 5.0f, 2.0f},
      {"ease in-out, middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease in-out, a quarter in", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      // s = 0.5 over a span of 2: h00 0.5, h10 0.125, h01 0.5, h11 -0.125.
      {"tangents scale with the span", sloped, 1.0f, 0.125f * 2 * 2 + 0.5f * 1 + -0.125f * 2 * -1},
      {"an infinite tangent holds the value", stepped, 0.9f, 3.0f},
      {"the pair of keys around the time", threeKeys, 2.0f, 0.5f},
      {"exactly on a key", threeKeys, 1.0f, 1.0f},
      {"no keys", AnimationCurve(), 0.5f, 0.0f},
      {"one key", AnimationCurve({{2, 4, 0, 0}}), 0.0f, 4.0f},
  };
  for (const auto& test : cases) {
    EXPECT_NEAR(test.curve.Evaluate(test.time), test.expected, 1e-5f) << test.name;
  }
}

TEST(AnimationCurveTest, BadlyAuthoredKeysGiveAValueOfTheCurve) {
  // Two keys at time 1 leave a span of zero length, where dividing by the span would give infinity
  // or NaN.
  const AnimationCurve sameTime({{1, 2, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_TRUE(std::isfinite(sameTime.Evaluate(1.0f)));
  const AnimationCurve unsorted({{2, 1, 0, 0}, {0, 9, 0, 0}, {1, 3, 0, 0}});
  for (const float t : {-1.0f, 0.5f, 1.5f, 3.0f, std::nanf("")}) {
    const float v = unsorted.Evaluate(t);
    // A NaN result fails each of these comparisons, so it is caught too.
    EXPECT_TRUE(v == 1.0f || v == 9.0f || v == 3.0f || (v > 0.0f && v < 10.0f)) << t;
  }
}

}  // namespace
}  // namespace garrison
