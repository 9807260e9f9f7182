#pragma once
// A stat whose value is a real number: an area's money per training and
// training time (seconds), the airplane interval (seconds), a check-in
// gate's time (seconds), a command-centre entry. The curve kinds derive
// `value` from the level on every recalculation; GetValue() applies the big
// upgrades on top.

#include <optional>

#include "economy/UpgradablePrimitive.h"
#include "economy/ValueCurve.h"

namespace garrison {

class UpgradableDouble : public UpgradablePrimitive {
 public:
  // The value-per-training curve is tuned for the 16 areas (valueIncrement
  // 1 to 16). It stays within the range of a double up to a little past this
  // level; beyond, its price is no number and a level would cost nothing.
  static constexpr int kValueCurveTopLevel = 7000;
  static constexpr int kValueCurveAreas = 16;

  double value = 0.0;
  double valueIncrement = 1.0;
  MoneyUnit _currentPrice;

  // `value` with the big upgrade of its kind: money per training x (1 + m/100),
  // a duration / (1 + m/100), m the upgrade's percentage.
  double GetValue() const;
  const MoneyUnit& GetPrice() const override { return _currentPrice; }
  void RecalculatePrice() override;
  // One level more and its price; neither pays nor looks at maxLevel.
  void Upgrade();

  int HighestLevel() const override;
  // The area the value curve is read for (1 to 16), from valueIncrement.
  int ValueCurveSlot() const;
  // The value curve at the current level. The curve is a running sum, so
  // the last one reached is kept and goes on from there: a purchase of one
  // level steps it once instead of from level 1 again.
  const ValueCurve& CurveAtLevel() const;

  // Keys: id + "val", "val_inc", the base price's keys, "inc", "lvl", in
  // that order.
  void Load() override;
  void Save() override;

 protected:
  std::string ClassName() const override { return "UpgradableDouble"; }

 private:
  void ApplyValueCurve();

  // The curve last reached, and the one it was stepped on from (a look at
  // the next level and back, as a purchase plan makes, needs both).
  mutable std::optional<ValueCurve> curve_;
  mutable std::optional<ValueCurve> before_;
};

}  // namespace garrison
