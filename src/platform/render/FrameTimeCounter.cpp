/*
 * Holds up to capacity_ frame times in a ring that Add fills in arrival order, then overwrites
 * from the oldest; the statistics partly sort a copy, since reordering samples_ itself would lose
 * which is oldest.
 */
#include "platform/render/FrameTimeCounter.h"

#include <algorithm>
#include <cmath>

namespace garrison {

void FrameTimeCounter::Add(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) return;
  if (samples_.size() < capacity_) {
    samples_.push_back(seconds);
  } else {
    samples_[next_] = seconds;
    next_ = (next_ + 1) % capacity_;
  }
}

double FrameTimeCounter::Median() const {
  if (samples_.empty()) return 0.0;
  std::vector<double> sorted = samples_;
  const std::size_t mid = sorted.size() / 2;
  // Leaves nothing larger before mid, so the lower middle is that part's maximum.
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(mid), sorted.end());
  if (sorted.size() % 2 == 1) return sorted[mid];
  const double upper = sorted[mid];
  const double lower = *std::max_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(mid));
  return (lower + upper) * 0.5;
}

double FrameTimeCounter::Percentile99() const {
  if (samples_.empty()) return 0.0;
  std::vector<double> sorted = samples_;
  // Nearest rank, counted from 1: 150 samples give ceil(148.5) = 149, index 148.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
  const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(rank, 1) - 1);
  std::nth_element(sorted.begin(), at, sorted.end());
  return *at;
}

}  // namespace garrison
