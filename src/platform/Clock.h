#pragma once
// Wall-clock time for the rules that measure absence (offline earnings, the
// goal countdown). Tests inject a ClockSource to move time without waiting.

#include <cstdint>

namespace garrison {

// 100-nanosecond ticks since 0001-01-01 00:00:00, the unit of saved time stamps.
struct DateTime {
  std::int64_t ticks = 0;
  friend bool operator==(DateTime, DateTime) = default;
};

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to the Unix epoch 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual DateTime UtcNow() = 0;
  // Offset of local time from UTC at the given moment, in ticks.
  virtual std::int64_t LocalOffsetTicks(DateTime utc) = 0;
};

class Clock {
 public:
  static DateTime UtcNow();
  static DateTime LocalNow();
  static DateTime ToLocal(DateTime utc);
  static void SetSource(ClockSource* source);  // nullptr restores the system clock
  static ClockSource* Source();
};

// A clock that stands still until moved: for tests and replays.
class ManualClock : public ClockSource {
 public:
  explicit ManualClock(DateTime utc = {kUnixEpochTicks}, std::int64_t offsetTicks = 0)
      : utc_(utc), offset_(offsetTicks) {}
  DateTime UtcNow() override { return utc_; }
  std::int64_t LocalOffsetTicks(DateTime) override { return offset_; }
  void Set(DateTime utc) { utc_ = utc; }
  // Saturates at the ends of the tick range rather than overflowing.
  void AdvanceSeconds(double seconds);
  void SetOffsetSeconds(std::int64_t seconds) { offset_ = seconds * kTicksPerSecond; }

 private:
  DateTime utc_;
  std::int64_t offset_;
};

}  // namespace garrison
