#pragma once
// The numbers a run may be given, on the command line or in a recording's
// manifest: one table, so a replay is refused exactly what --seconds and
// the others refuse.

#include <string>

namespace garrison {

// Ten years of game time: more than any player's base will ever see, and
// far less than the number of frames that would keep a run going for ever.
inline constexpr double kMaxGameSeconds = 10.0 * 365.25 * 24.0 * 3600.0;

struct RunBound {
  const char* option;  // "--seconds"
  double min;
  double max;
  bool aboveMin = false;  // min itself is out
};

inline constexpr RunBound kSecondsBound{"--seconds", 0.0, kMaxGameSeconds};
inline constexpr RunBound kHoursBound{"--hours", 0.0, kMaxGameSeconds / 3600.0, true};
inline constexpr RunBound kTimeStepBound{"--time-step", 0.001, 1.0};
inline constexpr RunBound kSpeedBound{"--speed", 0.01, 1000.0};
inline constexpr RunBound kAfterBound{"--after", 0.0, kMaxGameSeconds};

// Empty when `value` is a finite number within the bound; else why not,
// such as "must be a finite number from 0 to 315576000".
std::string OutOfBound(const RunBound& bound, double value);

}  // namespace garrison
