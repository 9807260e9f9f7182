#include "ui/BulkPurchase.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>

#include "economy/MoneyManager.h"
#include "economy/UpgradableDouble.h"
#include "economy/UpgradableInt.h"
#include "economy/ValueCurve.h"

namespace garrison {
namespace {

// The prices of a stat's next levels, one after another, on a copy. The
// value curve is a running sum and steps once a level; every other kind
// sells a few dozen levels at most and is recalculated level by level.
template <class Stat>
class PriceWalk {
 public:
  explicit PriceWalk(const Stat& stat) : copy_(stat) {
    if constexpr (std::is_same_v<Stat, UpgradableDouble>) {
      if (stat.type == UpgradeType::TrainingValue) {
        curve_.emplace(stat.CurveAtLevel());
      }
    }
  }

  const MoneyUnit& Price() const { return copy_.GetPrice(); }

  void Next() {
    ++copy_.level;
    if (!curve_) return copy_.RecalculatePrice();
    curve_->Step();
    const MoneyUnit amount = MoneyUnit::Init(curve_->Price(), 0);
    copy_._currentPrice.value = amount.value;
    copy_._currentPrice.numberOfThreeZeros = amount.numberOfThreeZeros;
  }

 private:
  Stat copy_;
  std::optional<ValueCurve> curve_;
};

// A free level ends the count: a curve gives one only past its end, and a
// Max press must not loop over it.
template <class Stat>
BulkPurchase PlanOn(const Stat& stat, BuyMode mode, const MoneyUnit& money, bool limited) {
  const bool max = mode == BuyMode::Max;
  const int room = limited ? std::max(stat.maxLevel - stat.level, 0) : std::numeric_limits<int>::max();
  const int wanted = std::min(BuyModeSetting::Levels(mode), room);
  const MoneyUnit zero = MoneyUnit::Init(0.0, 0);
  BulkPurchase plan;
  plan.levels = 0;
  plan.total = zero;
  PriceWalk<Stat> walk(stat);
  // The wallet as the single purchases would leave it, level after level.
  MoneyUnit left = money;
  bool paid = true;
  while (plan.levels < wanted) {
    const MoneyUnit& price = walk.Price();
    const bool pays = paid && MoneyUnit::CanPay(left, price);
    if (max && !pays) break;
    paid = pays;
    if (paid) left = left - price;
    const bool free = MoneyUnit::Compare(price, zero) <= 0;
    plan.total = plan.total + price;
    ++plan.levels;
    walk.Next();
    if (free) break;
  }
  if (plan.levels == 0 && wanted > 0) {
    // Not even one level paid in Max mode: the row shows and refuses the
    // next single level.
    plan.levels = 1;
    plan.total = walk.Price();
    return plan;
  }
  plan.affordable = paid;
  return plan;
}

template <class Stat>
int BuyOn(Stat& stat, int levels, MoneyManager& wallet) {
  const MoneyManager::HeldChanges held(wallet);
  PriceWalk<Stat> walk(stat);
  int bought = 0;
  while (bought < levels && MoneyUnit::CanPay(wallet.money, walk.Price()) && wallet.Spent(walk.Price())) {
    ++bought;
    walk.Next();
  }
  if (bought == 0) return 0;
  stat.level += bought;
  stat.RecalculatePrice();
  return bought;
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

int BulkPurchase::Buy(UpgradableDouble& stat, int levels, MoneyManager& wallet) {
  return BuyOn(stat, levels, wallet);
}

int BulkPurchase::Buy(UpgradableInt& stat, int levels, MoneyManager& wallet) {
  return BuyOn(stat, levels, wallet);
}

}  // namespace garrison
