#pragma once
// Counts of what happened to soldiers since the base started: the headless
// summary prints them and the statistics screens will grow from them. The
// coordinator clears them when it wakes, so each scene counts afresh.

#include <cstdint>

namespace garrison {

struct TripCounts {
  std::int64_t arrived = 0;     // stepped off an airplane or a transport
  std::int64_t checkedIn = 0;   // finished at a reception gate
  std::int64_t trained = 0;     // finished a training or a ride
  std::int64_t graduated = 0;   // paid at the graduation pool
  std::int64_t turnedAway = 0;  // refused at the reception
};

class TripStatistics {
 public:
  static TripCounts& Counts() { return counts_; }
  static void Reset() { counts_ = {}; }

 private:
  static inline TripCounts counts_{};
};

}  // namespace garrison
