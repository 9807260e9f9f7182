#include "ui/BulkPurchase.h"

#include <algorithm>
#include <limits>

#include "economy/UpgradableDouble.h"
#include "economy/UpgradableInt.h"

namespace garrison {
namespace {

// A free level ends the count: a curve gives one only past its end, and a
// Max press must not loop over it.
template <class Stat>
BulkPurchase PlanOn(Stat copy, BuyMode mode, const MoneyUnit& money, bool limited) {
  const bool max = mode == BuyMode::Max;
  const int room = limited ? std::max(copy.maxLevel - copy.level, 0) : std::numeric_limits<int>::max();
  const int wanted = std::min(BuyModeSetting::Levels(mode), room);
  BulkPurchase plan;
  plan.levels = 0;
  plan.total = MoneyUnit::Init(0.0, 0);
  const MoneyUnit zero = MoneyUnit::Init(0.0, 0);
  while (plan.levels < wanted) {
    const MoneyUnit next = plan.total + copy.GetPrice();
    if (max && MoneyUnit::Compare(money, next) < 0) break;
    const bool free = MoneyUnit::Compare(copy.GetPrice(), zero) <= 0;
    plan.total = next;
    ++plan.levels;
    ++copy.level;
    copy.RecalculatePrice();
    if (free) break;
  }
  if (plan.levels == 0 && wanted > 0) {
    // Not even one level paid in Max mode: the row shows and refuses the
    // next single level.
    plan.levels = 1;
    plan.total = copy.GetPrice();
    return plan;
  }
  plan.affordable = MoneyUnit::Compare(money, plan.total) >= 0;
  return plan;
}

}  // namespace

BulkPurchase BulkPurchase::Plan(const UpgradableDouble& stat, BuyMode mode, const MoneyUnit& money,
                                bool limited) {
  return PlanOn(stat, mode, money, limited);
}

BulkPurchase BulkPurchase::Plan(const UpgradableInt& stat, BuyMode mode, const MoneyUnit& money,
                                bool limited) {
  return PlanOn(stat, mode, money, limited);
}

}  // namespace garrison
