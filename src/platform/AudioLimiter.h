#pragma once
// The last step of the sound mix: effects that land together (a purchase
// over the music over a graduation) would add up past full scale and
// clip. A soft limiter leaves quiet sound as it is and bends loud peaks
// smoothly under a ceiling of -1.2 dBFS, so nothing ever reaches -1 dBFS.

#include <cstdint>
#include <span>

namespace garrison {

class AudioLimiter {
 public:
  static constexpr float kCeiling = 0.87f;  // of full scale: -1.2 dBFS
  // Below this share of full scale a sample passes unchanged.
  static constexpr float kKnee = 0.5f;

  // 16-bit samples, any number of channels, in place.
  static void Apply(std::span<std::int16_t> samples);
  static float Limit(float sample);  // [-1..1] in, within +-kCeiling out
};

}  // namespace garrison
