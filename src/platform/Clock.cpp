/*
 * Reads time through one replaceable source. Each reading asks Current(), so SetSource takes
 * effect at the next call. Local time is UTC plus the source's offset for that moment.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace garrison {
namespace {

class SystemClock : public ClockSource {
 public:
  DateTime UtcNow() override {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, so 1.5 s after the epoch, 1,500,000,000 ns, adds 15,000,000 ticks.
    return {kUnixEpochTicks + sinceEpoch / 100};
  }

  std::int64_t LocalOffsetTicks(DateTime utc) override {
    const std::time_t seconds = static_cast<std::time_t>((utc.ticks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
  }
};

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Only two numbers of the same sign can overflow, so the sign of b tells which end was passed.
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

SystemClock& System() {
  static SystemClock clock;
  return clock;
}

// Returns the pointer itself by reference, so that SetSource can assign through it.
ClockSource*& Current() {
  static ClockSource* source = &System();
  return source;
}

}  // namespace

DateTime Clock::UtcNow() {
  return Current()->UtcNow();
}
DateTime Clock::LocalNow() {
  return ToLocal(UtcNow());
}
DateTime Clock::ToLocal(DateTime utc) {
  return {SaturatingAdd(utc.ticks, Current()->LocalOffsetTicks(utc))};
}
ClockSource* Clock::Source() {
  return Current();
}

void ManualClock::AdvanceSeconds(double seconds) {
  // Ticks beyond the range of a double's whole numbers would not convert.
  constexpr double kLimit = 9.0e18;
  const double ticks = std::clamp(seconds * static_cast<double>(kTicksPerSecond), -kLimit, kLimit);
  // NaN passes through clamp, and converting it to an integer is undefined, so it moves nothing.
  utc_.ticks = SaturatingAdd(utc_.ticks, std::isnan(ticks) ? 0 : static_cast<std::int64_t>(ticks));
}

void Clock::SetSource(ClockSource* source) {
  Current() = source != nullptr ? source : &System();
}

}  // namespace garrison
