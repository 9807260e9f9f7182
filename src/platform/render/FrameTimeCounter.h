#pragma once
// The client's own record of how long frames take, from the start of one
// frame to the start of the next (the game step, the drawing and the swap).
// Medians rather than means: one stall while a shader compiles must not
// hide what a frame usually costs.

#include <cstddef>
#include <vector>

namespace garrison {

class FrameTimeCounter {
 public:
  // Keeps the newest `capacity` frames.
  explicit FrameTimeCounter(std::size_t capacity = 3600) : capacity_(capacity == 0 ? 1 : capacity) {}

  void Add(double seconds);
  std::size_t count() const { return samples_.size(); }
  // Seconds; 0 with no frames.
  double Median() const;
  // The frame time that 99 frames in 100 stay within (seconds; 0 with no
  // frames): the stutter a median hides.
  double Percentile99() const;

 private:
  std::size_t capacity_;
  std::size_t next_ = 0;
  std::vector<double> samples_;
};

}  // namespace garrison
