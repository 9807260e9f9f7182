#include "platform/Random.h"

#include <random>

namespace garrison {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine(5489u);
  return engine;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
  Engine().seed(seed);
}

float Random::value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
  const std::uint32_t bits = Engine()() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift keeps the draw unbiased enough for game ranges without a loop.
  const std::uint64_t scaled = (static_cast<std::uint64_t>(Engine()()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

}  // namespace garrison
