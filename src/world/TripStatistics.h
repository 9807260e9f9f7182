#pragma once
// Counts of what happened to soldiers since the base started, and what
// each area paid: the headless summary prints them and the statistics
// pop-up adds them to the all-time figures. The coordinator clears them
// when it wakes, so each scene counts afresh.

#include <algorithm>
#include <array>
#include <cfloat>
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
  static constexpr int kAreaSlots = 16;

  static TripCounts& Counts() { return counts_; }
  // Money each area paid for trainings and rides, by catalogue index (as
  // the area values itself, before the wallet credits it); past the range
  // of a double a sum stays at the largest one.
  static const std::array<double, kAreaSlots>& AreaEarnings() { return areaEarnings_; }
  static void AreaEarned(int area, double amount) {
    if (area < 0 || area >= kAreaSlots) return;
    double& sum = areaEarnings_[static_cast<std::size_t>(area)];
    sum = std::min(sum + amount, DBL_MAX);
  }
  static void Reset() {
    counts_ = {};
    areaEarnings_ = {};
  }

  // Everything counted so far, to be put back after a stretch that must
  // count nothing (a base warming up).
  struct Kept {
    TripCounts counts;
    std::array<double, kAreaSlots> areaEarnings;
  };
  static Kept Keep() { return {counts_, areaEarnings_}; }
  static void Restore(const Kept& kept) {
    counts_ = kept.counts;
    areaEarnings_ = kept.areaEarnings;
  }

 private:
  static inline TripCounts counts_{};
  static inline std::array<double, kAreaSlots> areaEarnings_{};
};

}  // namespace garrison
