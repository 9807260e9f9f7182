#include "economy/UpgradableDouble.h"

#include <algorithm>
#include <cmath>

#include "economy/Formatter.h"
#include "economy/UpgradesManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "progression/BigUpgradesManager.h"

namespace garrison {
namespace {

// Half to even at exactly .5; elsewhere floor(x + 0.5), mirrored below zero.
double RoundHalfToEven(double x) {
  const double fraction = x - std::trunc(x);
  if (fraction == 0.5 || fraction == -0.5) return 2.0 * std::round(x / 2.0);
  return x >= 0.0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

double RoundToCents(double x) {
  if (std::fabs(x) >= 1e16) return x;
  return RoundHalfToEven(x * 100.0) / 100.0;
}

double Effect(BigUpgradeType upgrade) {
  return 1.0 + static_cast<double>(BigUpgradesManager::MultiplierFor(upgrade)) / 100.0;
}

// Copies an amount into a price that keeps its own key stem.
void SetAmount(MoneyUnit& price, const MoneyUnit& amount) {
  price.value = amount.value;
  price.numberOfThreeZeros = amount.numberOfThreeZeros;
}

}  // namespace

double UpgradableDouble::GetValue() const {
  switch (type) {
    case UpgradeType::TrainingValue:
      return value * Effect(BigUpgradeType::TrainingValue);
    case UpgradeType::TrainingSpeed:
      return value / Effect(BigUpgradeType::TrainingSpeed);
    case UpgradeType::ReceptionSpeed:
      return value / Effect(BigUpgradeType::ReceptionSpeed);
    case UpgradeType::BusFrequency:
      return value / Effect(BigUpgradeType::BusSpeed);
    default:
      return value;
  }
}

int UpgradableDouble::HighestLevel() const {
  if (type == UpgradeType::TrainingValue) return kValueCurveTopLevel;
  if (type == UpgradeType::TrainingSpeed || type == UpgradeType::ReceptionSpeed ||
      type == UpgradeType::BusFrequency) {
    return UpgradesManager::HighestLevel(type);
  }
  return UpgradablePrimitive::HighestLevel();
}

void UpgradableDouble::Upgrade() {
  ++level;
  RecalculatePrice();
}

// Money per training and its price, level by level in bands of 25. At the
// first step of band k the running totals grow by 1 + 0.1 k and their steps
// double, while the price falls back; inside a band the price rises by about
// 2.1 % a level. The band factor is formed in single precision: the tuned
// figures depend on it (level 27 of the first area pays 62.43, not 62.42).
void UpgradableDouble::ApplyValueCurve() {
  const double areaSlot = std::clamp(std::trunc(valueIncrement), 1.0, static_cast<double>(kValueCurveAreas));
  const int p = static_cast<int>(areaSlot) - 1;
  double c = 2.0 * static_cast<double>(std::ldexp(1.0f, p));
  double e = 50.0;
  double d = 0.25;
  double g = 50.0 * (1.0 + 0.5 * p);
  double f = 0.25 * (1.0 + 0.5 * p);
  for (int b = 0; b <= level - 2; ++b) {
    const int k = b / 25;
    if (b % 25 != 0) {
      e += d;
      g += f;
      c /= 0.979;
      continue;
    }
    const float band = 1.0f + 0.1f * static_cast<float>(k);
    e = (e + d + d) * static_cast<double>(band);
    d *= 2.0;
    c /= 0.979 + b * 0.1 / 25.0;
    if (b == 0) {
      g += f;
    } else {
      g = (g + f + f) * static_cast<double>(band);
      f *= 2.0;
    }
  }
  SetAmount(_currentPrice, MoneyUnit::Init(RoundHalfToEven(c * e), 0));
  value = RoundToCents(g);
}

void UpgradableDouble::RecalculatePrice() {
  _currentPrice = basePrice * priceIncrement;
  switch (type) {
    case UpgradeType::TrainingValue:
      ApplyValueCurve();
      return;
    case UpgradeType::TrainingSpeed: {
      // A single-precision accumulator: the training times are its sums.
      float seconds = 60.0f;
      for (int step = 1; step < level; ++step)
        seconds -= 0.8f;
      value = static_cast<double>(seconds);
      break;
    }
    case UpgradeType::BusFrequency: {
      const float seconds = 30.0f - 0.5f * static_cast<float>(level - 1);
      value = static_cast<double>(seconds);
      break;
    }
    case UpgradeType::ReceptionSpeed: {
      // A closed gate costs its opening price.
      if (level <= 0) {
        _currentPrice = basePrice;
        return;
      }
      const float seconds = 12.0f - 0.2f * static_cast<float>(level - 1);
      value = static_cast<double>(seconds);
      break;
    }
    default:
      for (int step = 1; step < level; ++step) {
        _currentPrice = _currentPrice * priceIncrement;
        value *= valueIncrement;
      }
      return;
  }
  SetAmount(_currentPrice, TablePrice());
}

void UpgradableDouble::Load() {
  value = Formatter::PrefGetDouble(_uniqueId + "val", value);
  const double storedIncrement = Formatter::PrefGetDouble(_uniqueId + "val_inc", valueIncrement);
  // The value curve reads its area from this factor.
  const double slot = std::trunc(storedIncrement);
  if (type == UpgradeType::TrainingValue && !(slot >= 1.0 && slot <= kValueCurveAreas)) {
    Log::Error(_uniqueId + "val_inc: saved area factor " + Formatter::DoubleToString(storedIncrement) +
               " is outside 1.." + std::to_string(kValueCurveAreas) + "; using " +
               Formatter::DoubleToString(valueIncrement));
  } else {
    valueIncrement = storedIncrement;
  }
  LoadBasePrice();
  priceIncrement = LoadFactor(_uniqueId + "inc", priceIncrement);
  level = LoadLevel(_uniqueId + "lvl");
  RecalculatePrice();
}

void UpgradableDouble::Save() {
  Formatter::PrefSetDouble(_uniqueId + "val", value);
  Formatter::PrefSetDouble(_uniqueId + "val_inc", valueIncrement);
  basePrice.Save();
  Formatter::PrefSetDouble(_uniqueId + "inc", priceIncrement);
  PlayerPrefs::SetInt(_uniqueId + "lvl", level);
}

}  // namespace garrison
