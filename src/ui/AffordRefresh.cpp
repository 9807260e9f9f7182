#include "ui/AffordRefresh.h"

#include "economy/MoneyManager.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"
#include "ui/UpgradeRow.h"

namespace garrison {

void AffordRefresh::Step(double now, std::span<UpgradeRow* const> rows) {
  if (now - last_ < kPeriod) return;
  last_ = now;
  const MoneyManager* wallet = MoneyManager::InstanceOrNull();
  if (wallet == nullptr) return;
  const MoneyUnit perMinute = UIController::IncomePerMinute();
  for (UpgradeRow* row : rows)
    row->ShowAfford(wallet->money, perMinute);
}

}  // namespace garrison
