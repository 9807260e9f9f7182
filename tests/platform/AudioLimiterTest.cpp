#include "platform/AudioLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace garrison {
namespace {

TEST(AudioLimiter, QuietSoundPassesAndNoPeakReachesMinusOneDecibel) {
  // Two effects at full scale on top of each other, clamped as a mixer
  // clamps them, then everything in between.
  std::vector<std::int16_t> samples;
  for (int v = -32768; v <= 32767; v += 7)
    samples.push_back(static_cast<std::int16_t>(v));
  samples.push_back(32767);
  samples.push_back(-32768);
  const std::vector<std::int16_t> before = samples;
  AudioLimiter::Apply(samples);
  const float minusOneDecibel = std::pow(10.0f, -1.0f / 20.0f) * 32768.0f;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    ASSERT_LT(std::abs(static_cast<float>(samples[i])), minusOneDecibel) << before[i];
    if (std::abs(before[i]) < 0.5f * 32768.0f) {
      EXPECT_NEAR(before[i], samples[i], 1) << "below the knee";
    }
    if (i > 0 && before[i] > before[i - 1]) {
      EXPECT_GE(samples[i], samples[i - 1]) << "louder stays louder";
    }
  }
}

}  // namespace
}  // namespace garrison
