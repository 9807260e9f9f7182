/*
 * Works out a stat's value and next price from its level, with `type` picking the formula. Load()
 * reads the factors and the level before it calls RecalculatePrice(), which feeds on them;
 * Upgrade() raises the level and takes the same path. TrainingValue goes through a ValueCurve kept
 * between calls, the three timed kinds count seconds down and take their price from a shared
 * table, and the rest multiply by their factors. GetValue() applies the big upgrades on reading,
 * so Save() stores `value` without them.
 */
#include "economy/UpgradableDouble.h"

#include <algorithm>
#include <cmath>

#include "economy/BigUpgradeFactors.h"
#include "economy/Formatter.h"
#include "economy/UpgradesManager.h"
#include "economy/ValueCurve.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace garrison {
namespace {

// A percentage as a factor: 50 gives 1.5, so money of 10 reads as 15 and 60 seconds read as 40.
double Effect(BigUpgradeType upgrade) {
  return 1.0 + static_cast<double>(BigUpgradeFactors::MultiplierFor(upgrade)) / 100.0;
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
  // This kind is priced by the curve, not by the 114-entry table, so its top is 7000 rather than
  // 115.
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

const ValueCurve& UpgradableDouble::CurveAtLevel() const {
  const int slot = ValueCurveSlot();
  const int reached = std::max(level, 1);
  // A kept curve serves if it is for this area and not past the wanted level, since a curve cannot
  // step back.
  const auto fits = [slot, reached](const std::optional<ValueCurve>& c) {
    return c && c->Slot() == slot && c->Level() <= reached;
  };
  if (!fits(curve_)) {
    if (fits(before_)) {
      std::swap(curve_, before_);
    } else {
      curve_.emplace(slot);
    }
  }
  if (curve_->Level() < reached) {
    // Copying before stepping keeps both neighbours: from level 10, a look at 11 leaves 10 in
    // before_, and going back to 10 swaps it in without a step.
    before_ = curve_;
    curve_->StepTo(reached);
  }
  return *curve_;
}

void UpgradableDouble::ApplyValueCurve() {
  const ValueCurve& curve = CurveAtLevel();
  SetAmount(_currentPrice, MoneyUnit::Init(curve.Price(), 0));
  value = curve.Value();
}

int UpgradableDouble::ValueCurveSlot() const {
  // Clamping comes before the cast: 3.7 gives 3, 0.4 gives 1 and 40 gives 16.
  return static_cast<int>(std::clamp(std::trunc(valueIncrement), 1.0, static_cast<double>(kValueCurveAreas)));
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
      // Level 1 gives 30 seconds; level 52, the top of the speed table, gives 4.5.
      const float seconds = 30.0f - 0.5f * static_cast<float>(level - 1);
      value = static_cast<double>(seconds);
      break;
    }
    case UpgradeType::ReceptionSpeed: {
      // A closed gate costs its opening price.
      if (level <= 0) {
        // Returning here skips TablePrice(), where level 0 would log an error and cost 0; `value`
        // stays as it was.
        _currentPrice = basePrice;
        return;
      }
      const float seconds = 12.0f - 0.2f * static_cast<float>(level - 1);
      value = static_cast<double>(seconds);
      break;
    }
    default:
      // The price already holds one factor from above, so 100 with factor 2 costs 800 at level 3.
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
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (type == UpgradeType::TrainingValue && !(slot >= 1.0 && slot <= kValueCurveAreas)) {
    Log::Error(_uniqueId + "val_inc: saved area factor " + Formatter::DoubleToString(storedIncrement) +
               " is outside 1.." + std::to_string(kValueCurveAreas) + "; using " +
               Formatter::DoubleToString(valueIncrement));
  } else {
    valueIncrement = storedIncrement;
  }
  LoadBasePrice();
  priceIncrement = LoadFactor(_uniqueId + "inc", priceIncrement);
  // The range check uses `type`, minLevel and maxLevel, which are not loaded here and so must be
  // set before Load().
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
