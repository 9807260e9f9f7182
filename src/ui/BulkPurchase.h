#pragma once
// What a press of an upgrade row buys in a buying mode: how many levels and
// their total price, worked out on a copy of the stat so nothing changes
// until the purchase itself. The purchase pays each level at its own price
// in turn, exactly as that many single presses would, and raises the level
// once at the end.

#include "economy/MoneyUnit.h"
#include "ui/BuyMode.h"

namespace garrison {

class MoneyManager;
class UpgradableDouble;
class UpgradableInt;

struct BulkPurchase {
  int levels = 1;
  MoneyUnit total;
  // Whether `money` pays all of `levels`, one after another; when not, a
  // press buys none of them (and nothing is for sale at the maximum, where
  // `levels` is 0).
  bool affordable = false;

  // `levels` is the mode's count, fewer where the stat's maximum comes
  // first; in Max mode as many as `money` pays, at least one (shown, not
  // affordable). `limited` is false for stats without a maximum.
  static BulkPurchase Plan(const UpgradableDouble& stat, BuyMode mode, const MoneyUnit& money, bool limited);
  static BulkPurchase Plan(const UpgradableInt& stat, BuyMode mode, const MoneyUnit& money, bool limited);

  // Buys up to `levels` levels, stopping at the first the wallet cannot
  // pay; the wallet tells its change once, after the last. Returns the
  // levels bought.
  static int Buy(UpgradableDouble& stat, int levels, MoneyManager& wallet);
  static int Buy(UpgradableInt& stat, int levels, MoneyManager& wallet);
};

}  // namespace garrison
