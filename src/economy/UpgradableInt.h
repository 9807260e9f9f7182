#pragma once
// A stat whose value is a whole number: an area's capacity and queue size,
// the airplane's seats. Users read GetLevel(); `value` stays as built.
//
// For every kind but TrainingNone the current price and the base price are
// one amount: recalculating writes the next level's price into `basePrice`,
// and saving stores the current price under the base price's keys.

#include "economy/UpgradablePrimitive.h"

namespace garrison {

class UpgradableInt : public UpgradablePrimitive {
 public:
  int value = 0;
  double valueIncrement = 1.0;
  MoneyUnit _currentPrice;

  int GetValue() const { return value; }
  const MoneyUnit& GetPrice() const override { return _currentPrice; }
  void RecalculatePrice() override;

  // Keys: id + "val", "val_inc", the base price's keys, "inc", "lvl", and
  // id + queueName + "_queeue_name", in that order.
  void Load() override;
  void Save() override;

 protected:
  std::string ClassName() const override { return "UpgradableInt"; }
};

}  // namespace garrison
