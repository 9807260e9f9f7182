#include "economy/MoneyUnit.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "economy/Formatter.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace garrison {
namespace {

constexpr const char* kOverspent = "can't spent more money than already has";
constexpr double kGroup = 1000.0;

// v x 1000^groups (groups >= 0). One and two groups use the single factors
// the arithmetic uses (1000 and 1 000 000, one rounding each); larger gaps
// step until the value saturates or vanishes, which bounds the loop
// whatever the gap.
double Scaled(double v, std::int64_t groups) {
  if (groups == 1) return v * kGroup;
  if (groups == 2) return v * (kGroup * kGroup);
  for (; groups > 0 && v != 0.0 && std::isfinite(v); --groups)
    v *= kGroup;
  return v;
}

void Normalise(double& value, int& zeros) {
  while (value >= kGroup && zeros < std::numeric_limits<int>::max()) {
    value /= kGroup;
    ++zeros;
  }
}

// Half to even at exactly .5, otherwise to the nearest integer.
double RoundHalfToEven(double x) {
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return std::round(x);
}

// A mantissa below 1 carries fewer digits than its exponent claims, so the
// "three groups apart, the smaller side does not matter" shortcut would drop
// real money (a wallet of 0 with three groups ignores every small income and
// pays for nothing). Such a side moves down towards the other exponent first;
// the amount is unchanged.
// The arithmetic works on the bare amounts: copying a whole MoneyUnit
// copies its key stem, and the wallet is compared with every price on offer
// each frame.
struct Amount {
  double value;
  int zeros;
  explicit Amount(const MoneyUnit& m) : value(m.value), zeros(m.numberOfThreeZeros) {}
};

void LowerTowards(Amount& high, int otherZeros) {
  while (std::fabs(high.value) < 1.0 && std::int64_t{high.zeros} - otherZeros >= 3) {
    high.value *= kGroup;
    --high.zeros;
  }
}

// Two amounts as mantissas at one exponent: the higher side, once lowered
// past its leading fraction, is scaled down to the lower side's exponent.
// Comparing and spending both read amounts through this one view, so a
// price the wallet "can pay" is always paid, to the last bit. It treats
// both sides alike, so comparing b with a mirrors comparing a with b.
struct Aligned {
  double a = 0.0;
  double b = 0.0;
  int zeros = 0;         // the exponent both mantissas are at
  std::int64_t gap = 0;  // a's exponent minus b's, after lowering
};

Aligned Align(const MoneyUnit& a, const MoneyUnit& b) {
  Amount high(a);
  Amount low(b);
  LowerTowards(high, low.zeros);
  LowerTowards(low, high.zeros);
  const std::int64_t gap = std::int64_t{high.zeros} - low.zeros;
  if (gap >= 0) return {Scaled(high.value, gap), low.value, low.zeros, gap};
  return {high.value, Scaled(low.value, -gap), high.zeros, gap};
}

// The result of an operation on `a`: a's key stem, no description. An
// amount that overflowed keeps `a` rather than poisoning the wallet.
MoneyUnit Result(const MoneyUnit& a, const char* operation, double value, int zeros) {
  if (!std::isfinite(value)) {
    Log::Error(std::string("MoneyUnit: ") + operation + " on " + a.ToString() +
               " overflowed; the amount is left unchanged");
    return a;
  }
  MoneyUnit result;
  result._uniqueId = a._uniqueId;
  result.value = value;
  result.numberOfThreeZeros = zeros;
  return result;
}

MoneyUnit Made(std::string uniqueId, double value, int zeros) {
  if (!std::isfinite(value)) {
    Log::Error("MoneyUnit: initial amount " + Formatter::DoubleToString(value) + " for \"" + uniqueId +
               "\" is not a number; using 0");
    value = 0.0;
  }
  Normalise(value, zeros);
  MoneyUnit unit;
  unit._uniqueId = std::move(uniqueId);
  unit.value = value;
  unit.numberOfThreeZeros = zeros;
  return unit;
}

}  // namespace

MoneyUnit MoneyUnit::Init(const std::string& uniqueId, double defaultValue) {
  return Made(uniqueId + "_baseValue", defaultValue, 0);
}

MoneyUnit MoneyUnit::Init(double defaultValue, int numberOfZeros) {
  return Made("a", defaultValue, numberOfZeros);
}

std::string MoneyUnit::ToString() const {
  return "value:" + Formatter::DoubleToString(value) +
         "; numberOfZeros: " + std::to_string(numberOfThreeZeros);
}

void MoneyUnit::Load() {
  value = Formatter::PrefGetDouble(_uniqueId + "val", value);
  numberOfThreeZeros = PlayerPrefs::GetInt(_uniqueId + "zzo", numberOfThreeZeros);
}

void MoneyUnit::Save() {
  Formatter::PrefSetDouble(_uniqueId + "val", value);
  PlayerPrefs::SetInt(_uniqueId + "zzo", numberOfThreeZeros);
}

std::weak_ordering MoneyUnit::Compare(const MoneyUnit& a, const MoneyUnit& b) {
  const Aligned view = Align(a, b);
  if (view.a < view.b) return std::weak_ordering::less;
  if (view.a > view.b) return std::weak_ordering::greater;
  return std::weak_ordering::equivalent;
}

bool MoneyUnit::CanPay(const MoneyUnit& wallet, const MoneyUnit& price) {
  return Compare(wallet, price) >= 0;
}

MoneyUnit operator+(const MoneyUnit& a, const MoneyUnit& b) {
  Amount left(a);
  Amount right(b);
  LowerTowards(left, right.zeros);
  LowerTowards(right, left.zeros);
  const std::int64_t da = left.zeros;
  const std::int64_t db = right.zeros;

  if (da - 3 >= db) return Result(a, "addition", left.value, left.zeros);
  if (db - 3 >= da) return Result(a, "addition", right.value, right.zeros);

  double value = 0.0;
  int zeros = 0;
  if (da > db) {
    value = right.value + Scaled(left.value, da - db);
    zeros = right.zeros;
  } else if (da < db) {
    value = left.value + Scaled(right.value, db - da);
    zeros = left.zeros;
  } else {
    value = left.value + right.value;
    zeros = left.zeros;
  }
  if (!std::isfinite(value)) return Result(a, "addition", value, zeros);
  Normalise(value, zeros);
  // Whole coins only at the lowest exponent, and only for equal exponents:
  // the mixed cases keep their fractions.
  if (da == db && zeros == 0) value = RoundHalfToEven(value);
  return Result(a, "addition", value, zeros);
}

MoneyUnit operator-(const MoneyUnit& a, const MoneyUnit& b) {
  const Aligned view = Align(a, b);
  if (view.a < view.b) {
    // As many messages as the refusal has always written: two for equal
    // exponents and for a price three or more groups higher, one otherwise.
    const std::int64_t gap = std::int64_t{a.numberOfThreeZeros} - b.numberOfThreeZeros;
    Log::Error(kOverspent);
    if (gap == 0 || gap <= -3) Log::Error(kOverspent);
    return a;
  }
  // Three groups below the wallet the price does not change it.
  if (view.gap >= 3) return Result(a, "subtraction", a.value, a.numberOfThreeZeros);
  double value = view.a - view.b;
  int zeros = view.zeros;
  if (view.gap == 0 && zeros == 0) {
    value = RoundHalfToEven(value);
    if (value <= 0.0) value = 0.0;
  }
  if (!std::isfinite(value)) return Result(a, "subtraction", value, zeros);
  // An exact zero keeps its exponent: nothing normalises downwards.
  Normalise(value, zeros);
  return Result(a, "subtraction", value, zeros);
}

MoneyUnit operator*(const MoneyUnit& a, double multiplier) {
  double value = a.value * multiplier;
  int zeros = a.numberOfThreeZeros;
  if (!std::isfinite(value)) return Result(a, "multiplication", value, zeros);
  Normalise(value, zeros);
  if (zeros == 0) value = RoundHalfToEven(value);
  return Result(a, "multiplication", value, zeros);
}

}  // namespace garrison
