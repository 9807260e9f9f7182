/*
 * Paces and performs the redraw of the rows' times to afford; one income rate is read per draw and
 * shared by the rows, whose pointers must not be null.
 */
#include "ui/AffordRefresh.h"

#include "economy/MoneyManager.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"
#include "ui/UpgradeRow.h"

namespace garrison {

bool AffordRefresh::Due(double now) {
  // last_ starts far in the past, so the first call is due at once.
  if (now - last_ < kPeriod) return false;
  last_ = now;
  return true;
}

void AffordRefresh::Draw(std::span<UpgradeRow* const> rows) {
  const MoneyManager* wallet = MoneyManager::InstanceOrNull();
  if (wallet == nullptr) return;
  const MoneyUnit perMinute = UIController::IncomePerMinute();
  for (UpgradeRow* row : rows)
    row->ShowAfford(wallet->money, perMinute);
}

}  // namespace garrison
