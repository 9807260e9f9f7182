#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace garrison {
namespace {

class SystemClock : public ClockSource {
 public:
  DateTime UtcNow() override {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return {kUnixEpochTicks + sinceEpoch / 100};
  }

  std::int64_t LocalOffsetTicks(DateTime utc) override {
    const std::time_t seconds = static_cast<std::time_t>((utc.ticks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
  }
};

SystemClock& System() {
  static SystemClock clock;
  return clock;
}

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
  return {utc.ticks + Current()->LocalOffsetTicks(utc)};
}
ClockSource* Clock::Source() {
  return Current();
}

void Clock::SetSource(ClockSource* source) {
  Current() = source != nullptr ? source : &System();
}

}  // namespace garrison
