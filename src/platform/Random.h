#pragma once
// The one random generator of the game. Seeding it reproduces a run.
// The mapping from raw bits to ranges is our own, so a seed gives the same
// numbers with any standard library.

#include <cstdint>

namespace garrison {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Uniform in [min, max]: both ends included.
  static float Range(float min, float max);
  // Uniform in [min, max): the top is excluded; returns min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float value();
};

}  // namespace garrison
