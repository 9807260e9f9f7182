#include "economy/ValueCurve.h"

#include <cmath>

namespace garrison {
namespace {

constexpr int kBandLevels = 25;

// Half to even at exactly .5; elsewhere floor(x + 0.5), mirrored below zero.
double RoundHalfToEven(double x) {
  const double fraction = x - std::trunc(x);
  if (fraction == 0.5 || fraction == -0.5) return 2.0 * std::round(x / 2.0);
  return x >= 0.0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

}  // namespace

ValueCurve::ValueCurve(int areaSlot)
    : slot_(areaSlot),
      c_(2.0 * static_cast<double>(std::ldexp(1.0f, areaSlot - 1))),
      g_(50.0 * (1.0 + 0.5 * (areaSlot - 1))),
      f_(0.25 * (1.0 + 0.5 * (areaSlot - 1))) {}

// The band factor is formed in single precision: the tuned figures depend
// on it (level 27 of the first area pays 62.43, not 62.42).
void ValueCurve::Step() {
  const int b = level_ - 1;
  ++level_;
  const int k = b / kBandLevels;
  if (b % kBandLevels != 0) {
    e_ += d_;
    g_ += f_;
    c_ /= 0.979;
    return;
  }
  const float band = 1.0f + 0.1f * static_cast<float>(k);
  e_ = (e_ + d_ + d_) * static_cast<double>(band);
  d_ *= 2.0;
  c_ /= 0.979 + b * 0.1 / 25.0;
  if (b == 0) {
    g_ += f_;
  } else {
    g_ = (g_ + f_ + f_) * static_cast<double>(band);
    f_ *= 2.0;
  }
}

void ValueCurve::StepTo(int level) {
  while (level_ < level)
    Step();
}

double ValueCurve::Price() const {
  return RoundHalfToEven(c_ * e_);
}

double ValueCurve::Value() const {
  if (std::fabs(g_) >= 1e16) return g_;
  return RoundHalfToEven(g_ * 100.0) / 100.0;
}

}  // namespace garrison
