#pragma once
// The frame times of a frame benchmark: each iteration is one frame, timed
// here and handed to Google Benchmark as the iteration's manual time, so
// the reported time is the mean frame. A mean hides the frames that carry
// a spike, so the report adds, in microseconds, the mean, the 99th
// percentile and the worst frame: of the wall clock (what a player sees,
// waits for the disk included) and of the thread's own processor time
// (what the frame's work costs, steady on a machine shared with others).

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace garrison {

class FrameTimes {
 public:
  // Runs and times one frame.
  template <class Frame>
  void Time(benchmark::State& state, Frame&& frame) {
    const double cpuBegin = ThreadSeconds();
    const double processBegin = ProcessSeconds();
    const auto begin = std::chrono::steady_clock::now();
    frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    cpu_.push_back(ThreadSeconds() - cpuBegin);
    process_.push_back(ProcessSeconds() - processBegin);
    state.SetIterationTime(seconds);
    wall_.push_back(seconds);
  }

  // Counters <prefix>mean_us, <prefix>p99_us and <prefix>worst_us, the
  // same with cpu_ for the thread's processor time and, with `process`,
  // with process_cpu_ for every thread's.
  void Report(benchmark::State& state, const std::string& prefix = "", bool process = false) const {
    Report(state, prefix, wall_);
    Report(state, prefix + "cpu_", cpu_);
    if (process) Report(state, prefix + "process_cpu_", process_);
  }

  double MeanSeconds() const { return Mean(wall_); }

 private:
  static double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
  }

  static double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
  }

  static double Mean(const std::vector<double>& seconds) {
    if (seconds.empty()) return 0.0;
    return std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
  }

  static void Report(benchmark::State& state, const std::string& prefix, std::vector<double> seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(seconds.size())));
    state.counters[prefix + "mean_us"] = Mean(seconds) * 1e6;
    state.counters[prefix + "p99_us"] = seconds[std::max<std::size_t>(rank, 1) - 1] * 1e6;
    state.counters[prefix + "worst_us"] = seconds.back() * 1e6;
  }

  std::vector<double> wall_;
  std::vector<double> cpu_;
  std::vector<double> process_;
};

}  // namespace garrison
