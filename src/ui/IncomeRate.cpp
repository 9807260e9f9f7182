/*
 * Queues earnings by time and sums those still inside the window.
 */
#include "ui/IncomeRate.h"

namespace garrison {

void IncomeRate::Add(double now, const MoneyUnit& earned) {
  earnings_.push_back({now, earned});
}

MoneyUnit IncomeRate::PerMinute(double now) {
  // Relies on ascending times; at now 100 an earning at exactly 40 drops out.
  while (!earnings_.empty() && earnings_.front().at <= now - kWindowSeconds)
    earnings_.pop_front();
  MoneyUnit total = MoneyUnit::Init(0.0, 0);
  for (const Earning& earning : earnings_)
    total = total + earning.amount;
  return total;
}

}  // namespace garrison
