#include "platform/AudioLimiter.h"

#include <cmath>

namespace garrison {

float AudioLimiter::Limit(float sample) {
  const float magnitude = std::abs(sample);
  if (magnitude <= kKnee) return sample;
  // Above the knee the excess is squeezed by tanh into the room left
  // under the ceiling: continuous and smooth at the knee, never past it.
  const float room = kCeiling - kKnee;
  const float bent = kKnee + room * std::tanh((magnitude - kKnee) / room);
  return std::copysign(bent, sample);
}

void AudioLimiter::Apply(std::span<std::int16_t> samples) {
  for (std::int16_t& sample : samples) {
    const float limited = Limit(static_cast<float>(sample) / 32768.0f);
    sample = static_cast<std::int16_t>(std::lround(limited * 32767.0f));
  }
}

}  // namespace garrison
